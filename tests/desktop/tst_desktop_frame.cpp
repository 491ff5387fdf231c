#include "../mainwindow/nomapshost.h"
#include "screengrab.h"

#include "appstate/appstate.h"
#include "formservices/frmimage.h"
#include "mainwindow/frmgrids.h"
#include "mainwindow/frmpalette.h"
#include "mainwindow/frmprefs.h"
#include "maps/frmusgrid.h"
#include "maps/frmworldgrid.h"

#include "logdata/logstate.h"
#include "platform/msgbox.h"
#include "platform/settingsstore.h"
#include "platform/testing/scripteddialogs.h"
#include "platform/testing/tempsettings.h"
#include "platform/windowmanager.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyleOption>
#include <QTabWidget>
#include <QWindow>
#include <QtTest>

#include <cstdlib>

using platform::testing::ScriptedDialogs;
using platform::testing::TempSettings;

namespace {

// The stored normal-state frame, in pixels.
QRect StoredFrame(const TempSettings& store) {
    // The store holds twips: at 15 twips per pixel, a stored 9000 is 600 pixels.
    const auto px = [&](const char* key, int twipsPerPixel) {
        return store.get("Main", QLatin1String(key)).toInt() / twipsPerPixel;
    };
    return {px("Left", TwipsPerPixelX), px("Top", TwipsPerPixelY), px("Width", TwipsPerPixelX),
            px("Height", TwipsPerPixelY)};
}

const QStringList FrameKeys{"Top", "Left", "Height", "Width"};
const QStringList FrameTexts{"900", "600", "6000", "9000"};

// A normal-state frame stored by an earlier close in `state`.
void StoreFrame(const char* state) {
    for (int k = 0; k < FrameKeys.size(); ++k)
        platform::SaveSetting("Main", FrameKeys[k], FrameTexts[k]);
    platform::SaveSetting("Main", "State", QLatin1String(state));
}

QStringList StoredTexts(const TempSettings& store) {
    QStringList texts;
    for (const QString& key : FrameKeys)
        texts << store.get("Main", key);
    return texts;
}

// The answer is queued before close(), because the question comes up during that call.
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
            // With a green of 200, values from 188 to 212 count. All three channels must be within
            // reach.
            if (std::abs(c.red() - color.red()) <= 12 &&
                std::abs(c.green() - color.green()) <= 12 &&
                std::abs(c.blue() - color.blue()) <= 12)
                ++count;
        }
    return count;
}

// "Normal" or "Iconic", as the window manager has set the window's WM_STATE.
QString WindowManagerState(const QString& windowId) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), windowId, QStringLiteral("WM_STATE")});
    xprop.waitForFinished();
    const QString out = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    const QString marker = QStringLiteral("window state: ");
    const qsizetype at = out.indexOf(marker);
    return at < 0 ? QString()
                  : out.mid(at + marker.size()).section(QLatin1Char('\n'), 0, 0).trimmed();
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
    void normalGeometrySurvivesRestarts_data();
    void normalGeometrySurvivesRestarts();
    void firstStartRestoresToTheTopLeftCorner();
    void minimisedCloseStartsMinimised();
    void restoredMapWindowKeepsAUsableSize_data();
    void restoredMapWindowKeepsAUsableSize();
    void openPaletteCoversTheRowLabels();
    void splashIsPaintedWhileTheProgramComesUp();
    void ownedWindowStaysInFrontOfItsOwner_data();
    void ownedWindowStaysInFrontOfItsOwner();
};

void DesktopFrameTest::init() {
    // Both flags are global and would otherwise carry over from the test before.
    LogChanged = false;
    LogUntitled = false;
}

void DesktopFrameTest::normalGeometrySurvivesRestarts_data() {
    QTest::addColumn<bool>("placedFirst");
    QTest::newRow("framed, then placed") << false;
    // A busy window manager may let a window's place through before it frames
    // the window; Qt then reads no frame, and reads it again only at a move.
    QTest::newRow("placed, then framed") << true;
}

