#include "../mainwindow/nomapshost.h"

#include "appstate/appstate.h"
#include "formservices/frmimage.h"
#include "mainwindow/frmgrids.h"
#include "mainwindow/frmpalette.h"
#include "mainwindow/frmprefs.h"

#include "logdata/logstate.h"
#include "platform/msgbox.h"
#include "platform/settingsstore.h"
#include "platform/windowmanager.h"
#include "platform/testing/scripteddialogs.h"
#include "platform/testing/tempsettings.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>

#include <cstdlib>

using platform::testing::ScriptedDialogs;
using platform::testing::TempSettings;

namespace {

// The stored normal-state frame, in pixels.
QRect StoredFrame(const TempSettings& store) {
    const auto px = [&](const char* key, int twipsPerPixel) {
        return store.get("Main", QLatin1String(key)).toInt() / twipsPerPixel;
    };
    return {px("Left", TwipsPerPixelX), px("Top", TwipsPerPixelY), px("Width", TwipsPerPixelX),
            px("Height", TwipsPerPixelY)};
}

void Exit(frmGrids& frame) {
    ScriptedDialogs dialogs;
    dialogs.QueueAnswer(platform::MsgResult::Yes);
    QVERIFY(frame.close());
    QVERIFY(frame.Ended());
}

// Pixels of `image` within a few steps of `color` in every channel.
int CountNear(const QImage& image, QColor color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) <= 12 &&
                std::abs(c.green() - color.green()) <= 12 &&
                std::abs(c.blue() - color.blue()) <= 12)
                ++count;
        }
    return count;
}

QImage GrabScreen(const QWidget* w) {
    const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .toImage();
}

// Whether a widget of the splash was painted while the splash was on screen.
class SplashPaintWatch : public QObject {
public:
    bool painted = false;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const QWidget* window = static_cast<QWidget*>(watched)->window();
            const QWindow* handle = window->windowHandle();
            if (window->objectName() == QLatin1String("frmSplash") && handle != nullptr &&
                handle->isExposed())
                painted = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// What only a window manager shows: frames, and what covers what on screen.
class DesktopFrameTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void normalGeometrySurvivesRestarts();
    void firstStartRestoresToTheTopLeftCorner();
    void openPaletteCoversTheRowLabels();
    void splashIsPaintedWhileTheProgramComesUp();
    void ownedWindowStaysInFrontOfItsOwner_data();
    void ownedWindowStaysInFrontOfItsOwner();
};

void DesktopFrameTest::init() {
    LogChanged = false;
    LogUntitled = false;
}

