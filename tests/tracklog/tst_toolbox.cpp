/*
 * Drives the frmTrack toolbox with mouse, key and direct calls, then compares its widgets with the
 * global log state such as GridEntries, CurrentBand and LogChanged. The toolbox comes from Toolbox
 * when no log is needed, or from OpenLogInMemory with the bands and squares of ThreeSquares
 * loaded. Menus and help are scripted: ScriptedPopups and ScriptedHelp record what was shown, and
 * a menu's answer has to be queued before the click that opens it. Because the log lives in
 * globals, init and cleanup reset it around every test and data row.
 */
#include "fakeloghost.h"

#include "tracklog/toolboxcombo.h"

#include "appstate/appstate.h"
#include "maps/frmusgrid.h"
#include "platform/picturebutton.h"
#include "platform/testing/scriptedhelp.h"
#include "platform/testing/scriptedpopups.h"

#include "../maps/fakemaphost.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QAbstractItemView>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

using platform::testing::ScriptedHelp;
using platform::testing::ScriptedPopups;

// QTest::addColumn and QFETCH work only with types known to Qt's meta-type system. The macro has
// to stand at global scope, so it spells out the std::function type that the Action alias below
// names again.
Q_DECLARE_METATYPE(std::function<void(frmTrack&)>)
Q_DECLARE_METATYPE(platform::PopupResult::Opener)

namespace {

using Action = std::function<void(frmTrack&)>;

// 20m: FN42 worked, FN43 verified, EM10 worked; 40m: nothing.
TrackLog ThreeSquares() {
    // The numbers follow the band order: {1, 0} is status 1 on 20m and 0 on 40m. Status 1 is
    // worked, 2 verified. Tests address entries and bands from 1, so FN42 is entry 1, FN43 entry 2
    // and EM10 entry 3.
    return MakeTrackLog({"20m", "40m"}, {MakeEntry("FN42", {1, 0}), MakeEntry("FN43", {2, 0}),
                                         MakeEntry("EM10", {1, 0})});
}

// Selects a square as a user would. setCurrentIndex does not emit activated, which Qt reserves for
// user interaction, so it is emitted by hand. The square must be in the list: findText gives -1
// for a missing one, which would clear the selection.
void ChooseSquare(frmTrack& t, const QString& square) {
    const int i = t.ComboGrid()->findText(square);
    t.ComboGrid()->setCurrentIndex(i);
    emit t.ComboGrid()->activated(i);
}

} // namespace

// QTest runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name. init and cleanup run around each row, so rows never share a host.
class TestToolbox : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void creation();
    void countsPerBand();
    void squareSelectionShowsStatus_data();
    void squareSelectionShowsStatus();
    void workedOptionWithEmptyList();
    void optionStoresStatusOnSelectedBandOnly();
    void rolling();
    void helpMode_data();
    void helpMode();
    void helpClickShowsTheTopicAlone_data();
    void helpClickShowsTheTopicAlone();
    void label1OutsideHelpModeOnlyReturnsFocus();
    void controlBoxMenuAndDoubleClick();
    void controlBoxPressedWhileItsMenuIsOpen_data();
    void controlBoxPressedWhileItsMenuIsOpen();
    void bandsButtonPopsBandMenuAtButton();
    void align();
    void dragByTitleBar();

private:
    // Owns the host, whose frame is the toolbox's parent. The helpers take it by reference, so it
    // has to outlive the toolbox.
    std::unique_ptr<FakeLogHost> host;
};

void TestToolbox::init() {
    ResetLogState();
    PlotMode = 1;
    host = std::make_unique<FakeLogHost>();
}

void TestToolbox::cleanup() {
    // The host goes first: the toolbox is a child window of its frame, and Qt deletes children
    // with their parent. The globals are cleared only after that.
    host.reset();
    ResetLogState();
}

