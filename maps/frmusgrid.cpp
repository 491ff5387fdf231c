/*
 * Shows the North America map with its field and state labels, reads the pointer position off it
 * and offers the Shift-pick menu. The constructor creates and places the labels; LoadSteps then
 * reads the two label settings, shows or hides the labels and draws the default path. Pointer
 * events from the picture and from the labels set the same PointerLat, PointerLong, LastButton and
 * MapPickPending. A pick needs press, release and click in that order, because the click tests
 * what the first two stored. Map positions are in hundredths of a degree.
 */
#include "frmusgrid.h"

#include "maplabel.h"
#include "mapstate.h"
#include "uslabels.h"

#include "appstate/appstate.h"
#include "appstate/preferences.h"
#include "appstate/settingstable.h"
#include "appstate/textconvert.h"
#include "engine/positiontext.h"
#include "logdata/logstate.h"
#include "platform/color.h"
#include "platform/msgbox.h"
#include "platform/popupmenu.h"

#include <QAction>
#include <QCursor>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>

#include <utility>

namespace {

// The scale ties pixels to hundredths of a degree: the left edge -13400 plus 8000 gives the right
// edge -5400, and the top 5500 minus 3620 gives the bottom 1880. The height is negative because
// latitude falls as rows go down. OnNorthAmericaMap and the constants for Label_MouseMove write
// these numbers out again, so a new scale or picture size must be carried over to them.
MapTraits USTraits() {
    MapTraits t;
    t.formName = QStringLiteral("frmUSGrid");
    t.caption = QStringLiteral("US Grids");
    t.mapName = QStringLiteral("US");
    t.picturePath = QStringLiteral(":/maps/usmap.bmp");
    t.picturePath2x = QStringLiteral(":/maps/usmap@2x.png");
    t.picturePixels = {747, 411};
    t.boxBorderPixels = 0;
    t.scaleLeft = -13400.0F;
    t.scaleTop = 5500.0F;
    t.scaleWidth = 8000.0F;
    t.scaleHeight = -3620.0F;
    t.viewportDesignTwips = {8850, 4560};
    t.dotRadius = 20;
    t.ringRadius = 100;
    t.findDotRadius = 20;
    t.findRingRadius = 100;
    t.boxBackground = platform::FromBgr(0xE0E0E0);
    t.viewportBackground = Qt::black;
    t.ownMenuItem = QStringLiteral("mnuUs");
    t.otherMenuItem = QStringLiteral("mnuWorld");
    t.enablesLabelMenus = true;
    t.endLabelsClearReadout = false;
    return t;
}

// A stored value that is no truth value is deleted, which leaves the default.
bool ReadRepairedBoolean(const Settings::Key& key) {
    if (const auto b = TextToBoolean(Settings::Read(key)))
        return *b;
    // With the bad value gone, the second read yields the default; true stands in only if even
    // that is no truth value.
    Settings::Delete(key);
    return TextToBoolean(Settings::Read(key)).value_or(true);
}

// Map units per picture pixel, in the order the read-out over a label works
// them out, so that the result is the pixel's own position.
constexpr float UnitsDownPerPixel = 3620.0F;
constexpr float PixelsDown = 411.0F;
// The full width in units over the full width in pixels: 8000 / 747 is about 10.71 units for one
// pixel across, and 3620 / 411 about 8.81 for one pixel down.
constexpr float UnitsAcrossPerPixel = 8000.0F;
constexpr float PixelsAcross = 747.0F;

frmUSGrid* g_usGridForm = nullptr;

} // namespace

frmUSGrid* USGridForm() {
    return g_usGridForm;
}

// Takes hundredths of a degree, not degrees: 4050 and -10000 lie on the map, while a latitude of
// 6000 is north of the 5500 edge and gives false.
bool OnNorthAmericaMap(float lat, float lon) {
    return !(lat > 5500.0F || lat < 1880.0F || lon > -5400.0F || lon < -13400.0F);
}

