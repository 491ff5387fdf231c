/*
 * Checks how file error numbers become message boxes and how text is converted to numbers,
 * booleans and colours. Scripted dialogs stand in for real boxes: a test queues the answer first,
 * calls the service, then reads back what was shown. The conversions return an optional, which is
 * empty when the text doesn't fit the type.
 */
#include "appstate/textconvert.h"
#include "formservices/fileerrors.h"

#include "platform/msgbox.h"
#include "platform/testing/scripteddialogs.h"

#include <QtTest>

using platform::testing::ScriptedDialogs;

class ServicesTest : public QObject {
    Q_OBJECT
private slots:
    void reportFileError_data();
    void reportFileError();
    void textToWholeNumber_data();
    void textToWholeNumber();
    void textToBooleanAndColor();
};

// An answer of 0 goes with an empty text and means that no box is expected.
void ServicesTest::reportFileError_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("style");
    QTest::newRow("7 out of memory")
        << 7 << 1 << "Not enough memory to open file\r\nClose other applications and try again"
        << "Not Enough Memory" << 4112;
    QTest::newRow("53 not found") << 53 << 1 << "File not found"
                                  << "File Not Found" << 4112;
    QTest::newRow("61 disk full, retry") << 61 << platform::MsgResult::Retry
                                         << "Not enough available space on disk\r\nTry Another Disk"
                                         << "Disk Full" << 4117;
    QTest::newRow("61 disk full, cancel")
        << 61 << platform::MsgResult::Cancel
        << "Not enough available space on disk\r\nTry Another Disk"
        << "Disk Full" << 4117;
    QTest::newRow("5 shows nothing") << 5 << 0 << ""
                                     << "" << 0;
    QTest::newRow("71 shows nothing") << 71 << 0 << ""
                                      << "" << 0;
}

void ServicesTest::reportFileError() {
    QFETCH(int, number);
    QFETCH(int, answer);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, style);
    ScriptedDialogs dialogs;
    // The answer must be waiting before the call, because the box is answered while
    // ReportFileError runs.
    if (answer != 0)
        dialogs.QueueAnswer(answer);
    ReportFileError(number);
    // Errors without a text must stay silent. The early return also keeps the checks below from
    // reading a first box that doesn't exist.
    if (text.isEmpty()) {
        QVERIFY(dialogs.shown().isEmpty());
        return;
    }
    // Exactly one box, even when the answer was Retry: the function doesn't ask again by itself.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.shown()[0].text, text);
    QCOMPARE(dialogs.shown()[0].title, title);
    QCOMPARE(dialogs.shown()[0].style, style);
}

void ServicesTest::textToWholeNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("asLong"); // INT_MIN: not a number for the type
    QTest::addColumn<int>("asInteger");
    // Marks an empty result inside a plain int column, so the table can't also test INT_MIN as a
    // real value.
    constexpr int none = std::numeric_limits<int>::min();
    QTest::newRow("plain") << "1485" << 1485 << 1485;
    QTest::newRow("negative") << "-120" << -120 << -120;
    QTest::newRow("padded") << " 6165 " << 6165 << 6165;
    // A half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, where rounding away from
    // zero would give 3 and 4.
    QTest::newRow("half to even down") << "2.5" << 2 << 2;
    QTest::newRow("half to even up") << "3.5" << 4 << 4;
    // 40000 exceeds 32767, the 16-bit limit, so only the Long conversion succeeds. An overflowing
    // value is refused, not wrapped.
    QTest::newRow("beyond 16 bits") << "40000" << 40000 << none;
    QTest::newRow("beyond 32 bits") << "3000000000" << none << none;
    QTest::newRow("letters") << "abc" << none << none;
    QTest::newRow("empty") << "" << none << none;
    QTest::newRow("trailing junk") << "12px" << none << none;
    QTest::newRow("hexadecimal is not decimal") << "0x10" << none << none;
    // Floating-point parsers often accept "inf", but it has no whole-number value and must be
    // refused.
    QTest::newRow("infinity") << "inf" << none << none;
}

void ServicesTest::textToWholeNumber() {
    QFETCH(QString, text);
    QFETCH(int, asLong);
    QFETCH(int, asInteger);
    constexpr int none = std::numeric_limits<int>::min();
    const auto l = TextToLong(text);
    const auto i = TextToInteger(text);
    QCOMPARE(l.has_value() ? *l : none, asLong);
    QCOMPARE(i.has_value() ? int(*i) : none, asInteger);
}

void ServicesTest::textToBooleanAndColor() {
    QCOMPARE(TextToBoolean("True"), std::optional<bool>(true));
    QCOMPARE(TextToBoolean("false"), std::optional<bool>(false));
    QCOMPARE(TextToBoolean("0"), std::optional<bool>(false));
    QCOMPARE(TextToBoolean("maybe"), std::optional<bool>());
    // 16711680 is 0xFF0000. The next line tries 16777216, or 0x1000000, one more than 24 bits can
    // hold, and the last one a negative value.
    QCOMPARE(TextToColor("16711680"), std::optional<int32_t>(0xFF0000));
    QCOMPARE(TextToColor("16777216"), std::optional<int32_t>());
    QCOMPARE(TextToColor("-1"), std::optional<int32_t>());
}

QTEST_MAIN(ServicesTest)
#include "tst_services.moc"
