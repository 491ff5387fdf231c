#include "../mainwindow/nomapshost.h"
#include "../platform/modalbox.h"
#include "../tracklog/fakeloghost.h"
#include "screengrab.h"

#include "mainwindow/frmabout.h"
#include "mainwindow/frmprefs.h"
#include "maps/frmlocation.h"
#include "platform/picturebutton.h"
#include "platform/qtdialogs.h"
#include "platform/testing/recordingprinter.h"
#include "platform/testing/tempsettings.h"
#include "printing/frmprintlog.h"

#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Motif hint bits, as window managers read them.
constexpr unsigned MwmHintsFunctions = 1;
constexpr unsigned MwmHintsDecorations = 2;
constexpr unsigned MwmFuncAll = 1;
constexpr unsigned MwmFuncMinimize = 8;
constexpr unsigned MwmFuncMaximize = 16;
constexpr unsigned MwmDecorAll = 1;
constexpr unsigned MwmDecorMinimize = 32;
constexpr unsigned MwmDecorMaximize = 64;

QString XProp(const QWidget& window, const char* property) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window.winId()), QLatin1String(property)});
    xprop.waitForFinished(5000);
    return QString::fromLocal8Bit(xprop.readAllStandardOutput());
}

QList<unsigned> XPropNumbers(const QWidget& window, const char* property) {
    const QString text = XProp(window, property);
    QList<unsigned> numbers;
    const int eq = text.indexOf(QLatin1Char('='));
    if (eq < 0)
        return numbers;
    for (const QString& part : text.mid(eq + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        numbers << part.trimmed().toUInt(nullptr, 0);
    return numbers;
}

// Where the X server has the window now; Qt learns of a move by the window
// manager only when the move ends.
QPoint XPosition(const QWidget& window) {
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"),
                   {QStringLiteral("-id"), QString::number(window.winId())});
    xwininfo.waitForFinished(5000);
    const QString text = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
    const QRegularExpression x(QStringLiteral("Absolute upper-left X:\\s*(-?\\d+)"));
    const QRegularExpression y(QStringLiteral("Absolute upper-left Y:\\s*(-?\\d+)"));
    return {x.match(text).captured(1).toInt(), y.match(text).captured(1).toInt()};
}

// The window manager has taken the window in once it has said what it allows.
bool ManagedByWindowManager(const QWidget& window) {
    return QTest::qWaitFor(
        [&] { return XProp(window, "_NET_WM_ALLOWED_ACTIONS").contains("_NET_WM_ACTION_MOVE"); },
        5000);
}

// Real pointer input through the X server, so that the grabs of popups and
// window moves act as they do for a user. Runs while the test's event loop
// turns; the caller waits for what it should bring about.
class XPointer {
public:
    ~XPointer() {
        m_run.waitForFinished(5000);
        // Never leave a button held for the next test.
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("mouseup"), QStringLiteral("1")});
    }
    void Run(const QString& script) {
        m_run.start(QStringLiteral("xdotool"), script.split(QLatin1Char(' ')));
        QVERIFY2(m_run.waitForStarted(5000), "xdotool is needed (scripts/setup.sh installs it)");
    }
    // Waits in a real event loop, as the program does: it sleeps in the
    // dispatcher, which is where requests to the X server go out.
    bool Done() {
        if (m_run.state() == QProcess::NotRunning)
            return true;
        QEventLoop loop;
        QObject::connect(&m_run, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        return m_run.state() == QProcess::NotRunning;
    }

private:
    QProcess m_run;
};

int CountOf(const QImage& image, QColor color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == color;
    return count;
}

// Draws the widget's texts and outlines in `ink`.
void Ink(QWidget& w, QColor ink) {
    QPalette p = w.palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        p.setColor(role, ink);
    w.setPalette(p);
}

QString At(const QPoint& global) {
    return QStringLiteral("%1 %2").arg(global.x()).arg(global.y());
}

// A popup menu left open would hold the test in its loop.
void CloseAnyPopupLater() {
    QTimer::singleShot(8000, qApp, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
}

// Opens a window the way the program does and hands it to the check while it
// is up.
using Check = std::function<void(QWidget&)>;
using Open = std::function<void(const Check&)>;

template <class Dialog> void ShowDialog(Dialog& dialog, const Check& check) {
    dialog.show();
    check(dialog);
    dialog.hide();
}

} // namespace

