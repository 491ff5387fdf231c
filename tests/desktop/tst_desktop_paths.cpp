#include "../platform/modalbox.h"
#include "screengrab.h"

#include "appstate/preferences.h"
#include "logdata/logstate.h"
#include "mainwindow/beamreadout.h"
#include "mainwindow/frmgrids.h"
#include "mainwindow/mainmenus.h"
#include "maps/frmusgrid.h"
#include "platform/color.h"
#include "platform/msgbox.h"
#include "platform/qtdialogs.h"
#include "platform/testing/scripteddialogs.h"
#include "platform/testing/tempsettings.h"
#include "platform/tiptool.h"

#include <QAbstractButton>
#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMessageBox>
#include <QProcess>
#include <QtTest>

#include <functional>

using platform::testing::ScriptedDialogs;
using platform::testing::TempSettings;

namespace {

// The path's and the marker's colour, which the map picture does not hold.
const QColor Ink(0x1E, 0xC8, 0x5A);

// Pixels of `ink` on the screen where `w` lies, leaving out `hidden` (global).
int InkOnScreen(const QWidget& w, const QRect& hidden = {}) {
    const QImage shot = GrabScreen(w);
    const QPoint at = w.mapToGlobal(QPoint(0, 0));
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            count += shot.pixelColor(x, y) == Ink && !hidden.contains(at + QPoint(x, y));
    return count;
}

// Real boxes for the life of the object.
class RealBoxes {
public:
    RealBoxes() : m_previous(platform::SetDialogService(&m_boxes)) {}
    ~RealBoxes() { platform::SetDialogService(m_previous); }
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;

private:
    platform::QtDialogService m_boxes;
    platform::DialogService* m_previous;
};

void ClickButton(QDialog& box, QMessageBox::StandardButton which) {
    if (auto* message = qobject_cast<QMessageBox*>(&box))
        if (QAbstractButton* b = message->button(which))
            b->click();
}

} // namespace

// What the screen keeps of the map's overlay and of the long-path tip.
class DesktopPathsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void overlayStaysThroughCancelledNewAndOpen_data();
    void overlayStaysThroughCancelledNewAndOpen();
    void tipGoesWithTheHeadingItTellsOf_data();
    void tipGoesWithTheHeadingItTellsOf();

private:
    void Trigger(const char* item) { m_frame->Menus()->Item(QLatin1String(item))->trigger(); }
    // A double-click at a map position with the button, as a pick.
    void Pick(float lon, float lat, int button);

    std::unique_ptr<TempSettings> m_store;
    std::unique_ptr<frmGrids> m_frame;
};

void DesktopPathsTest::init() {
    m_store = std::make_unique<TempSettings>();
    m_frame = std::make_unique<frmGrids>();
    QVERIFY(m_frame->Load());
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    QTRY_VERIFY(m_frame->USGrid()->Picture2()->isVisible());
    // The commands act on the frame's active map window; a frame started
    // after another in the same process finds its area without one.
    m_frame->activateWindow();
    QTRY_VERIFY(m_frame->isActiveWindow());
    m_frame->MdiArea()->setActiveSubWindow(m_frame->USGrid()->SubWindow());
    OriginColor = platform::ToBgr(Ink);
}

void DesktopPathsTest::cleanup() {
    if (!m_frame->Ended()) {
        ScriptedDialogs dialogs;
        dialogs.QueueAnswer(LogChanged ? platform::MsgResult::No : platform::MsgResult::Yes);
        m_frame->close();
    }
    m_frame.reset();
    m_store.reset();
}

void DesktopPathsTest::Pick(float lon, float lat, int button) {
    frmUSGrid* us = m_frame->USGrid();
    us->Picture2_MouseMove(0, 0, lon, lat);
    us->Picture2_MouseUp(button, 0, lon, lat);
    us->Picture2_DblClick();
}

void DesktopPathsTest::overlayStaysThroughCancelledNewAndOpen_data() {
    QTest::addColumn<bool>("openCommand");
    QTest::addColumn<bool>("marker");
    QTest::newRow("Open: No, Cancel in the dialog") << true << false;
    QTest::newRow("New: No, Cancel in the band-name box") << false << false;
    QTest::newRow("Open: No, Cancel in the dialog, find marker") << true << true;
    QTest::newRow("New: No, Cancel in the band-name box, find marker") << false << true;
}

