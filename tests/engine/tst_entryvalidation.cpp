/*
 * Checks how the entry validators accept or refuse a field, without a window: FakeEntryBox takes
 * the place of the field and ScriptedDialogs that of the message box. The validators share
 * FieldEditPending and FieldTextBeforeEdit with their callers. Accepting clears the pending flag
 * and leaves the text alone; refusing shows one message, puts the earlier text back, returns the
 * focus and leaves the flag set.
 */
#include "engine/entryvalidation.h"
#include "engine/positiontext.h"
#include "platform/msgbox.h"
#include "platform/testing/scripteddialogs.h"

#include <QTest>

namespace {

// A box that records what the validators do to it.
class FakeEntryBox final : public platform::EntryBox {
public:
    explicit FakeEntryBox(QString text) : m_text(std::move(text)) {}
    QString Text() const override { return m_text; }
    void SetText(const QString& text) override {
        m_text = text;
        ++textsPutBack;
    }
    void SetFocus() override { ++focusReturned; }

    int textsPutBack = 0;
    // A count rather than a flag, so a test can tell one return of the focus from a repeated one.
    int focusReturned = 0;

private:
    QString m_text;
};

const QString kGridText = QStringLiteral("Invalid Gridsquare\r\nTry again");
const QString kGridTitle = QStringLiteral("Invalid Gridsquare");
const QString kLatText = QStringLiteral("Enter Latitude between 89 59.9 N & 89 59.9 S");
const QString kLonText = QStringLiteral("Enter Longitude between 180 00.0 E & 180 00.0 W");
const QString kInvalid = QStringLiteral("Invalid Entry");

} // namespace

class TestEntryValidation : public QObject {
    Q_OBJECT
private slots:
    void init();
    void positionField_data();
    void positionField();
    void gridField_data();
    void gridField();
    void validateGridSquareShowsItsMessage();
};

// Qt Test runs this before every test and every data row, so a flag cleared by an accepted row is
// set again for the next. OLD differs from the text of every row, which makes a put-back visible.
void TestEntryValidation::init() {
    FieldEditPending = true;
    FieldTextBeforeEdit = QStringLiteral("OLD");
}

// Index 0 and 2 are latitudes, 1 and 3 longitudes; 7 represents other values, for which the
// underscore of an untyped place is refused but neither range nor letter is checked.
void TestEntryValidation::positionField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<short>("index");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<QString>("title");

    const QString latTitle = QStringLiteral("Enter Latitude");
    const QString lonTitle = QStringLiteral("Enter Longitude");
    const QString posTitle = QStringLiteral("Position Error");
    QTest::newRow("origin latitude") << "40 36.0 N" << short(0) << ""
                                     << "";
    QTest::newRow("destination latitude south limit") << "89 59.9 S" << short(2) << ""
                                                      << "";
    QTest::newRow("latitude 90 refused") << "90 00.0 N" << short(0) << kLatText << latTitle;
    QTest::newRow("latitude -90 refused") << "90 00.0 S" << short(2) << kLatText << latTitle;
    // 95 breaks the range and E is no latitude letter; the range message is expected, so that
    // check must come first.
    QTest::newRow("range before letter") << "95 00.0 E" << short(0) << kLatText << latTitle;
    QTest::newRow("longitude letter on a latitude")
        << "45 30.0 W" << short(0) << kInvalid << posTitle;
    QTest::newRow("untyped place in a latitude") << "4_ 36.0 N" << short(0) << kInvalid << posTitle;
    // Empty text holds no underscore, and it is refused with the range message rather than as an
    // invalid entry.
    QTest::newRow("empty latitude is out of range") << "" << short(2) << kLatText << latTitle;
    QTest::newRow("origin longitude") << "075 18.0 W" << short(1) << ""
                                      << "";
    QTest::newRow("longitude 180 W accepted") << "180 00.0 W" << short(3) << ""
                                              << "";
    QTest::newRow("longitude 180 E accepted") << "180 00.0 E" << short(1) << ""
                                              << "";
    // A tenth of a minute, about 0.0017 degrees, is enough to pass the limit, while 180 00.0
    // itself is accepted on both sides.
    QTest::newRow("beyond 180 E refused") << "180 00.1 E" << short(1) << kLonText << lonTitle;
    QTest::newRow("latitude letter on a longitude")
        << "075 18.0 N" << short(3) << kInvalid << posTitle;
    QTest::newRow("untyped place in a longitude")
        << "075 18._ W" << short(1) << kInvalid << posTitle;
    QTest::newRow("other index checks only blanks") << "anything" << short(7) << ""
                                                    << "";
    QTest::newRow("other index with a blank") << "any_thing" << short(7) << kInvalid << posTitle;
}