void TestToolbox::creation() {
    frmTrack& t = Toolbox(*host);
    QVERIFY(!t.RolledDown());
    QVERIFY(!t.HelpMode());
    QCOMPARE(t.PictureRollButton()->PictureName(), QStringLiteral("ImageRollDU"));
    // 15 twips make a pixel: the title label takes 2265 / 15 = 151 and a 20 pixel picture sits on
    // either side, 191 in all.
    QCOMPARE(t.width(), 20 + 2265 / 15 + 20); // 2865 twips
    // Rolled up, the window is only as tall as its title row.
    QCOMPARE(t.height(), t.PictureControlBox()->height());
    QCOMPARE(t.LabelMenuBar()->geometry(), QRect(20, 0, 151, 20));
    QCOMPARE(t.PictureRollButton()->pos(), QPoint(171, 0));
    QCOMPARE(t.LabelMenuBar()->text(), QStringLiteral("Grid Log Toolbox"));
    QVERIFY(t.isWindow());
    QCOMPARE(t.parentWidget(), &host->frame);
    QCOMPARE(t.ComboBand()->count(), 0);
    QCOMPARE(t.SelectedOption(), 0);
}

void TestToolbox::countsPerBand() {
    frmTrack& t = OpenLogInMemory(*host, ThreeSquares());
    QCOMPARE(t.ComboBand()->currentText(), QStringLiteral("20m"));
    // A verified square counts as worked too: the 20m statuses 1, 2 and 1 give three worked and
    // one verified.
    QCOMPARE(t.LabelWorked()->text(), QStringLiteral("Grids Worked=3"));
    QCOMPARE(t.LabelVerified()->text(), QStringLiteral("Grids Verified=1"));
    // Sorted for display; the item data keeps the entry index.
    QCOMPARE(t.ComboGrid()->itemText(0), QStringLiteral("EM10"));
    // EM10 sorts to row 0 but was entered third. SelectedSquare holds this entry index, not the
    // row, so it is 3 as well.
    QCOMPARE(t.ComboGrid()->itemData(0).toInt(), 3);
    QCOMPARE(t.SelectedSquare(), int16_t(3));

    t.SelectBandByName(QStringLiteral("40m"));
    QCOMPARE(CurrentBand, int16_t(2));
    // The list holds only squares with a status on the selected band, and all three have 0 on 40m.
    // With nothing selected, the option falls back to 0.
    QCOMPARE(t.ComboGrid()->count(), 0);
    QCOMPARE(t.SelectedOption(), 0);
    QCOMPARE(t.LabelWorked()->text(), QStringLiteral("Grids Worked=0"));
    QCOMPARE(t.LabelVerified()->text(), QStringLiteral("Grids Verified=0"));
    QCOMPARE(host->caption, QStringLiteral("Tessarine-Contest-Worked on 40m"));
}

void TestToolbox::squareSelectionShowsStatus_data() {
    QTest::addColumn<bool>("updating");
    QTest::newRow("user's selection marks the log changed") << false;
    QTest::newRow("while the log updates nothing is marked") << true;
}

void TestToolbox::squareSelectionShowsStatus() {
    QFETCH(bool, updating);
    frmTrack& t = OpenLogInMemory(*host, ThreeSquares());
    // Kept to show that choosing a square only displays its status and leaves the log data equal,
    // even when LogChanged gets set.
    const TrackLog before = CurrentTrackLog();
    QCOMPARE(t.SelectedOption(), 1); // EM10
    LogUpdating = updating;
    ChooseSquare(t, QStringLiteral("FN43"));
    // Put back before the checks, because a failing QCOMPARE returns from the test at once.
    LogUpdating = false;
    QCOMPARE(t.SelectedOption(), 2);
    QCOMPARE(LogChanged, !updating);
    QCOMPARE(CurrentTrackLog(), before);
}

void TestToolbox::workedOptionWithEmptyList() {
    frmTrack& t = OpenLogInMemory(*host, ThreeSquares());
    t.SelectBandByName(QStringLiteral("40m"));
    const TrackLog before = CurrentTrackLog();
    // No square is selected, so there is no entry to store the status in. The click still marks
    // the log as changed.
    t.SSOptionWorked(1)->click();
    QCOMPARE(CurrentTrackLog(), before);
    QVERIFY(LogChanged);
    QCOMPARE(t.LabelWorked()->text(), QStringLiteral("Grids Worked=0"));
}

