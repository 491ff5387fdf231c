/*
 * Checks what LoadPreferences puts into the global settings and into the dialogs' fields when the
 * store is empty, well filled or damaged. Each test first makes a temporary store, writes raw
 * values into it, runs the load with a RecordingFields and then compares both the globals and the
 * recorded calls. The globals outlive a test, so the comparisons also depend on the load setting
 * defaults again, not just leaving old values alone. The damaged cases come from data tables and
 * look at the store afterwards too, to see whether the bad key was removed.
 */
#include "appstate/loadpreferences.h"
#include "appstate/preferences.h"

#include "platform/settingsstore.h"
#include "platform/testing/tempsettings.h"

#include <QtTest>

using platform::testing::ReadOnlySettingsFile;
using platform::testing::TempSettings;

namespace {

// Records what the loading puts into the dialogs' fields.
struct RecordingFields : PreferenceFields {
    // The tests expect no -1 anywhere, so a field that the load never sets fails its comparison.
    int units = -1;
    int digits = -1;
    // Latitudes are at 0 and 2, longitudes at 1 and 3, the origin's pair first.
    QString positions[4];
    QString grids[2];
    int32_t samples[5] = {-1, -1, -1, -1, -1};
    int captions = 0;

    void SelectUnits(int16_t u) override { units = u; }
    void SelectLocatorLength(int16_t d) override { digits = d; }
    void SetPositionText(int i, const QString& t) override { positions[i] = t; }
    void SetGridText(int i, const QString& t) override { grids[i] = t; }
    void SetColorSample(int i, int32_t c) override { samples[i] = c; }
    void SetMainCaption() override { ++captions; }
};

void Store(const QString& section, const QString& key, const QString& value) {
    platform::SaveSetting(section, key, value);
}

} // namespace

class PreferencesTest : public QObject {
    Q_OBJECT
private slots:
    void emptyStoreGivesDefaults();
    void storedValuesAreApplied();
    void damagedKeysAreDeletedAndDefaulted_data();
    void damagedKeysAreDeletedAndDefaulted();
    void valueWithoutTextIsDeleted_data();
    void valueWithoutTextIsDeleted();
};

void PreferencesTest::emptyStoreGivesDefaults() {
    TempSettings store;
    RecordingFields f;
    LoadPreferences(f);
    QCOMPARE(DistanceUnits, int16_t(1));
    QCOMPARE(f.units, 1);
    QCOMPARE(LocatorLength, int16_t(4));
    // The dialog's choice is a number of its own: 0 stands for a LocatorLength of 4 and 1 for 6.
    QCOMPARE(f.digits, 0);
    QCOMPARE(DefaultOrigin.Latitude(), 0.0F);
    QCOMPARE(DefaultDestination.Longitude(), 0.0F);
    QCOMPARE(f.positions[0], QString("00 00.0 N"));
    // Zero has a fixed letter: N for a latitude, W for a longitude.
    QCOMPARE(f.positions[1], QString("000 00.0 W"));
    QCOMPARE(f.positions[3], QString("000 00.0 W"));
    // Locators count from 180 degrees west and 90 degrees south: 180 / 20 = 9 and 90 / 10 = 9 both
    // give J, and nothing is left over for the digits and the last letters.
    QCOMPARE(f.grids[0], QString("JJ00AA"));
    QCOMPARE(f.grids[1], QString("JJ00AA"));
    QCOMPARE(Callsign, QString());
    // The caption is set once even though no callsign is stored.
    QCOMPARE(f.captions, 1);
    const int32_t expected[] = {0xFF0000, 0, 0xFF, 0xFFFFFF, 0xFFFFFF};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(f.samples[i], expected[i]);
    QVERIFY(HelpFilePath.endsWith("/Tessrn.hlp"));
    // Nothing was damaged, so nothing was written.
    QVERIFY(!store.has("Prefs", "Units"));
}