Q_DECLARE_METATYPE(Open)

// The toolbox, dialogs and boxes on a real X server with openbox.
class DesktopDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void controlBoxSecondClickWhileItsMenuIsOpen_data();
    void controlBoxSecondClickWhileItsMenuIsOpen();
    void titleKeepsActiveColoursUntilTheDragEnds();
    void fixedWindowsOfferNoMaximiseOrMinimise_data();
    void fixedWindowsOfferNoMaximiseOrMinimise();
    void boxIsAsWideAsItsTitle_data();
    void boxIsAsWideAsItsTitle();
    void positionsPictureAndOriginCaptionShowWhole();
    void captionsShowWholeInWiderFaces_data();
    void captionsShowWholeInWiderFaces();

private:
    frmTrack& ShowToolbox();

    std::unique_ptr<FakeLogHost> host;
};

void DesktopDialogsTest::init() {
    ResetLogState();
    host = std::make_unique<FakeLogHost>();
}

void DesktopDialogsTest::cleanup() {
    host.reset();
    ResetLogState();
}

frmTrack& DesktopDialogsTest::ShowToolbox() {
    frmTrack& t = OpenLogInMemory(*host, MakeTrackLog({"20m"}, {MakeEntry("FN42", {1})}));
    host->items["mnuRollup"]->setChecked(true);
    t.move(300, 300);
    [&] {
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QTRY_COMPARE(t.pos(), QPoint(300, 300));
    }();
    return t;
}

void DesktopDialogsTest::controlBoxSecondClickWhileItsMenuIsOpen_data() {
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("a double click hides the toolbox") << 100 << true;
    QTest::newRow("two slow clicks open the menu and close it") << 900 << false;
}

void DesktopDialogsTest::controlBoxSecondClickWhileItsMenuIsOpen() {
    // The first click's release opens the real menu, which grabs the pointer
    // and takes the second press.
    QFETCH(int, gapMs);
    QFETCH(bool, hidden);
    frmTrack& t = ShowToolbox();
    QMenu* menu = host->PopMenu(0);
    bool menuShown = false;
    connect(menu, &QMenu::aboutToShow, this, [&] { menuShown = true; });
    CloseAnyPopupLater();
    XPointer pointer;
    pointer.Run(QStringLiteral("mousemove %1 sleep 0.3 click --repeat 2 --delay %2 1")
                    .arg(At(t.PictureControlBox()->mapToGlobal(QPoint(10, 10))))
                    .arg(gapMs));
    QVERIFY(pointer.Done());
    QTest::qWait(300);
    QVERIFY(menuShown);
    QVERIFY(!menu->isVisible());
    QCOMPARE(t.isVisible(), !hidden);
    QCOMPARE(host->items["mnuRollup"]->isChecked(), !hidden);
}

void DesktopDialogsTest::titleKeepsActiveColoursUntilTheDragEnds() {
    // The window manager moves the window while the button is held.
    frmTrack& t = ShowToolbox();
    QLabel* bar = t.LabelMenuBar();
    const QPoint start = t.pos();
    const QPoint grip = bar->mapToGlobal(bar->rect().center());
    XPointer pointer;
    pointer.Run(QStringLiteral("mousemove %1 sleep 0.3 mousedown 1 sleep 0.3 mousemove %2 sleep "
                               "0.2 mousemove %3")
                    .arg(At(grip), At(grip + QPoint(20, 10)), At(grip + QPoint(60, 40))));
    QVERIFY(pointer.Done());
    QTRY_COMPARE(XPosition(t), start + QPoint(60, 40));
    QVERIFY(bar->property("activeTitle").toBool());
    QCOMPARE(host->focusReturns, 0);

    pointer.Run(QStringLiteral("mouseup 1"));
    QVERIFY(pointer.Done());
    QTRY_VERIFY(!bar->property("activeTitle").toBool());
    QCOMPARE(host->focusReturns, 1);
    QTRY_COMPARE(t.pos(), start + QPoint(60, 40));
}