void TestToolbox::optionStoresStatusOnSelectedBandOnly() {
    frmTrack& t = OpenLogInMemory(*host, ThreeSquares());
    ChooseSquare(t, QStringLiteral("FN42"));
    t.SSOptionWorked(2)->click();
    // FN42 goes from 1 to 2 on 20m, the selected band, and keeps 0 on 40m. FN43 was already
    // verified, so the label now counts two.
    QCOMPARE(GridEntries[1].BandStatus[1], int16_t(2));
    QCOMPARE(GridEntries[1].BandStatus[2], int16_t(0));
    QCOMPARE(t.LabelVerified()->text(), QStringLiteral("Grids Verified=2"));
    QVERIFY(LogChanged);
}

void TestToolbox::rolling() {
    frmTrack& t = Toolbox(*host);
    platform::PictureButton* roll = t.PictureRollButton();
    // The press alone rolls the window; the release only updates the picture and returns the
    // focus. While the button is held, the picture name still carries the letter of the earlier
    // state: DU, then DD on press, then UU on release.
    mouse::Press(roll, {5, 5}, Qt::LeftButton);
    QVERIFY(t.RolledDown());
    QCOMPARE(t.height(), 3500 / 15);
    QCOMPARE(roll->PictureName(), QStringLiteral("ImageRollDD"));
    mouse::Release(roll, {5, 5}, Qt::LeftButton);
    QCOMPARE(roll->PictureName(), QStringLiteral("ImageRollUU"));
    QCOMPARE(host->focusReturns, 1);

    // A press in help mode ends it and rolls in the same press.
    t.SSCommandHelp()->click();
    QVERIFY(t.HelpMode());
    // Rolling changes the height only, so the top left corner has to stay put.
    const QPoint corner = t.pos();
    mouse::Press(roll, {5, 5}, Qt::LeftButton);
    QVERIFY(!t.HelpMode());
    QVERIFY(!t.RolledDown());
    QCOMPARE(t.height(), 20);
    QCOMPARE(t.pos(), corner);
    QCOMPARE(roll->PictureName(), QStringLiteral("ImageRollUD"));
    mouse::Release(roll, {5, 5}, Qt::LeftButton);
    QCOMPARE(roll->PictureName(), QStringLiteral("ImageRollDU"));
}

void TestToolbox::helpMode_data() {
    // Rows are built before init has made a host, so an action takes the toolbox as a parameter
    // instead of capturing it. A context of 0 means that no topic may be shown.
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("context");
    QTest::newRow("count label ends it silently") << Action([](frmTrack& t) {
        mouse::Click(t.LabelWorked(), {2, 2}, Qt::LeftButton);
    }) << 0;
    QTest::newRow("help button again")
        << Action([](frmTrack& t) { t.SSCommandHelp()->click(); }) << 0;
    QTest::newRow("background click") << Action([](frmTrack& t) {
        mouse::Click(&t, {100, 15}, Qt::LeftButton);
    }) << 0;
}

void TestToolbox::helpMode() {
    QFETCH(Action, action);
    QFETCH(int, context);
    frmTrack& t = OpenLogInMemory(*host, ThreeSquares());
    t.SelectBandByName(QStringLiteral("40m")); // an empty list: nothing to select
    // Cleared after the set-up, so the last check sees only what help mode itself changes.
    LogChanged = false;
    ScriptedHelp help;
    ScriptedPopups popups; // none may open in help mode
    t.SSCommandHelp()->click();
    QVERIFY(t.HelpMode());
    for (int i = 0; i < 3; ++i)
        QVERIFY(!t.SSOptionWorked(i)->isEnabled());
    action(t);
    QVERIFY(!t.HelpMode());
    for (int i = 0; i < 3; ++i)
        QVERIFY(t.SSOptionWorked(i)->isEnabled());
    QCOMPARE(help.calls().size(), context != 0 ? 1 : 0);
    if (context != 0) {
        QCOMPARE(help.calls().front().kind, ScriptedHelp::Call::Popup);
        QCOMPARE(help.calls().front().contextId, context);
        QCOMPARE(help.calls().front().owner.data(), &t);
    }
    QVERIFY(popups.shown().isEmpty());
    QVERIFY(!LogChanged);
}