void PreferencesTest::storedValuesAreApplied() {
    TempSettings store;
    Store("Prefs", "Units", "2");
    Store("Prefs", "Digits", "1");
    Store("Prefs", "OLat", "40 30.0 N");
    Store("Prefs", "OLong", "074 00.0 W");
    Store("Prefs", "DLat", "51 30.0 N");
    Store("Prefs", "DLong", "000 07.2 W");
    Store("Prefs", "Callsign", "K1ABC");
    // Colours are stored as decimal numbers; 65280 is 0x00FF00.
    Store("Colors", "WorkedColor", "65280");
    RecordingFields f;
    LoadPreferences(f);
    QCOMPARE(DistanceUnits, int16_t(2));
    QCOMPARE(LocatorLength, int16_t(6));
    // 40 degrees and 30.0 minutes are 40 + 30 / 60 = 40.5. The letter W makes the longitude below
    // negative.
    QCOMPARE(DefaultOrigin.Latitude(), 40.5F);
    QCOMPARE(DefaultOrigin.Longitude(), -74.0F);
    // The stored texts go into the boxes unchanged; the locators always have six characters.
    QCOMPARE(f.positions[0], QString("40 30.0 N"));
    QCOMPARE(f.positions[1], QString("074 00.0 W"));
    // Longitude -74 + 180 = 106 gives F (5 times 20), 3 (3 times 2) and A; latitude 40.5 + 90 =
    // 130.5 gives N (13 times 10), 0 and M (0.5 times 24 = 12).
    QCOMPARE(f.grids[0], QString("FN30AM"));
    QCOMPARE(f.grids[1], QString("IO91WL"));
    QCOMPARE(Callsign, QString("K1ABC"));
    QCOMPARE(WorkedColor, 0x00FF00);
}

namespace {

// After one damaged key is repaired: the defaults wherever the key was, and
// the fine neighbours (callsign W1AW, worked colour 255) still read.
void CheckRepairedDefaults(const RecordingFields& f) {
    // The keys a row does not damage were never stored, apart from the two neighbours, so one list
    // of defaults fits every row.
    QCOMPARE(DistanceUnits, int16_t(1));
    QCOMPARE(f.units, 1);
    QCOMPARE(LocatorLength, int16_t(4));
    QCOMPARE(f.digits, 0);
    QCOMPARE(DefaultOrigin.Latitude(), 0.0F);
    QCOMPARE(DefaultOrigin.Longitude(), 0.0F);
    QCOMPARE(DefaultDestination.Latitude(), 0.0F);
    QCOMPARE(DefaultDestination.Longitude(), 0.0F);
    QCOMPARE(f.positions[0], QString("00 00.0 N"));
    QCOMPARE(f.positions[2], QString("00 00.0 N"));
    QCOMPARE(f.positions[3], QString("000 00.0 W"));
    QCOMPARE(f.grids[0], QString("JJ00AA"));
    QCOMPARE(StateColor, 0xFF0000);
    QCOMPARE(GridColor, 0);
    QCOMPARE(f.samples[1], 0);
    QCOMPARE(OriginColor, 0xFF);
    QCOMPARE(Callsign, QString("W1AW"));
    QCOMPARE(WorkedColor, 255);
}

} // namespace