void DesktopFrameTest::normalGeometrySurvivesRestarts() {
    TempSettings store;
    const QStringList keys{"Top", "Left", "Height", "Width"};
    const QStringList stored{"900", "600", "6000", "9000"};
    for (int k = 0; k < keys.size(); ++k)
        platform::SaveSetting("Main", keys[k], stored[k]);
    platform::SaveSetting("Main", "State", "0");
    for (int start = 1; start <= 3; ++start) {
        frmGrids frame;
        QVERIFY(frame.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QTRY_COMPARE(frame.frameGeometry(), StoredFrame(store));
        // It stays there once the window manager has framed it.
        QTest::qWait(100);
        QCOMPARE(frame.frameGeometry(), StoredFrame(store));
        Exit(frame);
        for (int k = 0; k < keys.size(); ++k)
            QCOMPARE(store.get("Main", keys[k]), stored[k]);
    }
}

void DesktopFrameTest::firstStartRestoresToTheTopLeftCorner() {
    TempSettings store;
    frmGrids frame;
    QVERIFY(frame.Load());
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QCOMPARE(frame.WindowStateNumber(), int16_t(2));
    frame.SetWindowStateNumber(0);
    const QPoint corner = frame.screen()->availableGeometry().topLeft();
    const QRect normal(corner, QSize(9600 / TwipsPerPixelX, 6165 / TwipsPerPixelY));
    QTRY_COMPARE(frame.frameGeometry(), normal);
    QTest::qWait(100);
    QCOMPARE(frame.frameGeometry(), normal);
    // The title bar is on the screen.
    QVERIFY(frame.geometry().top() > frame.frameGeometry().top());
    Exit(frame);
    QCOMPARE(StoredFrame(store), normal);
}

void DesktopFrameTest::openPaletteCoversTheRowLabels() {
    TempSettings store;
    frmImage images;
    NoMapsHost host;
    frmPrefs prefs(images, host);
    // A label colour that nothing else on the page uses.
    const QColor ink(0x1E, 0xC8, 0x5A);
    QFrame* rows = prefs.Frame3D3();
    for (QLabel* label : rows->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, ink);
        label->setPalette(p);
    }
    prefs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&prefs));
    prefs.SSTab1()->setCurrentIndex(1);
    ColorPalette* palette = prefs.SSFrame1();
    // Closed, the labels are there to be seen where the palette opens.
    QTRY_VERIFY(CountNear(GrabScreen(palette->parentWidget()).copy(palette->geometry()), ink) > 0);

    QTest::mouseClick(prefs.Command1(0), Qt::LeftButton);
    QVERIFY(palette->isVisible());
    QTRY_COMPARE(CountNear(GrabScreen(palette), ink), 0);
}

void DesktopFrameTest::splashIsPaintedWhileTheProgramComesUp() {
    // A shown window is painted only once the window manager has mapped it:
    // without waiting for that, the splash would go again unseen.
    TempSettings store;
    SplashPaintWatch watch;
    qApp->installEventFilter(&watch);
    frmGrids frame;
    const bool loaded = frame.Load();
    qApp->removeEventFilter(&watch);
    QVERIFY(loaded);
    QVERIFY(watch.painted);
    Exit(frame);
}

void DesktopFrameTest::ownedWindowStaysInFrontOfItsOwner_data() {
    QTest::addColumn<bool>("shownFirst");
    QTest::newRow("owned before it is shown") << false;
    QTest::newRow("owned once it is on screen") << true;
}

void DesktopFrameTest::ownedWindowStaysInFrontOfItsOwner() {
    // The toolbox is given its owner before it is shown, the splash once it
    // is on screen. (This window manager takes the hint only towards a window
    // it already manages, so the owner is shown first.)
    QFETCH(bool, shownFirst);
    const auto solid = [](QWidget* w, QColor color, QRect geometry) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, color);
        w->setPalette(p);
        w->setAutoFillBackground(true);
        w->setGeometry(geometry);
    };
    const QColor red(0xd0, 0x20, 0x20);
    auto* owner = new QWidget;
    solid(owner, QColor(0x20, 0x40, 0xd0), QRect(120, 120, 360, 300));
    owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner));
    QPointer<QWidget> owned = new QWidget(nullptr, Qt::Tool);
    solid(owned, red, QRect(200, 200, 120, 100));
    if (shownFirst) {
        owned->show();
        QVERIFY(QTest::qWaitForWindowExposed(owned));
    }
    platform::SetOwnerWindow(owned, owner);
    owned->show();
    QVERIFY(QTest::qWaitForWindowExposed(owned));
    // A click on the owner raises it, as for a user.
    const QPoint click = owner->mapToGlobal(QPoint(20, 20));
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("mousemove"), QString::number(click.x()),
                                QString::number(click.y()), QStringLiteral("click"),
                                QStringLiteral("1")}),
             0);
    QTRY_VERIFY(owner->isActiveWindow());
    QTest::qWait(100);
    const int area = owned->width() * owned->height();
    QVERIFY(CountNear(GrabScreen(owned), red) > area * 9 / 10);
    delete owner;
    QVERIFY(owned.isNull());
}

QTEST_MAIN(DesktopFrameTest)
#include "tst_desktop_frame.moc"