void TestToolbox::helpClickShowsTheTopicAlone_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("context");
    QTest::addColumn<bool>("focusReturns");
    // The target is an object name for findChild, the number is the help topic expected, and the
    // last column tells whether the host must get the focus back.
    QTest::newRow("band list stays shut") << "ComboBand" << "click" << 350 << false;
    QTest::newRow("band list, double click") << "ComboBand" << "double click" << 350 << false;
    QTest::newRow("band list, right button") << "ComboBand" << "right click" << 350 << false;
    QTest::newRow("band list, space") << "ComboBand" << "space" << 350 << false;
    QTest::newRow("band list, alt+down") << "ComboBand" << "alt down" << 350 << false;
    QTest::newRow("square list stays shut") << "ComboGrid" << "click" << 360 << false;
    QTest::newRow("Bands button opens no menu") << "SSCommandPopup(0)" << "click" << 410 << false;
    QTest::newRow("Grids button, double click")
        << "SSCommandPopup(1)" << "double click" << 420 << false;
    QTest::newRow("status frame") << "SSFrameGrid" << "click" << 370 << true;
    // Help mode disables the options, so a click on one counts for the frame around it and gives
    // the frame's topic, 370.
    QTest::newRow("disabled option reaches its frame")
        << "SSOptionWorked(2)" << "double click" << 370 << true;
    QTest::newRow("option caption") << "Label1(0)" << "double click" << 370 << true;
}

void TestToolbox::helpClickShowsTheTopicAlone() {
    QFETCH(QString, target);
    QFETCH(QString, gesture);
    QFETCH(int, context);
    QFETCH(bool, focusReturns);
    frmTrack& t = OpenLogInMemory(*host, ThreeSquares());
    mouse::Click(t.PictureRollButton(), {5, 5}, Qt::LeftButton); // down, to reach the lists
    // The input below goes to the native window, which has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    auto* control = t.findChild<QWidget*>(target);
    QVERIFY(control != nullptr);
    if (gesture == QLatin1String("space") || gesture == QLatin1String("alt down"))
        control->setFocus(Qt::OtherFocusReason);
    // Key events go to the focus widget, so the key rows have just focused their target. Taken
    // after that, this is the focus each row must end with.
    QWidget* const focus = t.focusWidget();
    const int band = t.ComboBand()->currentIndex();
    const int square = t.ComboGrid()->currentIndex();
    const int option = t.SelectedOption();
    const TrackLog before = CurrentTrackLog();
    LogChanged = false;
    // Rolling down has already returned the focus once, so the count restarts here.
    host->focusReturns = 0;
    ScriptedHelp help;
    ScriptedPopups popups; // none may open in help mode
    t.SSCommandHelp()->click();

    // Events are sent to the window, not to the control, so that Qt does its usual routing by
    // position, focus and enabled state.
    QWindow* window = t.windowHandle();
    const QPoint at = control->mapTo(&t, QPoint(4, 4));
    if (gesture == QLatin1String("click"))
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
    else if (gesture == QLatin1String("right click"))
        QTest::mouseClick(window, Qt::RightButton, {}, at);
    else if (gesture == QLatin1String("double click"))
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    else if (gesture == QLatin1String("space"))
        QTest::keyClick(window, Qt::Key_Space);
    else
        QTest::keyClick(window, Qt::Key_Down, Qt::AltModifier);

    // One topic per gesture: a double click brings two presses, and the second must neither show
    // another topic nor reach the control.
    QCOMPARE(help.calls().size(), 1);
    QCOMPARE(help.calls().front().kind, ScriptedHelp::Call::Popup);
    QCOMPARE(help.calls().front().contextId, context);
    QCOMPARE(help.calls().front().owner.data(), &t);
    QVERIFY(!t.HelpMode());
    QVERIFY(t.SSOptionWorked(2)->isEnabled());
    // The control did nothing: no list open, no menu, no press, no new
    // selection or status, the focus where it was.
    QVERIFY(!t.ComboBand()->view()->isVisible());
    QVERIFY(!t.ComboGrid()->view()->isVisible());
    QVERIFY(popups.shown().isEmpty());
    QVERIFY(!t.SSCommandPopup(0)->isDown() && !t.SSCommandPopup(1)->isDown());
    QCOMPARE(t.ComboBand()->currentIndex(), band);
    QCOMPARE(t.ComboGrid()->currentIndex(), square);
    QCOMPARE(t.SelectedOption(), option);
    QCOMPARE(CurrentTrackLog(), before);
    QVERIFY(!LogChanged);
    QCOMPARE(t.focusWidget(), focus);
    // Only whether the focus came back matters, since a double click may return it more than once.
    QCOMPARE(host->focusReturns > 0, focusReturns);
}

