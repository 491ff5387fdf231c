/*
 * Checks the About box and the CenterControl helper it is laid out with. CenterControl is tried on
 * plain structs with exact fractions and on real widgets in whole pixels; the box is then built,
 * compared with fixed positions and texts, and driven by simulated keys and mouse clicks. The
 * override cursor is state shared by the whole application, so several tests check that the box
 * leaves none behind.
 */
#include "appstate/appstate.h"
#include "formservices/centercontrol.h"
#include "formservices/frmimage.h"
#include "mainwindow/frmabout.h"

#include "platform/picturebutton.h"
#include "platform/testing/scripteddialogs.h"

#include <QLabel>
#include <QSysInfo>
#include <QtTest>

class AboutTest : public QObject {
    Q_OBJECT
private slots:
    void centerControlUsesLeftWidthAndScaleWidth_data();
    void centerControlUsesLeftWidthAndScaleWidth();
    void centerControlOnWidgetsKeepsTheTop();
    void boxHasItsCaptionLabelsAndSizes();
    void versionNamesTheRunningSystem();
    void closingKeysClose_data();
    void closingKeysClose();
    void otherKeysDoNothing();
    void okShowsPressedPictureAndClosesOnClick();
    void loadingRestoresThePointer();

private:
    // Handed to each box. It belongs to the test object and the boxes are locals, so it outlives
    // them.
    frmImage m_store;
    platform::testing::ScriptedDialogs m_dialogs;
};

namespace {

// CenterControl also accepts types that are not widgets. Doubles keep half units that a widget's
// integer geometry can't hold.
struct TwipsControl {
    double left = 0;
    double top = 0;
    double width = 0;
    double Width() const { return width; }
    void SetLeft(double x) { left = x; }
};

struct TwipsContainer {
    double scaleWidth = 0;
    double ScaleWidth() const { return scaleWidth; }
};

} // namespace

void AboutTest::centerControlUsesLeftWidthAndScaleWidth_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("scaleWidth");
    QTest::addColumn<double>("left");
    // Left is half the spare width: (4800 - 960) / 2 = 1920, (4800 - 961) / 2 = 1919.5 and (300 -
    // 500) / 2 = -100. A negative result is kept, not raised to 0.
    QTest::newRow("960 in 4800 gives 1920") << 960.0 << 4800.0 << 1920.0;
    QTest::newRow("odd difference is not truncated") << 961.0 << 4800.0 << 1919.5;
    QTest::newRow("wider than the container goes left of it") << 500.0 << 300.0 << -100.0;
}

void AboutTest::centerControlUsesLeftWidthAndScaleWidth() {
    QFETCH(double, width);
    QFETCH(double, scaleWidth);
    QFETCH(double, left);
    // Starts at left 7, which no row expects, so a control that was not moved fails.
    TwipsControl ctl{7, 1590, width};
    CenterControl(ctl, TwipsContainer{scaleWidth});
    QCOMPARE(ctl.left, left);
    QCOMPARE(ctl.top, 1590.0);
}

void AboutTest::centerControlOnWidgetsKeepsTheTop() {
    QWidget container;
    container.resize(320, 200);
    QWidget ctl(&container);
    ctl.setGeometry(3, 106, 64, 40);
    CenterControl(ctl, container);
    // (320 - 64) / 2 = 128. The top and the size stay as they were set.
    QCOMPARE(ctl.geometry(), QRect(128, 106, 64, 40));
}

