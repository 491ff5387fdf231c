/*
 * Builds a scrollable map with its read-outs inside an MDI subwindow and keeps a path or find
 * marker drawn over it. The constructor creates the controls, Load fills the map box and then runs
 * the derived class's LoadSteps, and Initialize makes this map the current one. Resizing and
 * showing go through Layout, which hands the bars and ScrollFraction to ComputeMapLayout and
 * applies the result. Painting the map box calls RepaintOverlay, which picks the overlay by
 * MapState. Closing runs Unload, whose work is done once.
 */
#include "mapwindow.h"

#include "greatcirclepath.h"
#include "maplayout.h"
#include "mappicture.h"
#include "mapstate.h"

#include "appstate/appstate.h"
#include "appstate/preferences.h"
#include "engine/positiontext.h"
#include "formservices/frmimage.h"
#include "platform/color.h"
#include "platform/errornumber.h"
#include "platform/fonts.h"
#include "platform/windowmanager.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

QRect Pixels(const TwipRect& r) {
    return TwipsRect(r.left, r.top, r.width, r.height);
}

// Mouse tracking is on so that moves arrive with no button held; eventFilter depends on them. The
// WindowText colour set here paints the plain frame as well as the text.
QLabel* ReadoutLabel(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setLineWidth(1);
    l->setAlignment(Qt::AlignCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    l->setMouseTracking(true);
    return l;
}

} // namespace

MapWindow::MapWindow(MapHost& host, MapTraits traits) : m_host(host), m_traits(std::move(traits)) {
    setObjectName(m_traits.formName);
    setWindowTitle(m_traits.caption);
    setMouseTracking(true);
    setFont(platform::FormFont(8.25, true));
    // Must come before addSubWindow: once the window is in a subwindow, sizeHint and Layout can be
    // called, and both dereference the controls.
    BuildControls();

    // No minimise button: the map windows are shown and hidden by the
    // Display menu.
    const Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    m_sub = host.MdiArea()->addSubWindow(this, flags);
    // Closing destroys the subwindow and this widget inside it, so a closed map window cannot be
    // shown again.
    m_sub->setAttribute(Qt::WA_DeleteOnClose);
    m_sub->setWindowTitle(m_traits.caption);
    // Shown in the title, and in the menu bar's corner when maximised.
    m_sub->setWindowIcon(host.PictureStore().WindowIcon());
    connect(m_sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                // Acts only on leaving the maximised state for the normal one; going from
                // maximised to minimised is left alone.
                if ((before & Qt::WindowMaximized) &&
                    !(now & (Qt::WindowMaximized | Qt::WindowMinimized)))
                    FitInArea();
            });
    m_sub->hide();
}

QSize MapWindow::sizeHint() const {
    const TwipSize whole = WholeMapInnerSize(m_picture2->width(), m_picture2->height(),
                                             TwipsPerPixelX, TwipsPerPixelY);
    // Whole pixels that hold all of it.
    const auto pixels = [](int twips, int perPixel) { return (twips + perPixel - 1) / perPixel; };
    // Rounds up, because rounding down would leave the window a little too small and bring the
    // scroll bars into use. At 15 twips to the pixel, 9625 twips become 642 pixels, not 641.
    return {pixels(whole.width, TwipsPerPixelX), pixels(whole.height, TwipsPerPixelY)};
}

void MapWindow::FitInArea() {
    const QSize area = m_host.MdiArea()->viewport()->size();
    QRect g = m_sub->geometry();
    // The size is cut to the area first, so that the upper limits given to clamp below are not
    // negative. In an area 800 pixels wide, a 642-pixel window at left 300 then moves to 158.
    g.setSize(g.size().boundedTo(area));
    g.moveLeft(std::clamp(g.left(), 0, area.width() - g.width()));
    g.moveTop(std::clamp(g.top(), 0, area.height() - g.height()));
    if (g != m_sub->geometry())
        m_sub->setGeometry(g);
}

MapWindow::~MapWindow() = default;