void DesktopFrameTest::normalGeometrySurvivesRestarts() {
    QFETCH(bool, placedFirst);
    TempSettings store;
    StoreFrame("0");
    QMargins seen;
    for (int start = 1; start <= 3; ++start) {
        frmGrids frame;
        if (placedFirst && !seen.isNull()) {
            // Where the start places the window, inside the frame seen last.
            const QRect inner = StoredFrame(store).marginsRemoved(seen);
            frame.winId();
            frame.windowHandle()->setGeometry(inner);
            QTRY_COMPARE(frame.geometry(), inner);
        }
        QVERIFY(frame.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QTRY_COMPARE(ScreenFrame(frame), StoredFrame(store));
        // It stays there once the window manager has framed it.
        QTest::qWait(100);
        QCOMPARE(ScreenFrame(frame), StoredFrame(store));
        seen = platform::FrameMargins(&frame);
        Exit(frame);
        QCOMPARE(StoredTexts(store), FrameTexts);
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
    QTRY_COMPARE(ScreenFrame(frame), normal);
    QTest::qWait(100);
    QCOMPARE(ScreenFrame(frame), normal);
    // The title bar is on the screen.
    QVERIFY(frame.geometry().top() > ScreenFrame(frame).top());
    Exit(frame);
    QCOMPARE(StoredFrame(store), normal);
}

void DesktopFrameTest::minimisedCloseStartsMinimised() {
    TempSettings store;
    StoreFrame("1");
    frmGrids frame;
    QVERIFY(frame.Load());
    const QString id = QString::number(frame.winId());
    // The window manager's word, not Qt's: WM_STATE is Iconic, and stays so.
    QTRY_COMPARE(WindowManagerState(id), QStringLiteral("Iconic"));
    QTest::qWait(300);
    QCOMPARE(WindowManagerState(id), QStringLiteral("Iconic"));
    QCOMPARE(frame.WindowStateNumber(), int16_t(1));

    // Restored as from a task bar, it takes the stored place and size.
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), id}),
             0);
    QTRY_COMPARE(WindowManagerState(id), QStringLiteral("Normal"));
    QTRY_COMPARE(frame.WindowStateNumber(), int16_t(0));
    QTRY_COMPARE(ScreenFrame(frame), StoredFrame(store));
    QTest::qWait(100);
    QCOMPARE(ScreenFrame(frame), StoredFrame(store));
    Exit(frame);
    QCOMPARE(StoredTexts(store), FrameTexts);
    QCOMPARE(store.get("Main", "State"), QStringLiteral("0"));
}

void DesktopFrameTest::restoredMapWindowKeepsAUsableSize_data() {
    QTest::addColumn<bool>("world");
    // The inner size that shows the whole map box, in twips: the box plus the
    // layout's margins.
    QTest::addColumn<QSize>("designTwips");
    // A frame in its normal state at the first start's size, too small for it.
    QTest::addColumn<bool>("smallFrame");
    const QSize us(747 * 15 + 625, 411 * 15 + 1185);
    const QSize world(521 * 15 + 625, 381 * 15 + 1185);
    QTest::newRow("North America") << false << us << false;
    QTest::newRow("World") << true << world << false;
    QTest::newRow("North America, small frame") << false << us << true;
    QTest::newRow("World, small frame") << true << world << true;
}

void DesktopFrameTest::restoredMapWindowKeepsAUsableSize() {
    QFETCH(bool, world);
    QFETCH(QSize, designTwips);
    QFETCH(bool, smallFrame);
    TempSettings store; // the first start: the maps maximised
    if (smallFrame)
        platform::SaveSetting("Main", "State", "0");
    frmGrids frame;
    QVERIFY(frame.Load());
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    if (world)
        frame.ShowWorldMap();
    MapWindow* map = world ? static_cast<MapWindow*>(frame.WorldGrid()) : frame.USGrid();
    QMdiSubWindow* sub = map->SubWindow();
    QTRY_VERIFY(sub->isMaximized());

    // The restore button in the menu bar's corner, pressed as a user would.
    QWidget* controls = frame.menuBar()->cornerWidget(Qt::TopRightCorner);
    QVERIFY(controls != nullptr);
    QTRY_VERIFY(controls->isVisible());
    QStyleOptionComplex option;
    option.initFrom(controls);
    option.subControls = QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    const QRect button = controls->style()->subControlRect(QStyle::CC_MdiControls, &option,
                                                           QStyle::SC_MdiNormalButton, controls);
    QTest::mouseClick(controls, Qt::LeftButton, {}, button.center());
    QTRY_VERIFY(!sub->isMaximized());

    const QSize design(designTwips.width() / TwipsPerPixelX, designTwips.height() / TwipsPerPixelY);
    const QSize area = frame.MdiArea()->viewport()->size();
    const QSize inner = design.boundedTo(area - (sub->size() - map->size()));
    QTRY_VERIFY(map->width() >= inner.width() && map->height() >= inner.height());
    QVERIFY(QRect(QPoint(0, 0), area).contains(sub->geometry()));

    // The user's size is kept through maximising and restoring again.
    const QSize given = sub->size() - QSize(40, 30);
    sub->resize(given);
    sub->showMaximized();
    QTRY_VERIFY(sub->isMaximized());
    sub->showNormal();
    QTRY_COMPARE(sub->size(), given);
    Exit(frame);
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
    QTRY_VERIFY(CountNear(GrabScreen(*palette->parentWidget()).copy(palette->geometry()), ink) > 0);

    QTest::mouseClick(prefs.Command1(0), Qt::LeftButton);
    QVERIFY(palette->isVisible());
    QTRY_COMPARE(CountNear(GrabScreen(*palette), ink), 0);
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
    QVERIFY(CountNear(GrabScreen(*owned), red) > area * 9 / 10);
    delete owner;
    QVERIFY(owned.isNull());
}

QTEST_MAIN(DesktopFrameTest)
#include "tst_desktop_frame.moc"