void TestToolbox::label1OutsideHelpModeOnlyReturnsFocus() {
    frmTrack& t = OpenLogInMemory(*host, ThreeSquares());
    ScriptedHelp help;
    const int option = t.SelectedOption();
    // The caption does not act as a click on its option, so the selected option stays.
    mouse::Click(t.Label1(2), {2, 2}, Qt::LeftButton);
    QCOMPARE(t.SelectedOption(), option);
    QVERIFY(help.calls().isEmpty());
    QCOMPARE(host->focusReturns, 1);
    QVERIFY(!LogChanged);
}

void TestToolbox::controlBoxMenuAndDoubleClick() {
    frmTrack& t = OpenLogInMemory(*host, ThreeSquares());
    // Checked by hand, so that hiding the toolbox has a tick to remove.
    host->items["mnuRollup"]->setChecked(true);
    ScriptedPopups popups;
    popups.QueueChoice(QStringLiteral("mpClose"));
    mouse::Click(t.PictureControlBox(), {5, 5}, Qt::LeftButton);
    QCOMPARE(popups.shown().size(), 1);
    QCOMPARE(popups.shown().front().menuName, QStringLiteral("mnuPop(0)"));
    // The menu opens at the lower left corner of the 20 pixel title row, in screen coordinates.
    QCOMPARE(popups.shown().front().globalPos, t.mapToGlobal(QPoint(0, 20)));
    QVERIFY(!t.isVisible());
    QVERIFY(!host->items["mnuRollup"]->isChecked());

    // A hidden toolbox keeps its lists.
    QCOMPARE(t.ComboGrid()->count(), 3);
    t.show();
    host->items["mnuRollup"]->setChecked(true);
    // A double click starts with a single click, which opens the menu. The queued dismissal closes
    // it without a choice, so the hiding comes from the second click.
    popups.QueueDismiss();
    mouse::DoubleClick(t.PictureControlBox(), {5, 5}, Qt::LeftButton);
    QVERIFY(!t.isVisible());
    QVERIFY(!host->items["mnuRollup"]->isChecked());
}

void TestToolbox::controlBoxPressedWhileItsMenuIsOpen_data() {
    using Opener = platform::PopupResult::Opener;
    QTest::addColumn<Opener>("press");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("second click of a double click hides") << Opener::DoubleClicked << true;
    QTest::newRow("a later press only closes the menu") << Opener::Pressed << false;
}