void DesktopDialogsTest::fixedWindowsOfferNoMaximiseOrMinimise_data() {
    QTest::addColumn<Open>("open");
    QTest::newRow("About box") << Open([](const Check& check) {
        const frmImage store;
        frmAbout dialog(store);
        ShowDialog(dialog, check);
    });
    QTest::newRow("Preferences") << Open([](const Check& check) {
        const frmImage store;
        const platform::testing::TempSettings settings;
        NoMapsHost prefsHost;
        frmPrefs dialog(store, prefsHost);
        ShowDialog(dialog, check);
    });
    QTest::newRow("Locations") << Open([](const Check& check) {
        const frmImage store;
        frmLocation dialog(store);
        ShowDialog(dialog, check);
    });
    QTest::newRow("print dialog") << Open([](const Check& check) {
        const frmImage store;
        const platform::testing::TempSettings settings;
        platform::testing::RecordingPrinters printers;
        printers.Add(QStringLiteral("Shack Laser"), QStringLiteral("usb://shack"),
                     {QStringLiteral("Arial")});
        frmPrintLog dialog(store);
        ShowDialog(dialog, check);
    });
    QTest::newRow("message box") << Open([](const Check& check) {
        InspectNextModal([&](QDialog& box) { check(box); });
        platform::QtDialogService().MsgBox(QStringLiteral("No."),
                                           QStringLiteral("Invalid Gridsquare"), 16);
    });
    QTest::newRow("input box") << Open([](const Check& check) {
        InspectNextModal([&](QDialog& box) { check(box); });
        platform::QtDialogService().InputBox(QStringLiteral("Band:"), QStringLiteral("Band"),
                                             QStringLiteral("20m"));
    });
}

void DesktopDialogsTest::fixedWindowsOfferNoMaximiseOrMinimise() {
    QFETCH(Open, open);
    bool checked = false;
    open([&](QWidget& window) {
        checked = true;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(ManagedByWindowManager(window));
        // What the window manager allows: neither maximising nor resizing.
        const QString allowed = XProp(window, "_NET_WM_ALLOWED_ACTIONS");
        QVERIFY2(!allowed.contains("MAXIMIZE"), qPrintable(allowed));
        QVERIFY2(!allowed.contains("_NET_WM_ACTION_RESIZE"), qPrintable(allowed));
        // What the window asks for. openbox keeps its own minimise button
        // whatever a window asks; window managers that follow the hints drop it.
        const QList<unsigned> mwm = XPropNumbers(window, "_MOTIF_WM_HINTS");
        QCOMPARE(mwm.size(), 5);
        QVERIFY(mwm[0] & MwmHintsFunctions);
        QCOMPARE(mwm[1] & (MwmFuncAll | MwmFuncMinimize | MwmFuncMaximize), 0u);
        if (mwm[0] & MwmHintsDecorations)
            QCOMPARE(mwm[2] & (MwmDecorAll | MwmDecorMinimize | MwmDecorMaximize), 0u);
    });
    QVERIFY(checked);
}

void DesktopDialogsTest::boxIsAsWideAsItsTitle_data() {
    QTest::addColumn<Open>("open");
    QTest::addColumn<QString>("title");
    const QString question = QStringLiteral("Delete the Selected Frequency Band from the Log");
    QTest::newRow("message box with a short text") << Open([question](const Check& check) {
        InspectNextModal([&](QDialog& box) { check(box); });
        platform::QtDialogService().MsgBox(QStringLiteral("Go?"), question, 36);
    }) << question;
    const QString prompt = QStringLiteral("Input New Frequency Band Name");
    QTest::newRow("input box with a short prompt") << Open([prompt](const Check& check) {
        InspectNextModal([&](QDialog& box) { check(box); });
        platform::QtDialogService().InputBox(QStringLiteral("Band:"), prompt,
                                             QStringLiteral("20m"));
    }) << prompt;
}

void DesktopDialogsTest::boxIsAsWideAsItsTitle() {
    QFETCH(Open, open);
    QFETCH(QString, title);
    bool checked = false;
    open([&](QWidget& window) {
        checked = true;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(ManagedByWindowManager(window));
        // The frame's buttons are about as wide as its title bar is high:
        // the title must fit beside the icon and the close box.
        const QList<unsigned> extents = XPropNumbers(window, "_NET_FRAME_EXTENTS");
        QCOMPARE(extents.size(), 4);
        const int titleBar = static_cast<int>(extents[2]);
        QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        font.setBold(true);
        const int needs = QFontMetrics(font).horizontalAdvance(title) + 2 * titleBar;
        const int wide = ScreenFrame(window).width();
        QVERIFY2(wide >= needs, qPrintable(QStringLiteral("%1 px wide where the title bar needs %2 px")
                                               .arg(wide)
                                               .arg(needs)));
    });
    QVERIFY(checked);
}