void PreferencesTest::damagedKeysAreDeletedAndDefaulted_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // The delete of the damaged key never reaches a read-only file, so
    // reading again would give the damaged text back: the default is used
    // all the same.
    QTest::addColumn<bool>("readOnly");
    struct Row {
        const char* name;
        const char* section;
        const char* key;
        const char* value;
        bool readOnly;
    };
    // Some values lie just past a limit: units 3 after the valid 2, digits 2 after 1, and
    // 16777216, which is 0xFFFFFF + 1. Others are nearly right: "40 30 N" lacks the tenths of a
    // minute, "74 00.0 W" the third digit of the degrees.
    const Row rows[] = {
        {"units 7", "Prefs", "Units", "7", false},
        {"units 3", "Prefs", "Units", "3", false},
        {"units not a number", "Prefs", "Units", "miles", false},
        {"units empty", "Prefs", "Units", "", false},
        {"digits 2", "Prefs", "Digits", "2", false},
        {"origin latitude off pattern", "Prefs", "OLat", "40 30 N", false},
        {"origin longitude two-digit degrees", "Prefs", "OLong", "74 00.0 W", false},
        {"destination latitude no letter", "Prefs", "DLat", "40 30.0  ", false},
        {"destination longitude off pattern", "Prefs", "DLong", "garbage", false},
        {"grid colour not a number", "Colors", "GridColor", "black", false},
        {"state colour beyond 24 bits", "Colors", "StateColor", "16777216", false},
        {"origin colour negative", "Colors", "OriginColor", "-5", false},
        {"read-only store, units not a number", "Prefs", "Units", "abc", true},
        {"read-only store, digits 9", "Prefs", "Digits", "9", true},
        {"read-only store, origin latitude not a position", "Prefs", "OLat", "abc", true},
        {"read-only store, destination longitude off pattern", "Prefs", "DLong", "74 W", true},
        {"read-only store, grid colour not a number", "Colors", "GridColor", "black", true},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << QString(r.section) << QString(r.key) << QString(r.value)
                              << r.readOnly;
}

void PreferencesTest::damagedKeysAreDeletedAndDefaulted() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, readOnly);
    TempSettings store;
    // A neighbour that is fine must still be read after the repair.
    Store("Prefs", "Callsign", "W1AW");
    Store("Colors", "WorkedColor", "255");
    // No row names Callsign or WorkedColor, so this cannot overwrite the two neighbours.
    Store(section, key, value);
    RecordingFields f;
    if (readOnly) {
        // Starts only after the three values are stored, since they still have to reach the file.
        ReadOnlySettingsFile refusing(store.path());
        LoadPreferences(f);
        // Exactly one refused delete shows that the repair was tried and not repeated when the
        // damaged text stayed in place.
        QCOMPARE(refusing.refusedDeletes(), 1);
        QCOMPARE(store.get(section, key), value);
    } else {
        LoadPreferences(f);
        QVERIFY(!store.has(section, key));
    }
    CheckRepairedDefaults(f);
}

void PreferencesTest::valueWithoutTextIsDeleted_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    // QSettings reads "@Invalid()" as a QVariant without a value and "@Rect(1 2 3 4)" as a QRect,
    // which has no conversion to text.
    QTest::newRow("units an invalid value") << "Units"
                                            << "@Invalid()";
    QTest::newRow("callsign an invalid value") << "Callsign"
                                               << "@Invalid()";
    QTest::newRow("callsign a rectangle") << "Callsign"
                                          << "@Rect(1 2 3 4)";
}

// INI values that the store reads as something other than text are damaged
// like any other: deleted, and the default used.
void PreferencesTest::valueWithoutTextIsDeleted() {
    QFETCH(QString, key);
    QFETCH(QString, stored);
    TempSettings store;
    {
        // Written directly as INI text, because QSettings escapes a leading "@" when it saves a
        // string, which would then come back as plain text. The file closes at the end of the
        // block, before the store is asked for the key.
        QFile ini(store.path());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Colors]\nWorkedColor=255\n[Prefs]\n%1=%2\n")
                      .arg(key, stored)
                      .toLatin1());
    }
    // Shows that the store sees the key; otherwise its absence after the load would prove nothing.
    QVERIFY(store.has("Prefs", key));
    RecordingFields f;
    LoadPreferences(f);
    QVERIFY(!store.has("Prefs", key));
    // A row stores just one of the two keys, but both settings must end at their defaults.
    QCOMPARE(DistanceUnits, int16_t(1));
    QCOMPARE(Callsign, QString());
    QCOMPARE(WorkedColor, 255);
}

// The fields are a plain struct and no widget is made, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(PreferencesTest)
#include "tst_preferences.moc"
