#include "../mainwindow/nomapshost.h"
#include "../tracklog/fakeloghost.h"
#include "screengrab.h"

#include "../maps/fakemaphost.h"

#include "appstate/preferences.h"
#include "engine/entryvalidation.h"
#include "formservices/frmimage.h"
#include "mainwindow/frmprefs.h"
#include "platform/helpviewer.h"
#include "platform/helpwindow.h"
#include "platform/maskedit.h"
#include "platform/picturebutton.h"
#include "platform/testing/scripteddialogs.h"
#include "platform/testing/tempsettings.h"
#include "tracklog/toolboxcombo.h"

#include <QAbstractItemView>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// A click of the real pointer through the X server, so that the popups'
// grabs act as they do for a user.
void XClick(QPoint global) {
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("mousemove"), QString::number(global.x()),
                                QString::number(global.y()), QStringLiteral("click"),
                                QStringLiteral("1")}),
             0);
}

// The share of the pixels in which the two images differ.
double Differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qsizetype count = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            count += x.pixel(col, row) != y.pixel(col, row);
    return double(count) / (double(x.width()) * x.height());
}

} // namespace

// Help mode of the toolbox on a real X server with openbox.
class DesktopHelpModeTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void bandListShowsItsHelpAloneAndUncovered();
    void entryUnderWayIsNotCheckedForTheHelpPopup();

private:
    std::unique_ptr<FakeLogHost> host;
};

void DesktopHelpModeTest::init() {
    ResetLogState();
    HelpFilePath = QStringLiteral(TESS_HELP_FILE);
    host = std::make_unique<FakeLogHost>();
}

void DesktopHelpModeTest::cleanup() {
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    host.reset();
    ResetLogState();
}

void DesktopHelpModeTest::bandListShowsItsHelpAloneAndUncovered() {
    frmTrack& t = OpenLogInMemory(
        *host, MakeTrackLog({"20m", "40m"}, {MakeEntry("FN42", {1, 0}), MakeEntry("FN43", {2, 1})}));
    t.move(300, 300);
    mouse::Click(t.PictureRollButton(), {5, 5}, Qt::LeftButton); // down, to show the lists
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    QTRY_COMPARE(t.pos(), QPoint(300, 300));
    auto* viewer = dynamic_cast<platform::QtHelpService*>(&platform::CurrentHelpService());
    QVERIFY(viewer != nullptr);
    const int band = t.ComboBand()->currentIndex();

    t.SSCommandHelp()->click();
    QVERIFY(t.HelpMode());
    XClick(t.ComboBand()->mapToGlobal(t.ComboBand()->rect().center()));

    QTRY_VERIFY(viewer->Popup() != nullptr && viewer->Popup()->isVisible());
    platform::HelpPopup* popup = viewer->Popup();
    QVERIFY(!t.HelpMode());
    // The popup alone: the list was never opened.
    QVERIFY(!t.ComboBand()->view()->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), popup);
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    // The screen shows the popup as it draws itself.
    QTRY_VERIFY2(Differing(GrabScreen(*popup), popup->grab().toImage()) < 0.01,
                 "something covers the help popup");
    QCOMPARE(t.ComboBand()->currentIndex(), band);
    QVERIFY(!LogChanged);
}

void DesktopHelpModeTest::entryUnderWayIsNotCheckedForTheHelpPopup() {
    platform::testing::TempSettings settings;
    platform::testing::ScriptedDialogs dialogs;
    frmImage images;
    NoMapsHost prefsHost;
    frmPrefs prefs(images, prefsHost);
    prefs.show();
    QVERIFY(QTest::qWaitForWindowActive(&prefs));
    auto* viewer = dynamic_cast<platform::QtHelpService*>(&platform::CurrentHelpService());
    QVERIFY(viewer != nullptr);
    // Half a locator typed: leaving the box would refuse it with a message.
    platform::MaskEdBox* grid = prefs.TextGrid(1);
    grid->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), grid);
    grid->SetText(QStringLiteral("FN"));

    prefs.SSCommandHelp(0)->click();
    QVERIFY(prefs.HelpMode());
    XClick(prefs.TextPosition(0)->mapToGlobal(QPoint(6, 6)));
    QTRY_VERIFY(viewer->Popup() != nullptr && viewer->Popup()->isVisible());
    QVERIFY(!prefs.HelpMode());
    // The popup takes the keyboard over the dialog; the entry stays under way.
    QCOMPARE(dialogs.shown().size(), 0);
    QVERIFY(FieldEditPending);
    QCOMPARE(grid->Text(), QStringLiteral("FN____"));

    viewer->Popup()->close();
    QTRY_COMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(dialogs.shown().size(), 0);
    QVERIFY(FieldEditPending);
    prefs.hide();
    dialogs.clear();
    FieldEditPending = false;
}

QTEST_MAIN(DesktopHelpModeTest)
#include "tst_desktop_helpmode.moc"
