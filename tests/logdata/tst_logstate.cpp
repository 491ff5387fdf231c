/*
 * Checks the log kept in global variables: its start-up values, installing and copying it out, and
 * adding, deleting and purging entries. All slots share those globals, and Qt Test runs slots in
 * the order of declaration, so the start-up check has to come first. The later slots install a log
 * of their own before they look at anything.
 */
#include "trktestutil.h"

#include "logdata/logstate.h"

#include <QTest>

#include <vector>

namespace {

// Installs a log whose entry i (1-based) is named "S<i>" with the given
// statuses on bands 1 to `bands`.
void InstallEntries(int bands, const std::vector<std::vector<int16_t>>& statuses) {
    // With no squares asked for, this supplies just the band names; the entries are added below.
    TrackLog log = trktest::MakeLog(bands, 0);
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        GridEntry e;
        e.Square = QStringLiteral("S%1").arg(i + 1);
        // Bands count from 1 while the given statuses count from 0, hence the shift. A row may
        // hold more statuses than there are bands, which one purge case relies on.
        for (std::size_t k = 0; k < statuses[i].size(); ++k)
            e.BandStatus[k + 1] = statuses[i][k];
        log.Entries.push_back(e);
    }
    InstallTrackLog(std::move(log));
}

QStringList Squares() {
    QStringList names;
    // The installed entries are numbered from 1 to GridCount, unlike the vector they came from.
    for (int i = 1; i <= GridCount; ++i)
        names << GridEntries[i].Square;
    return names;
}

} // namespace

using StatusTable = std::vector<std::vector<int16_t>>;
// Lets the nested vector serve as a column type in the test data.
Q_DECLARE_METATYPE(StatusTable)

class LogStateTest : public QObject {
    Q_OBJECT

private slots:
    // Must stay the first slot, since any other would already have changed these globals.
    void startUpValues() {
        QCOMPARE(BandCount, int16_t{0});
        QCOMPARE(GridCount, int16_t{0});
        QVERIFY(GridEntries.empty());
        QCOMPARE(CurrentBand, int16_t{1});
        QVERIFY(!LogOpen && !LogChanged && !LogUntitled && !LogUpdating && !MapPickPending);
    }

    void purge_data() {
        QTest::addColumn<int>("bands");
        QTest::addColumn<StatusTable>("statuses");
        QTest::addColumn<QStringList>("kept");
        // Two neighbours go in a row. After S2 is removed, S3 takes its place, so a loop that
        // simply stepped on would skip it.
        QTest::newRow("entries 2 and 3 of five unworked")
            << 2 << StatusTable{{1, 0}, {0, 0}, {0, 0}, {0, 2}, {2, 1}}
            << QStringList{"S1", "S4", "S5"};
        QTest::newRow("worked only on the last band stays")
            << 3 << StatusTable{{0, 0, 1}, {0, 0, 0}} << QStringList{"S1"};
        // Any status but 0 counts as worked, including negative ones down to the 16-bit minimum.
        QTest::newRow("statuses other than 1 and 2 keep the entry")
            << 1 << StatusTable{{3}, {-1}, {0}, {-32768}} << QStringList{"S1", "S2", "S4"};
        // S1 has a status only on band 3 of a two-band log, so it is purged; S2 stays for band 1.
        QTest::newRow("a status above the band count does not count")
            << 2 << StatusTable{{0, 0, 1}, {1, 0, 0}} << QStringList{"S2"};
        QTest::newRow("all unworked empties the log")
            << 1 << StatusTable{{0}, {0}, {0}} << QStringList{};
        QTest::newRow("nothing to purge") << 1 << StatusTable{{1}, {2}} << QStringList{"S1", "S2"};
        QTest::newRow("no squares") << 1 << StatusTable{} << QStringList{};
    }
    void purge() {
        QFETCH(int, bands);
        QFETCH(StatusTable, statuses);
        QFETCH(QStringList, kept);
        InstallEntries(bands, statuses);
        PurgeUnworkedGrids();
        QCOMPARE(Squares(), kept);
        // The count is held in a variable of its own and must keep in step with the container.
        QCOMPARE(GridCount, GridEntries.count());
        QCOMPARE(GridEntries.empty(), kept.isEmpty());
    }

    void deleteGridEntryMovesTheRestUp_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("first") << 1 << QStringList{"S2", "S3"};
        QTest::newRow("middle") << 2 << QStringList{"S1", "S3"};
        QTest::newRow("last") << 3 << QStringList{"S1", "S2"};
    }
    void deleteGridEntryMovesTheRestUp() {
        QFETCH(int, n);
        QFETCH(QStringList, left);
        // Entry n has status n, so a status left behind would show. Deleting the first puts S3 in
        // place 2, where the status must be 3.
        InstallEntries(1, {{1}, {2}, {3}});
        DeleteGridEntry(static_cast<int16_t>(n));
        QCOMPARE(Squares(), left);
        QCOMPARE(GridCount, int16_t{2});
        // The statuses travel with their square.
        QCOMPARE(GridEntries[2].BandStatus[1], static_cast<int16_t>(left[1].mid(1).toInt()));
    }

    void installAndSnapshot() {
        const TrackLog log = trktest::MakeLog(3, 5);
        InstallTrackLog(log);
        QCOMPARE(BandCount, int16_t{3});
        QCOMPARE(BandNames[1], QStringLiteral("B1"));
        QCOMPARE(BandNames[3], QStringLiteral("B3"));
        // Names fill places 1 to 3 only; place 0 is unused and those past the last band stay
        // blank.
        QVERIFY(BandNames[0].isEmpty() && BandNames[4].isEmpty());
        QCOMPARE(GridCount, int16_t{5});
        QCOMPARE(GridEntries[5], log.Entries[4]);
        // Copying the globals out must give back an equal log, despite the different numbering
        // inside.
        QCOMPARE(CurrentTrackLog(), log);

        // Appending returns the number of the new entry, here 6 after the five installed. A square
        // already in the log is accepted again.
        QCOMPARE(AppendGridEntry(log.Entries[0]), int16_t{6});
        ClearGridEntries();
        QCOMPARE(GridCount, int16_t{0});
        QVERIFY(GridEntries.empty());
    }
};

QTEST_GUILESS_MAIN(LogStateTest)
#include "tst_logstate.moc"