void DesktopPathsTest::overlayStaysThroughCancelledNewAndOpen() {
    QFETCH(bool, openCommand);
    QFETCH(bool, marker);
    const RealBoxes boxes;
    const QWidget& map = *m_frame->USGrid()->Picture2();
    QTRY_COMPARE(InkOnScreen(map), 0);
    // Along the bottom of the map, below where the boxes stand.
    Pick(-12500, 2050, 2);
    Pick(-7500, 2100, 1);
    if (marker) {
        InspectNextModal(
            [](QDialog& box) {
                if (auto* input = qobject_cast<QInputDialog*>(&box))
                    input->setTextValue(QStringLiteral("DL72"));
            },
            QDialog::Accepted);
        Trigger("mnuFindGrid");
    }
    QTRY_VERIFY(InkOnScreen(map) > 20);

    // A new, changed log.
    InspectNextModal([](QDialog&) {}, QDialog::Accepted);
    Trigger("mnuNew");
    QVERIFY(LogOpen && LogChanged);

    // "No" to the close question, then Cancel in the next box, looking at the
    // map while that box is up.
    int inkWhileUp = -1;
    InspectNextModal([&](QDialog& question) {
        InspectNextModal([&](QDialog& next) {
            // Once the box is on screen, so are the paints before it.
            if (QTest::qWaitForWindowExposed(&next))
                inkWhileUp = InkOnScreen(map, next.frameGeometry());
        });
        ClickButton(question, QMessageBox::No);
    });
    Trigger(openCommand ? "mnuOpen" : "mnuNew");
    QVERIFY(!LogOpen);
    QTRY_VERIFY(InkOnScreen(map) > 20);
    QVERIFY(inkWhileUp > 20);

    // Covered and uncovered: the window system shows what the map last painted.
    QWidget cover;
    cover.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    cover.setGeometry(QRect(map.mapToGlobal(QPoint(0, 0)), map.size()).adjusted(-5, -5, 5, 5));
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    QTRY_COMPARE(InkOnScreen(map), 0);
    cover.hide();
    QTRY_VERIFY(InkOnScreen(map) > 20);
}

void DesktopPathsTest::tipGoesWithTheHeadingItTellsOf_data() {
    QTest::addColumn<bool>("newPath");
    QTest::newRow("Refresh Map (Ctrl+R)") << false;
    QTest::newRow("a new path") << true;
}

void DesktopPathsTest::tipGoesWithTheHeadingItTellsOf() {
    QFETCH(bool, newPath);
    Pick(-7100, 4236, 2);
    Pick(-9680, 3278, 1);
    BeamReadout& readout = *m_frame->Readout();
    platform::TipTool& tip = *readout.MhTip2();
    QLabel* heading = readout.LabelBeam();
    QTRY_VERIFY(!heading->text().isEmpty());

    // The real pointer comes from the bar above and rests on the heading.
    QCursor::setPos(heading->mapToGlobal(QPoint(heading->width() / 2, -6)));
    QCursor::setPos(heading->mapToGlobal(heading->rect().center()));
    QTRY_VERIFY(tip.TipVisible());
    QVERIFY(QTest::qWaitForWindowExposed(tip.TipWindow()));
    const QString before = tip.TipWindow()->text();
    QVERIFY(before.startsWith(QStringLiteral("Long Path   ")));

    if (newPath) {
        Pick(-12200, 4760, 1);
        QTRY_VERIFY(tip.TipVisible() && tip.TipWindow()->text() != before);
        QCOMPARE(tip.TipWindow()->text(),
                 readout.TipText(QStringLiteral("LabelBeam"))
                     .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        return;
    }
    QTRY_VERIFY(m_frame->isActiveWindow());
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("key"), QStringLiteral("ctrl+r")}),
             0);
    QTRY_VERIFY(heading->text().isEmpty());
    QTRY_VERIFY(!tip.TipVisible());
}

QTEST_MAIN(DesktopPathsTest)
#include "tst_desktop_paths.moc"