void TestEntryValidation::positionField() {
    QFETCH(QString, text);
    QFETCH(short, index);
    QFETCH(QString, message);
    QFETCH(QString, title);

    platform::testing::ScriptedDialogs dialogs;
    // An answer is queued just for the rows that expect a box; the accepted rows check that none
    // was shown.
    if (!message.isEmpty())
        dialogs.QueueAnswer(platform::MsgResult::Ok);
    FakeEntryBox box(text);
    // The caller parses the position, here from upper-case text, and passes it in beside the box,
    // which still holds the text as entered.
    ValidatePositionField(box, index, ParsePosition(text.toUpper()));

    if (message.isEmpty()) {
        QVERIFY(!FieldEditPending);
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(box.Text(), text);
        QCOMPARE(box.focusReturned, 0);
        return;
    }
    QVERIFY(FieldEditPending);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.shown().front().text, message);
    QCOMPARE(dialogs.shown().front().title, title);
    QCOMPARE(dialogs.shown().front().style, 4144);
    // OLD comes from FieldTextBeforeEdit as init() set it, not from the box, which was built with
    // the refused text.
    QCOMPARE(box.Text(), QStringLiteral("OLD"));
    QCOMPARE(box.focusReturned, 1);
}

void TestEntryValidation::gridField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("subsquare") << "FN20IO" << true;
    QTest::newRow("square") << "FN20" << true;
    QTest::newRow("untyped places") << "FN20I_" << false;
    QTest::newRow("untyped places, valid square before them") << "FN20__" << false;
    // The first pair of letters runs from A to R and the last pair from A to X, so S here and Y in
    // the next row are the first letters beyond.
    QTest::newRow("field letter S") << "SN20AA" << false;
    QTest::newRow("subsquare letter Y") << "FN20YA" << false;
}

void TestEntryValidation::gridField() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);

    platform::testing::ScriptedDialogs dialogs;
    if (!accepted)
        dialogs.QueueAnswer(platform::MsgResult::Ok);
    FakeEntryBox box(text);
    ValidateGridField(box);

    // One comparison covers both outcomes: accepting leaves the flag false, refusing leaves it
    // true.
    QCOMPARE(FieldEditPending, !accepted);
    if (accepted) {
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(box.Text(), text);
        QCOMPARE(box.focusReturned, 0);
        return;
    }
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.shown().front().text, kGridText);
    QCOMPARE(dialogs.shown().front().title, kGridTitle);
    QCOMPARE(dialogs.shown().front().style, 48);
    QCOMPARE(box.Text(), QStringLiteral("OLD"));
    QCOMPARE(box.focusReturned, 1);
}

// ValidateGridSquare takes plain text, shows the message itself and returns the verdict; it has no
// box to restore. It does not raise the case, so fn20 is refused where FN20 passes.
void TestEntryValidation::validateGridSquareShowsItsMessage() {
    platform::testing::ScriptedDialogs dialogs;
    QVERIFY(ValidateGridSquare(QStringLiteral("FN20")));
    QVERIFY(dialogs.shown().isEmpty());

    // Queued after the accepted call, so that allAnswersUsed() at the end speaks for the refusal.
    dialogs.QueueAnswer(platform::MsgResult::Ok);
    QVERIFY(!ValidateGridSquare(QStringLiteral("fn20")));
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.shown().front().text, kGridText);
    QCOMPARE(dialogs.shown().front().title, kGridTitle);
    QCOMPARE(dialogs.shown().front().style, 48);
    QVERIFY(dialogs.allAnswersUsed());
}

QTEST_GUILESS_MAIN(TestEntryValidation)
#include "tst_entryvalidation.moc"