void DesktopDialogsTest::positionsPictureAndOriginCaptionShowWhole() {
    // The picture above the "Origin" frame: neither may cover the other, on
    // screen, whatever the stacking.
    const frmImage store;
    const platform::testing::TempSettings settings;
    NoMapsHost prefsHost;
    frmPrefs dialog(store, prefsHost);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* picture = dialog.findChild<QLabel*>(QStringLiteral("Image1"));
    auto* origin = dialog.findChild<QGroupBox*>(QStringLiteral("Frame3DOrigin"));
    QVERIFY(picture && origin && picture->isVisible() && origin->isVisible());
    // Colours that nothing else on the page uses: the picture's border, and
    // the frame's caption and texts.
    const QColor border(0x1E, 0xC8, 0x5A);
    const QColor caption(0xC8, 0x1E, 0xA0);
    Ink(*picture, border);
    Ink(*origin, caption);
    const int borderPixels = CountOf(picture->grab().toImage(), border);
    const int captionPixels = CountOf(origin->grab().toImage(), caption);
    QVERIFY(borderPixels >= 4 * (picture->width() - 1));
    QVERIFY(captionPixels > 0);
    QTRY_COMPARE(CountOf(GrabScreen(*picture), border), borderPixels);
    QTRY_COMPARE(CountOf(GrabScreen(*origin), caption), captionPixels);
    dialog.hide();
}

void DesktopDialogsTest::captionsShowWholeInWiderFaces_data() {
    // The face a machine gives for "Arial", the dialogs' face.
    QTest::addColumn<QString>("substitute");
    QTest::addColumn<Open>("open");
    const Open prefs = [](const Check& check) {
        const frmImage store;
        const platform::testing::TempSettings settings;
        NoMapsHost prefsHost;
        frmPrefs dialog(store, prefsHost);
        ShowDialog(dialog, check);
    };
    const Open locations = [](const Check& check) {
        const frmImage store;
        frmLocation dialog(store);
        ShowDialog(dialog, check);
    };
    for (const QString& face :
         {QString(), QStringLiteral("DejaVu Sans"), QStringLiteral("URW Bookman")}) {
        const QString as = face.isEmpty() ? QStringLiteral("Arial as this machine gives it")
                                          : face + QStringLiteral(" for Arial");
        QTest::newRow(qPrintable(QStringLiteral("Preferences, ") + as)) << face << prefs;
        QTest::newRow(qPrintable(QStringLiteral("Locations, ") + as)) << face << locations;
    }
}

void DesktopDialogsTest::captionsShowWholeInWiderFaces() {
    QFETCH(QString, substitute);
    QFETCH(Open, open);
    if (!substitute.isEmpty() && !QFontDatabase::hasFamily(substitute))
        QSKIP(qPrintable(substitute + QStringLiteral(" is not installed")));
    struct Substituted {
        explicit Substituted(const QString& face) {
            if (!face.isEmpty())
                QFont::insertSubstitution(QStringLiteral("Arial"), face);
        }
        ~Substituted() { QFont::removeSubstitutions(QStringLiteral("Arial")); }
    } substituted(substitute);
    bool checked = false;
    open([&](QWidget& window) {
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* tabs = window.findChild<QTabWidget*>();
        for (int tab = 0; tab < (tabs != nullptr ? tabs->count() : 1); ++tab) {
            if (tabs != nullptr)
                tabs->setCurrentIndex(tab);
            // Nothing covers or cuts them: the screen shows the texts as drawn.
            QStringList cut;
            QTRY_VERIFY2((cut = CaptionsNotShown(window)).isEmpty(), qPrintable(cut.join(u' ')));
        }
        checked = true;
    });
    QVERIFY(checked);
}

QTEST_MAIN(DesktopDialogsTest)
#include "tst_desktop_dialogs.moc"