void AboutTest::boxHasItsCaptionLabelsAndSizes() {
    frmAbout box(m_store);
    QCOMPARE(box.windowTitle(), QString("About Tessarine"));
    // Twips divided by 15 give pixels at 96 dots per inch, here 328 by 158.
    QCOMPARE(box.size(), QSize(4920 / 15, 2370 / 15));
    QVERIFY(!box.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!box.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    QCOMPARE(box.font().family(), QString("Arial"));
    QVERIFY(box.font().bold());

    QCOMPARE(box.Label1(0)->text(), QString("Tessarine"));
    QCOMPARE(box.Label1(0)->pos(), QPoint(19, 4));
    QCOMPARE(box.Label1(0)->font().pointSizeF(), 18.0);
    QVERIFY(box.Label1(0)->font().bold());
    QCOMPARE(box.Label1(1)->text(), frmAbout::VersionText());
    QCOMPARE(box.Label1(1)->pos(), QPoint(19, 37));
    QCOMPARE(box.Label1(1)->font().pointSizeF(), 9.75);
    QVERIFY(box.Label1(1)->font().bold());

    QCOMPARE(box.ImageLogo()->geometry(), QRect(270, 16, 36, 36));
    QCOMPARE(box.ImageLogo()->frameShape(), QFrame::Box);
    QVERIFY(!box.ImageLogo()->pixmap().isNull());

    // The line follows the box's width, so it spans the box from edge to edge.
    QCOMPARE(box.Line1()->geometry(), QRect(0, 92, box.width(), 2));

    // 960 x 600 twips, centred: (328 - 64) / 2.
    QCOMPARE(box.ImageOK()->geometry(), QRect(132, 106, 64, 40));
    QVERIFY(box.ImageOK()->HasBorder());
    QCOMPARE(box.ImageOK()->PictureName(), QString("ImageOKUp"));
}

void AboutTest::versionNamesTheRunningSystem() {
    const QString text = frmAbout::VersionText();
    QVERIFY(!text.contains("32-bit Windows"));
    // The prefix holds on each platform; the full text is compared on Linux alone.
    QVERIFY(text.startsWith("Version 1.2"));
#ifdef Q_OS_LINUX
    QCOMPARE(text, QString("Version 1.2 for Linux"));
#endif
}

void AboutTest::closingKeysClose_data() {
    QTest::addColumn<int>("key");
    // Qt has separate codes for the main Enter key and the one on the keypad, so a handler has to
    // accept both.
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void AboutTest::closingKeysClose() {
    QFETCH(int, key);
    frmAbout box(m_store);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::keyClick(&box, static_cast<Qt::Key>(key));
    QVERIFY(!box.isVisible());
    // Esc must give Accepted as well. QDialog by itself rejects on Esc, so the box has to handle
    // that key before the base class does.
    QCOMPARE(box.result(), int(QDialog::Accepted));
    QVERIFY(!QGuiApplication::overrideCursor());
}

void AboutTest::otherKeysDoNothing() {
    frmAbout box(m_store);
    box.show();
    // Space and Tab could press a focused button or move the focus, and Alt+O could act as a
    // shortcut for OK. None of them may close the box.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_A, Qt::Key_Tab, Qt::Key_F1, Qt::Key_Backspace})
        QTest::keyClick(&box, key);
    QTest::keyClick(&box, Qt::Key_O, Qt::AltModifier);
    QVERIFY(box.isVisible());
}

void AboutTest::okShowsPressedPictureAndClosesOnClick() {
    frmAbout box(m_store);
    box.show();
    // Pressing and releasing are sent separately because the pressed picture shows only between
    // them, and the box must close on the release.
    QTest::mousePress(box.ImageOK(), Qt::LeftButton);
    QCOMPARE(box.ImageOK()->PictureName(), QString("ImageOKDwn"));
    QVERIFY(box.isVisible());
    QTest::mouseRelease(box.ImageOK(), Qt::LeftButton);
    // Closing hides the box but doesn't destroy it, as it is a local, so its picture can still be
    // read.
    QCOMPARE(box.ImageOK()->PictureName(), QString("ImageOKUp"));
    QVERIFY(!box.isVisible());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void AboutTest::loadingRestoresThePointer() {
    // The wait cursor is set by the caller, and building the box has to remove it even though the
    // box is not shown.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    frmAbout box(m_store);
    QVERIFY(!QGuiApplication::overrideCursor());
}

// Real widgets need a QApplication, so this is the full main and not the one without a GUI.
QTEST_MAIN(AboutTest)
#include "tst_about.moc"