frmUSGrid::frmUSGrid(MapHost& host) : MapWindow(host, USTraits()) {
    g_usGridForm = this;
    QFont fieldFont(QStringLiteral("Arial"));
    fieldFont.setPointSizeF(13.5);
    fieldFont.setBold(true);
    // Text and font are set here, ahead of FitToText in place below, so that the label is sized
    // for its final font.
    for (std::size_t i = 0; i < m_label1.size(); ++i) {
        auto* l = new MapLabel(QString::fromLatin1(FieldLabelPlaces[i].text), Picture2());
        l->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        l->setFont(fieldFont);
        m_label1[i] = l;
    }
    for (std::size_t i = 0; i < m_labelState.size(); ++i) {
        auto* l = new MapLabel(QString::fromLatin1(StateLabelPlaces[i].text), Picture2());
        l->setObjectName(QStringLiteral("LabelState(%1)").arg(i));
        l->setAlignment(Qt::AlignCenter);
        m_labelState[i] = l;
    }
    // The picture comes in at loading; its scale is known now.
    const MapTraits& t = Traits();
    const platform::PictureScale scale{t.scaleLeft, t.scaleTop, t.scaleWidth, t.scaleHeight,
                                       t.picturePixels};
    // Records the label's corner in map units as well as in pixels; Label_MouseMove adds the
    // pointer's offset to that corner.
    auto place = [this, &scale](MapLabel* l, const USLabelPlace& p) {
        l->FitToText();
        l->move(p.column, p.row);
        const QPointF u = scale.ToUnits(QPointF(p.column, p.row));
        l->SetMapPlace(float(u.x()), float(u.y()));
        ConnectLabel(l);
    };
    for (std::size_t i = 0; i < m_label1.size(); ++i)
        place(m_label1[i], FieldLabelPlaces[i]);
    for (std::size_t i = 0; i < m_labelState.size(); ++i)
        place(m_labelState[i], StateLabelPlaces[i]);

    using platform::PictureBox;
    PictureBox* box = Picture2();
    connect(box, &PictureBox::MouseDown, this, &frmUSGrid::Picture2_MouseDown);
    connect(box, &PictureBox::MouseMove, this, &frmUSGrid::Picture2_MouseMove);
    connect(box, &PictureBox::MouseUp, this, &frmUSGrid::Picture2_MouseUp);
    connect(box, &PictureBox::Click, this, &frmUSGrid::Picture2_Click);
    connect(box, &PictureBox::DblClick, this, &frmUSGrid::Picture2_DblClick);
    connect(box, &PictureBox::ReleasedOutside, this, [] { MapPickPending = false; });
}

frmUSGrid::~frmUSGrid() {
    // Only the registered window clears the pointer, so destroying an older window leaves a newer
    // one registered.
    if (g_usGridForm == this)
        g_usGridForm = nullptr;
}

// Labels lie over the picture and get the pointer events there, so each one repeats the picture's
// reactions; without this the map would not respond under a label. Moves arrive in twips from the
// label's own corner, so that handler must know which label sent them.
void frmUSGrid::ConnectLabel(MapLabel* label) {
    connect(label, &MapLabel::MouseDown, this,
            [this](int b, int s, float x, float y) { Picture2_MouseDown(b, s, x, y); });
    connect(label, &MapLabel::MouseMove, this,
            [this, label](int, int, float x, float y) { Label_MouseMove(*label, x, y); });
    connect(label, &MapLabel::MouseUp, this,
            [this](int b, int, float, float) { LastButton = int16_t(b); });
    connect(label, &MapLabel::Click, this, [this] { ShowGridPopupMenu(); });
    // A press released elsewhere gets no click, so nothing may stay pending.
    connect(label, &MapLabel::ReleasedOutside, this, [] { MapPickPending = false; });
    connect(label, &MapLabel::DblClick, this, [this] { Pick(false); });
}

// USMapState lives outside the window, which is why a const method can return a reference to write
// through.
int16_t& frmUSGrid::MapState() const {
    return USMapState;
}

std::shared_ptr<GreatCircleClass>& frmUSGrid::CircleSlot() const {
    return USGreatCircle;
}

void frmUSGrid::LoadSteps() {
    // The same value sets the menu's check mark and, further down, the labels' visibility, so the
    // two agree after loading. A null item only skips the mark.
    const bool grids = ReadRepairedBoolean(Settings::USGrid);
    if (QAction* a = Item(QStringLiteral("mnuGrids")))
        a->setChecked(grids);
    const bool states = ReadRepairedBoolean(Settings::USState);
    if (QAction* a = Item(QStringLiteral("mnuStates")))
        a->setChecked(states);

    Maximize();

    for (MapLabel* l : m_labelState) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, platform::FromBgr(StateColor));
        l->setPalette(p);
        l->setVisible(states);
    }
    for (MapLabel* l : m_label1) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, platform::FromBgr(GridColor));
        l->setPalette(p);
        l->setVisible(grids);
    }

    // The defaults are in degrees and the map in hundredths: 40.5 becomes 4050.
    MapOriginLat = DefaultOrigin.Latitude() * 100.0F;
    MapOriginLong = DefaultOrigin.Longitude() * 100.0F;
    MapDestLat = DefaultDestination.Latitude() * 100.0F;
    MapDestLong = DefaultDestination.Longitude() * 100.0F;
    // Set ahead of the repaint and the drawing, because a state of 0 leaves a repaint with nothing
    // to draw.
    USMapState = 1;
    Picture2()->repaint();
    DrawOwnGreatCircle();
}