void MapWindow::BuildControls() {
    m_picture1 = new QFrame(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_picture1->setLineWidth(1);
    if (m_traits.viewportBackground.isValid()) {
        QPalette p = m_picture1->palette();
        p.setColor(QPalette::Window, m_traits.viewportBackground);
        m_picture1->setPalette(p);
        m_picture1->setAutoFillBackground(true);
    }
    // A provisional size from the traits, which holds until the first Layout replaces it.
    m_picture1->resize(TwipsToPixelsX(m_traits.viewportDesignTwips.width()),
                       TwipsToPixelsY(m_traits.viewportDesignTwips.height()));
    // The map box scrolls inside the viewport's border, never over it.
    m_viewportClient = new QWidget(m_picture1);
    m_viewportClient->setGeometry(m_picture1->contentsRect());

    m_picture2 = new platform::PictureBox(m_viewportClient);
    m_picture2->setObjectName(QStringLiteral("Picture2"));
    m_picture2->SetBorderWidth(m_traits.boxBorderPixels);
    m_picture2->SetBackColor(m_traits.boxBackground);
    m_picture2->SetScale(m_traits.scaleLeft, m_traits.scaleTop, m_traits.scaleWidth,
                         m_traits.scaleHeight);
    m_picture2->setCursor(Qt::CrossCursor);
    // The flag is up just while the overlay is drawn, so overrides reached from RepaintOverlay,
    // such as FindCentreOnMap, can ask InRepaint before telling the user anything.
    m_picture2->SetPaintHandler([this] {
        m_inRepaint = true;
        RepaintOverlay();
        m_inRepaint = false;
    });

    m_lblFindGrid = new QLabel(m_picture2);
    m_lblFindGrid->setObjectName(QStringLiteral("lblFindGrid"));
    m_lblFindGrid->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette red = m_lblFindGrid->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_lblFindGrid->setPalette(red);
    m_lblFindGrid->hide();

    m_hscroll = new QScrollBar(Qt::Horizontal, this);
    m_hscroll->setObjectName(QStringLiteral("HScroll1"));
    m_vscroll = new QScrollBar(Qt::Vertical, this);
    m_vscroll->setObjectName(QStringLiteral("VScroll1"));
    for (QScrollBar* bar : {m_hscroll, m_vscroll}) {
        // With a maximum of 0, the first Layout keeps ScrollFraction as it stands instead of
        // computing it from the bars.
        bar->setRange(0, 0);
        bar->setSingleStep(10);
        bar->setPageStep(50);
        // valueChanged covers both an arrow or trough click and the thumb's drag.
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollTo(); });
    }

    m_textLat = ReadoutLabel(this, QStringLiteral("TextLat"));
    m_textLong = ReadoutLabel(this, QStringLiteral("TextLong"));
    m_textGrid = ReadoutLabel(this, QStringLiteral("TextGrid"));
    m_labelOrigin = ReadoutLabel(this, QStringLiteral("LabelOrigin"), QStringLiteral("Origin"));
    m_labelDest = ReadoutLabel(this, QStringLiteral("LabelDest"), QStringLiteral("Destination"));
    for (QLabel* l : {m_textLat, m_textLong, m_textGrid, m_labelOrigin, m_labelDest})
        l->installEventFilter(this);
}

// The picture is checked before the map box is touched, so a failed load throws without changing
// the box or running LoadSteps.
void MapWindow::Load() {
    QImage picture = LoadMapPicture(m_traits.picturePath);
    if (picture.isNull())
        throw platform::ErrorNumber(platform::Err::FileNotFound);
    // A high-density screen gets the picture drawn at twice the size, so its
    // lines stay sharp; the map units of one screen pixel stay the same.
    if (devicePixelRatioF() > 1.0 && !m_traits.picturePath2x.isEmpty()) {
        QImage sharp(m_traits.picturePath2x);
        // The sharp picture is taken only at exactly twice the plain size, for example 1200 x 900
        // for 600 x 450. A file that cannot be read has size 0 x 0, fails this test and leaves the
        // plain picture in use.
        if (sharp.size() == picture.size() * 2) {
            sharp.setDevicePixelRatio(2.0);
            picture = sharp;
        }
    }
    m_picture2->SetPicture(picture);
    m_picture2->move(0, 0);
    LoadSteps();
}

// The argument works opposite to the method's name: true shows the controls and false hides them.
void MapWindow::HideControls(bool Visibility) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_picture1, m_hscroll, m_vscroll, m_labelOrigin,
                                         m_labelDest, m_textLat, m_textLong, m_textGrid})
        w->setVisible(Visibility);
}