void TestToolbox::controlBoxPressedWhileItsMenuIsOpen() {
    // The open menu takes the second press; the toolbox learns of it from
    // the popup.
    QFETCH(platform::PopupResult::Opener, press);
    QFETCH(bool, hidden);
    frmTrack& t = OpenLogInMemory(*host, ThreeSquares());
    host->items["mnuRollup"]->setChecked(true);
    ScriptedPopups popups;
    popups.QueueOpenerPress(press);
    mouse::Click(t.PictureControlBox(), {5, 5}, Qt::LeftButton);
    QCOMPARE(popups.shown().size(), 1);
    QCOMPARE(popups.shown().front().openerName, QStringLiteral("PictureControlBox"));
    // Visibility and the menu tick move together: a double click clears both, a plain press keeps
    // both.
    QCOMPARE(t.isVisible(), !hidden);
    QCOMPARE(host->items["mnuRollup"]->isChecked(), !hidden);
}

void TestToolbox::bandsButtonPopsBandMenuAtButton() {
    frmTrack& t = OpenLogInMemory(*host, ThreeSquares());
    ScriptedPopups popups;
    popups.QueueChoice(QStringLiteral("mnuCancel1"));
    t.SSCommandPopup(0)->click();
    QCOMPARE(popups.shown().size(), 1);
    QCOMPARE(popups.shown().front().menuName, QStringLiteral("mnuPop(1)"));
    // Unlike the control box menu, this one opens over the button's own top left corner.
    QCOMPARE(popups.shown().front().globalPos, t.SSCommandPopup(0)->mapToGlobal(QPoint(0, 0)));
    QVERIFY(!LogChanged);
}

void TestToolbox::align() {
    frmTrack& t = Toolbox(*host);
    const QPoint before(333, 222);
    t.move(before);
    AlignToolbox(); // no map window: stays
    QCOMPARE(t.pos(), before);

    FakeMapHost maps;
    maps.frame.show();
    auto* us = new frmUSGrid(maps);
    us->SubWindow()->showMaximized();
    host->mdi = maps.mdi;
    // The alignment depends on a current map window, so its presence is checked before the call.
    QVERIFY(maps.mdi->currentSubWindow() != nullptr);
    AlignToolbox();
    // The maximized map fills the viewport, so the target is the viewport's screen origin plus the
    // offset of Picture1 inside the map form.
    const QPoint expected =
        maps.mdi->viewport()->mapToGlobal(QPoint(0, 0)) + us->Picture1()->mapTo(us, QPoint(0, 0));
    QCOMPARE(t.pos(), expected);
    // maps is local and goes before cleanup drops the host, so the toolbox is destroyed while the
    // map window still exists.
    DestroyToolbox();
}

void TestToolbox::dragByTitleBar() {
    frmTrack& t = Toolbox(*host);
    t.move(100, 100);
    t.show();
    QLabel* bar = t.LabelMenuBar();

    // The right button moves nothing but gives the focus back.
    mouse::Press(bar, {10, 5}, Qt::RightButton);
    // A move event has no button of its own, so the first argument is NoButton and the held button
    // is passed separately.
    mouse::Send(bar, QEvent::MouseMove, {40, 25}, Qt::NoButton, Qt::RightButton);
    mouse::Release(bar, {40, 25}, Qt::RightButton);
    QCOMPARE(t.pos(), QPoint(100, 100));
    QCOMPARE(host->focusReturns, 1);

    mouse::Press(bar, {10, 5}, Qt::LeftButton);
    QVERIFY(bar->property("activeTitle").toBool());
    mouse::Send(bar, QEvent::MouseMove, {40, 25}, Qt::NoButton, Qt::LeftButton);
    mouse::Release(bar, {40, 25}, Qt::LeftButton);
    // The pointer went from (10, 5) to (40, 25), so the window moves by (30, 20) from (100, 100).
    QCOMPARE(t.pos(), QPoint(130, 120));
    QVERIFY(!bar->property("activeTitle").toBool());
    // Each release gives the focus back once, whichever button was used.
    QCOMPARE(host->focusReturns, 2);
}

// Supplies main with the application object that widgets need. The moc include after it is
// required because a Q_OBJECT class is defined in this source file, and it must follow the class.
QTEST_MAIN(TestToolbox)
#include "tst_toolbox.moc"
