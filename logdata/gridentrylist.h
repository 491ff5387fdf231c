#pragma once

#include "gridentry.h"

#include <cassert>
#include <cstdint>
#include <vector>

// The log's squares, indexed 1 to count() like every entry index the program
// passes around (toolbox items, DeleteGridEntry). Storage is 0-based inside.
class GridEntryList {
public:
    GridEntry& operator[](int16_t n) {
        assert(n >= 1 && n <= count());
        return m_entries[static_cast<std::size_t>(n - 1)];
    }
    const GridEntry& operator[](int16_t n) const {
        assert(n >= 1 && n <= count());
        return m_entries[static_cast<std::size_t>(n - 1)];
    }

    int16_t count() const { return static_cast<int16_t>(m_entries.size()); }
    bool empty() const { return m_entries.empty(); }

    // Keeps the first n entries (n <= count()).
    void shrinkTo(int16_t n) { m_entries.resize(static_cast<std::size_t>(n)); }
    void clear() { m_entries.clear(); }
    void append(const GridEntry& e) { m_entries.push_back(e); }
    void assign(std::vector<GridEntry> entries) { m_entries = std::move(entries); }

    const std::vector<GridEntry>& entries() const { return m_entries; }
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<GridEntry> m_entries;
};