void MapWindow::PaintFindGrid(const QString& GridSquare) {
    // The converter's values are scaled by 100 to map units, so 40.5 becomes 4050. They overwrite
    // the pointer position that Pick reads, even when FindCentreOnMap then refuses the centre.
    PointerLat = GridConverter.Latitude() * 100.0F;
    PointerLong = GridConverter.Longitude() * 100.0F;
    if (!FindCentreOnMap(GridSquare))
        return;
    ClearPositionReadout();
    platform::PictureBox& pic = *m_picture2;
    pic.Cls();
    const QColor origin = platform::FromBgr(OriginColor);
    pic.SetDrawWidth(2);
    pic.SetFillColor(origin);
    pic.SetFillStyle(platform::FillStyle::Solid);
    pic.Circle(PointerLong, PointerLat, m_traits.findDotRadius, origin);
    // The ring must be drawn unfilled, or it would cover the dot inside it.
    pic.SetFillStyle(platform::FillStyle::Transparent);
    pic.Circle(PointerLong, PointerLat, m_traits.findRingRadius, origin);
    pic.SetDrawWidth(1);

    // The label's place is in map units, inside the box's border.
    const QPointF at =
        pic.Scale().ToPixels(PointerLong + float(m_traits.findRingRadius), PointerLat) +
        QPointF(pic.BorderWidth(), pic.BorderWidth());
    m_lblFindGrid->setText(GridSquare);
    m_lblFindGrid->adjustSize();
    m_lblFindGrid->move(at.toPoint());
    m_lblFindGrid->show();
    m_lblFindGrid->raise();
}

// By default every centre is accepted. PaintFindGrid has set PointerLat and PointerLong before the
// call, so an override can test those instead of the locator.
bool MapWindow::FindCentreOnMap(const QString&) {
    return true;
}

QAction* MapWindow::Item(const QString& name) const {
    return m_host.MenuItem(name);
}

void MapWindow::Layout() {
    MapLayoutInput in;
    in.innerWidth = double(width()) * TwipsPerPixelX;
    in.innerHeight = double(height()) * TwipsPerPixelY;
    in.twipsPerPixelX = TwipsPerPixelX;
    in.twipsPerPixelY = TwipsPerPixelY;
    in.boxWidthPixels = m_picture2->width();
    in.boxHeightPixels = m_picture2->height();
    in.hValue = m_hscroll->value();
    in.hMax = m_hscroll->maximum();
    in.vValue = m_vscroll->value();
    in.vMax = m_vscroll->maximum();
    // The fraction goes in and comes back, so the scroll place survives layouts in which the whole
    // box fits and the bars have no range.
    in.scrollFraction = ScrollFraction;
    const MapLayout out = ComputeMapLayout(in);
    ScrollFraction = out.scrollFraction;

    // The controls stay hidden while they are moved one by one, and are shown together at the end.
    HideControls(false);
    m_picture1->setGeometry(Pixels(out.picture1));
    m_viewportClient->setGeometry(m_picture1->contentsRect());
    m_textLat->setGeometry(Pixels(out.textLat));
    m_textLong->setGeometry(Pixels(out.textLong));
    m_textGrid->setGeometry(Pixels(out.textGrid));
    m_vscroll->setGeometry(Pixels(out.vScroll));
    m_hscroll->setGeometry(Pixels(out.hScroll));
    m_labelOrigin->setGeometry(Pixels(out.labelOrigin));
    m_labelDest->setGeometry(Pixels(out.labelDest));
    // The maximums go in before the values, because a scroll bar clamps its value to its range. A
    // bar still at maximum 0 would turn a value of 1500 into 0.
    m_hscroll->setMaximum(out.hMax);
    m_vscroll->setMaximum(out.vMax);
    m_hscroll->setValue(out.hValue);
    m_vscroll->setValue(out.vValue);
    // Called directly because valueChanged is silent when a bar's value stays the same.
    ScrollTo();
    m_vscroll->setEnabled(out.vEnabled);
    m_hscroll->setEnabled(out.hEnabled);
    HideControls(true);
}

// The resize must precede the change of state, since Qt restores the geometry the subwindow had
// before it was maximised.
void MapWindow::Maximize() {
    // The subwindow shows itself on a change of state; a loading window
    // stays hidden until the frame shows it.
    const bool hidden = m_sub->isHidden();
    // The size it comes back to.
    m_sub->resize(m_sub->sizeHint());
    m_sub->setWindowState(Qt::WindowMaximized);
    if (hidden)
        m_sub->hide();
}

void MapWindow::ScrollTo() {
    // The bars count in twips and the box moves the opposite way: at 15 twips to the pixel, a
    // value of 1500 puts the box at -100 pixels.
    m_picture2->move(TwipsToPixelsX(-m_hscroll->value()), TwipsToPixelsY(-m_vscroll->value()));
}

void MapWindow::resizeEvent(QResizeEvent*) {
    Layout();
}

void MapWindow::showEvent(QShowEvent*) {
    Layout();
}

