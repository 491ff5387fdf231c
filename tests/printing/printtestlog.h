#pragma once

#include "appstate/preferences.h"
#include "logdata/logstate.h"
#include "tests/logdata/trktestutil.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

// A square with its status on bands 1, 2, ... in turn.
inline GridEntry Square(const QString& square, std::initializer_list<int16_t> statuses) {
    GridEntry e;
    e.Square = square;
    int16_t band = 1;
    for (const int16_t s : statuses)
        e.BandStatus[static_cast<std::size_t>(band++)] = s;
    return e;
}

// n distinct squares "AA00", "AA01", ... in ascending order, with one status on band 1.
inline std::vector<GridEntry> ManySquares(int n, int16_t status) {
    std::vector<GridEntry> out;
    for (int i = 0; i < n; ++i) {
        const QChar field1 = QChar(u'A' + (i / 1800) % 18);
        const QChar field2 = QChar(u'A' + (i / 100) % 18);
        out.push_back(Square(
            QString(field1) + field2 + QString::number(i % 100).rightJustified(2, u'0'), {status}));
    }
    return out;
}

inline void OpenTestLog(const QStringList& bands, std::vector<GridEntry> entries,
                        const QString& title = QStringLiteral("Summer Log"),
                        const QString& callsign = QStringLiteral("K1ABC")) {
    TrackLog log;
    for (const QString& b : bands)
        log.BandNames.push_back(b);
    log.Entries = std::move(entries);
    InstallTrackLog(std::move(log));
    LogTitle = title;
    LogOpen = true;
    Callsign = callsign;
}

// Every square on 10 bands (trktest::MakeLog), then the first `repeats`
// entries once more: 367 repeats make the largest log a file can hold.
inline void OpenFullLog(int repeats) {
    TrackLog log = trktest::MakeLog(10, 32400);
    for (int i = 0; i < repeats; ++i)
        log.Entries.push_back(log.Entries[static_cast<std::size_t>(i)]);
    InstallTrackLog(std::move(log));
    LogTitle = QStringLiteral("Every Square");
    LogOpen = true;
    Callsign = QStringLiteral("K1ABC");
}