// The two label items are disabled but keep their check marks; the map's own item loses its mark.
void frmUSGrid::UnloadMenus() {
    for (const char* name : {"mnuGrids", "mnuStates"})
        if (QAction* a = Item(QString::fromLatin1(name)))
            a->setEnabled(false);
    if (QAction* a = Item(QStringLiteral("mnuUs")))
        a->setChecked(false);
}

void frmUSGrid::USInitialize() {
    Initialize();
}

// Stores the ends in hundredths of a degree and draws nothing; DrawUSGreatCircle has to follow for
// the new path to appear.
void frmUSGrid::SetUSLocation(const std::array<QString, 4>& positions) {
    MapOriginLat = ParsePosition(positions[0]) * 100.0F;
    MapOriginLong = ParsePosition(positions[1]) * 100.0F;
    MapDestLat = ParsePosition(positions[2]) * 100.0F;
    MapDestLong = ParsePosition(positions[3]) * 100.0F;
}

void frmUSGrid::DrawUSGreatCircle() {
    DrawOwnGreatCircle();
}

// The flag is set anew at each repaint, so a full one after the rebuilding clears it and
// ShowHeldOverlay has nothing left to do.
void frmUSGrid::RepaintOverlay() {
    // The log is being rebuilt: its plot and overlay come back afterwards.
    m_overlayHeld = LogUpdating;
    if (LogUpdating)
        return;
    MapWindow::RepaintOverlay();
}

// LogUpdating must be false by now, or the requested repaint would hold the overlay once more. The
// flag is cleared as it is read, so a second call asks for no repaint.
void frmUSGrid::ShowHeldOverlay() {
    if (std::exchange(m_overlayHeld, false))
        Picture2()->update();
}

// PointerLat and PointerLong must already hold the square's centre. When it is off the map, the
// result is false and, inside a paint, the message appears only after the return.
bool frmUSGrid::FindCentreOnMap(const QString& GridSquare) {
    if (OnNorthAmericaMap(PointerLat, PointerLong))
        return true;
    // Set first, so that a repaint while the message is up draws nothing.
    USMapState = 0;
    // Holds its own copy of the text, since the timer may run it after the caller's string is
    // gone. The timer call is dropped if the window is destroyed first.
    auto tell = [GridSquare] {
        platform::MsgBox(QStringLiteral("Gridsquare ") + GridSquare +
                             QStringLiteral(" is not located on the North America Map"),
                         QStringLiteral("Gridsquare Not On Map"), platform::MsgStyle::OkOnly);
    };
    // A modal box must not open inside a paint; it follows the paint at once.
    if (InRepaint())
        QTimer::singleShot(0, this, tell);
    else
        tell();
    return false;
}

// Only bit 0 of Shift is tested, so other modifiers may be held too. A press without it leaves the
// flag as it was.
void frmUSGrid::Picture2_MouseDown(int, int Shift, float, float) {
    if (Shift & 1)
        MapPickPending = true;
}

void frmUSGrid::Picture2_MouseMove(int, int, float X, float Y) {
    PointerLat = Y;
    PointerLong = X;
    ShowPositionReadout(Y / 100.0F, X / 100.0F);
}

// Turns twips into pixels and pixels into units. Ten pixels right of the corner and ten below it
// add about 107.1 to the longitude and take about 88.1 from the latitude, since Y grows downwards
// while latitude falls.
void frmUSGrid::Label_MouseMove(const MapLabel& label, float X, float Y) {
    PointerLat = label.MapTop() - Y / float(TwipsPerPixelY) * UnitsDownPerPixel / PixelsDown;
    PointerLong = label.MapLeft() + X / float(TwipsPerPixelX) * UnitsAcrossPerPixel / PixelsAcross;
    ShowPositionReadout(PointerLat / 100.0F, PointerLong / 100.0F);
}

// The click event brings no button with it, so the button is kept here for ShowGridPopupMenu.
void frmUSGrid::Picture2_MouseUp(int Button, int, float, float) {
    LastButton = int16_t(Button);
}

void frmUSGrid::Picture2_Click() {
    ShowGridPopupMenu();
}

void frmUSGrid::Picture2_DblClick() {
    Pick(true);
}

void frmUSGrid::ShowGridPopupMenu() {
    // Whatever happens below, the pick ends with this click.
    struct DropPending {
        // Runs on both ways out, so the flag is still set during the PopupMenu call and drops once
        // that returns.
        ~DropPending() { MapPickPending = false; }
    } drop;
    if (LastButton != 2 || !LogOpen || !MapPickPending)
        return;
    if (QMenu* menu = Host().SquarePopup())
        platform::PopupMenu(*menu, QCursor::pos());
}