// Menu items are looked up by name and skipped when the host returns null.
void MapWindow::Initialize() {
    if (!m_host.EditButtonEnabled())
        m_host.SetEditButtonEnabled(true);
    if (QAction* own = Item(m_traits.ownMenuItem))
        own->setChecked(true);
    if (QAction* other = Item(m_traits.otherMenuItem))
        other->setChecked(false);
    for (const char* name : {"mnuGrids", "mnuStates"})
        if (QAction* a = Item(QString::fromLatin1(name)))
            a->setEnabled(m_traits.enablesLabelMenus);
    if (QAction* a = Item(QStringLiteral("mnuRefresh")))
        a->setVisible(true);
    for (const char* name : {"mnuPositions", "mnuFindGrid"})
        if (QAction* a = Item(QString::fromLatin1(name)))
            a->setEnabled(true);

    // The circle is created before ActiveGreatCircle takes its reference below; otherwise a first
    // activation would leave ActiveGreatCircle null.
    GreatCircleClass& circle = CreatedCircle(CircleSlot());
    // The button bar is shared by both maps, so it is either filled from this map's path or
    // cleared of the other map's figures.
    if (MapState() == 1) {
        m_host.ChangeCaptions(circle);
        ShowOriginDestLabels(*this, circle);
    } else {
        m_host.ClearBeamLabels();
    }
    CurrentMap = m_traits.mapName;
    ActiveGreatCircle = CircleSlot();
}

void MapWindow::closeEvent(QCloseEvent* event) {
    Unload();
    event->accept();
}

void MapWindow::Unload() {
    // A further close request finds the flag set and leaves the shared state alone, which by then
    // may belong to another map window.
    if (m_unloaded)
        return;
    m_unloaded = true;
    CurrentMap.clear();
    UnloadMenus();
    if (QAction* a = Item(QStringLiteral("mnuRefresh")))
        a->setVisible(false);
    for (const char* name : {"mnuPositions", "mnuFindGrid"})
        if (QAction* a = Item(QString::fromLatin1(name)))
            a->setEnabled(false);
    // Initialize enables the button again when a map is next activated.
    m_host.SetEditButtonEnabled(false);
    m_host.ClearBeamLabels();
    // ActiveGreatCircle keeps its own reference: the frame may still read it.
    CircleSlot().reset();
}

// The circle is created if need be, so the locator can be worked out before any path exists.
void MapWindow::ShowPositionReadout(float lat, float lon) {
    m_textLat->setText(FormatLatitude(lat));
    m_textLong->setText(FormatLongitude(lon));
    m_textGrid->setText(
        CreatedCircle(CircleSlot()).CalculateGridSquare(lat, lon).left(LocatorLength));
}

void MapWindow::ClearPositionReadout() {
    m_textLat->clear();
    m_textLong->clear();
    m_textGrid->clear();
}

void MapWindow::DrawOwnGreatCircle() {
    DrawGreatCircle(*this, CreatedCircle(CircleSlot()), MapOriginLat, MapOriginLong, MapDestLat,
                    MapDestLong, m_traits.dotRadius, m_traits.ringRadius);
}

// Button 1 moves the destination and button 2 the origin, while the other end keeps its last
// place. Any other value redraws the path with both ends unchanged.
void MapWindow::Pick(bool waitCursor) {
    const platform::BusyPointer busy(waitCursor);
    if (LastButton == 1) {
        MapDestLat = PointerLat;
        MapDestLong = PointerLong;
    } else if (LastButton == 2) {
        MapOriginLat = PointerLat;
        MapOriginLong = PointerLong;
    }
    // State 1 makes later paints draw the path, and it replaces a find marker if one was showing.
    MapState() = 1;
    DrawOwnGreatCircle();
}

void MapWindow::RepaintOverlay() {
    switch (MapState()) {
    case 1:
        // Unload empties the slot, so a paint in state 1 can arrive with no circle to plot. The
        // circle is only plotted here, not given new ends as in DrawOwnGreatCircle.
        if (const auto& circle = CircleSlot())
            PlotGreatCircle(*this, *circle, m_traits.dotRadius, m_traits.ringRadius);
        break;
    case 2:
        // GridConverter is shared and may hold another locator by now, so it is loaded again
        // before PaintFindGrid reads it.
        GridConverter.GridToPosition(FindGridText);
        PaintFindGrid(FindGridText);
        break;
    default:
        break;
    }
}

// Reached when the pointer is over the window's own surface, off the map, where no position
// applies.
void MapWindow::mouseMoveEvent(QMouseEvent*) {
    ClearPositionReadout();
}

bool MapWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseMove)
        return QWidget::eventFilter(watched, event);
    // If a move went on from an end label to the window, mouseMoveEvent would empty the read-out
    // even on a map whose traits keep it.
    if (watched == m_labelOrigin || watched == m_labelDest) {
        if (m_traits.endLabelsClearReadout)
            ClearPositionReadout();
        // Handled here: the move must not reach the window behind.
        return true;
    }
    // The three read-out labels remain here, and they empty the read-out on both maps.
    ClearPositionReadout();
    return true;
}
