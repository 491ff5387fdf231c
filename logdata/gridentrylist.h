#pragma once

#include "gridentry.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <vector>

// The square count is stored in 16 bits: no log holds more entries.
inline constexpr int MaxGridEntries = 32767;

// The log's squares, indexed 1 to count() like every entry index the program
// passes around (toolbox items, DeleteGridEntry). Storage is 0-based inside.
class GridEntryList {
public:
    GridEntry& operator[](int n) {
        assert(n >= 1 && n <= count());
        return m_entries[static_cast<std::size_t>(n - 1)];
    }
    const GridEntry& operator[](int n) const {
        assert(n >= 1 && n <= count());
        return m_entries[static_cast<std::size_t>(n - 1)];
    }

    int16_t count() const { return static_cast<int16_t>(m_entries.size()); }
    bool empty() const { return m_entries.empty(); }
    bool full() const { return m_entries.size() >= std::size_t{MaxGridEntries}; }

    // Keeps the first n entries (n <= count()).
    void shrinkTo(int n) { m_entries.resize(static_cast<std::size_t>(n)); }
    void clear() { m_entries.clear(); }
    // A full list takes nothing more, so count() never wraps.
    bool append(const GridEntry& e) {
        if (full())
            return false;
        m_entries.push_back(e);
        return true;
    }
    void assign(std::vector<GridEntry> entries) {
        assert(entries.size() <= std::size_t{MaxGridEntries});
        m_entries = std::move(entries);
        if (m_entries.size() > std::size_t{MaxGridEntries})
            m_entries.resize(std::size_t{MaxGridEntries});
    }
    // Removes every entry for which pred holds, keeping the others in order.
    template <class Pred> int removeIf(Pred pred) {
        const auto kept = std::remove_if(m_entries.begin(), m_entries.end(), pred);
        const auto removed = static_cast<int>(m_entries.end() - kept);
        m_entries.erase(kept, m_entries.end());
        return removed;
    }

    const std::vector<GridEntry>& entries() const { return m_entries; }
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<GridEntry> m_entries;
};
