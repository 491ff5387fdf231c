/*
 * Raises the real message and input boxes and examines them from within their modal loop, then
 * checks the window flags used for fixed dialogs. Each box test first arms InspectNextModal and
 * then makes the blocking call; the inspector sees the box, ends it, and the call returns. What
 * the inspector found is carried out through local variables captured by reference.
 */
#include "modalbox.h"

#include "platform/fixeddialog.h"
#include "platform/qtdialogs.h"

#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QInputDialog>
#include <QtTest>

#include <functional>

using platform::QtDialogService;

namespace {

using ShowBox = std::function<void(QtDialogService&, const QString& title)>;

// The least a title bar needs: the title, and beside it the window's icon
// and its close box, each about as wide as a line of the title font.
int TitleBarNeeds(const QString& title) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics fm(font);
    return fm.horizontalAdvance(title) + 2 * fm.height();
}

} // namespace

// The data tables below have columns of these types, and addColumn and QFETCH need them known to
// Qt's metatype system.
Q_DECLARE_METATYPE(ShowBox)
Q_DECLARE_METATYPE(platform::CloseBox)

// The real message and input boxes, caught while their modal loop runs.
class QtDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void boxesAreFixedAndAsWideAsTheirTitles_data();
    void boxesAreFixedAndAsWideAsTheirTitles();
    void inputBoxGivesTheTextOnOkAndNothingOnCancel_data();
    void inputBoxGivesTheTextOnOkAndNothingOnCancel();
    void fixedDialogFlagsOfferOnlyTheCloseBox_data();
    void fixedDialogFlagsOfferOnlyTheCloseBox();
};

// The titles are longer than the texts beside them, so a box sized by its text alone would come
// out too narrow for its title.
void QtDialogsTest::boxesAreFixedAndAsWideAsTheirTitles_data() {
    QTest::addColumn<ShowBox>("show");
    QTest::addColumn<QString>("title");
    QTest::newRow("message box with a short text")
        << ShowBox(
               [](QtDialogService& s, const QString& t) { s.MsgBox(QStringLiteral("No."), t, 16); })
        << QStringLiteral("Invalid Gridsquare");
    QTest::newRow("question box with a long title")
        << ShowBox(
               [](QtDialogService& s, const QString& t) { s.MsgBox(QStringLiteral("Go?"), t, 36); })
        << QStringLiteral("Delete the Selected Frequency Band from the Log");
    QTest::newRow("input box with a short prompt")
        << ShowBox([](QtDialogService& s, const QString& t) {
               s.InputBox(QStringLiteral("Band:"), t, QStringLiteral("20m"));
           })
        << QStringLiteral("Input New Frequency Band Name");
}

void QtDialogsTest::boxesAreFixedAndAsWideAsTheirTitles() {
    QFETCH(ShowBox, show);
    QFETCH(QString, title);
    QtDialogService service;
    // Shows that the inspector ran at all; without it a box that never appeared would leave the
    // checks inside unmade and the test would pass.
    bool seen = false;
    // A failing check returns from this lambda only, so the box is still ended afterwards and the
    // blocking call does not hang.
    InspectNextModal([&](QDialog& box) {
        seen = true;
        QCOMPARE(box.windowTitle(), title);
        const Qt::WindowFlags flags = box.windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        // Equal least and greatest sizes are what keep the user from resizing the box.
        QCOMPARE(box.minimumSize(), box.maximumSize());
        QCOMPARE(box.size(), box.minimumSize());
        QVERIFY2(box.width() >= TitleBarNeeds(title),
                 qPrintable(QStringLiteral("%1 px wide where the title bar needs %2 px")
                                .arg(box.width())
                                .arg(TitleBarNeeds(title))));
    });
    show(service, title);
    QVERIFY(seen);
}

void QtDialogsTest::inputBoxGivesTheTextOnOkAndNothingOnCancel_data() {
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("answer");
    // Nothing is typed into the field, so OK hands back the default text "20m" that the box was
    // opened with.
    QTest::newRow("OK gives the text shown") << int(QDialog::Accepted) << QStringLiteral("20m");
    QTest::newRow("Cancel gives an empty text") << int(QDialog::Rejected) << QString();
}

void QtDialogsTest::inputBoxGivesTheTextOnOkAndNothingOnCancel() {
    QFETCH(int, result);
    QFETCH(QString, answer);
    QtDialogService service;
    QString prompt;
    InspectNextModal(
        [&](QDialog& box) {
            // If the box is of another kind, the prompt stays empty and the last comparison fails.
            if (auto* input = qobject_cast<QInputDialog*>(&box))
                prompt = input->labelText();
        },
        result);
    // The result passed to the inspector ends the box, so this call returns as if OK or Cancel had
    // been pressed.
    QCOMPARE(service.InputBox(QStringLiteral("Band name:"), QStringLiteral("Band"),
                              QStringLiteral("20m")),
             answer);
    QCOMPARE(prompt, QStringLiteral("Band name:"));
}

void QtDialogsTest::fixedDialogFlagsOfferOnlyTheCloseBox_data() {
    QTest::addColumn<platform::CloseBox>("closeBox");
    QTest::newRow("with the close box") << platform::CloseBox::Shown;
    QTest::newRow("title bar only") << platform::CloseBox::Hidden;
}

void QtDialogsTest::fixedDialogFlagsOfferOnlyTheCloseBox() {
    QFETCH(platform::CloseBox, closeBox);
    QDialog dialog(nullptr, platform::FixedDialogFlags(closeBox));
    const Qt::WindowFlags flags = dialog.windowFlags();
    // The mask leaves only the window type, so the hint bits cannot disturb the comparison.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags & Qt::WindowTitleHint);
    // With this hint Qt does not add its default title bar buttons, so only those asked for by
    // flag are shown.
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::MSWindowsFixedSizeDialogHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // The cast reduces the flag to true or false so that it can be compared with the row's choice
    // in both directions.
    QCOMPARE(bool(flags & Qt::WindowCloseButtonHint), closeBox == platform::CloseBox::Shown);
}

QTEST_MAIN(QtDialogsTest)
#include "tst_qtdialogs.moc"
