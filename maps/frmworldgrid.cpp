/*
 * Shows the World map, reads the pointer position off it and passes double-clicks inside the world
 * on to Pick. Loading sets the default origin and destination and draws their path; for typed
 * positions SetWorldLocation comes first and DrawWorldGreatCircle second. Pointer moves store
 * PointerLat and PointerLong, and a later double-click is judged by those values.
 */
#include "frmworldgrid.h"

#include "mapstate.h"

#include "appstate/preferences.h"
#include "engine/positiontext.h"
#include "platform/color.h"

#include <QAction>
#include <QMdiSubWindow>

namespace {

// The scale reaches past the world on all four sides: longitude runs from -20384 to -20384 + 41007
// = 20623, and latitude from 10343 down to 10343 - 20203 = -9860, in hundredths of a degree.
// Whatever lies beyond 18000 or 9000 either way is margin.
MapTraits WorldTraits() {
    MapTraits t;
    t.formName = QStringLiteral("frmWorldGrid");
    t.caption = QStringLiteral("World Grids");
    t.mapName = QStringLiteral("World");
    t.picturePath = QStringLiteral(":/maps/worldmap.bmp");
    t.picturePath2x = QStringLiteral(":/maps/worldmap@2x.png");
    t.picturePixels = {517, 377};
    t.boxBorderPixels = 2;
    t.scaleLeft = -20384.0F;
    t.scaleTop = 10343.0F;
    t.scaleWidth = 41007.0F;
    t.scaleHeight = -20203.0F;
    t.viewportDesignTwips = {7815, 5715};
    t.dotRadius = 150;
    t.ringRadius = 750;
    t.findDotRadius = 100;
    t.findRingRadius = 500;
    t.boxBackground = Qt::white;
    t.ownMenuItem = QStringLiteral("mnuWorld");
    t.otherMenuItem = QStringLiteral("mnuUs");
    t.enablesLabelMenus = false;
    t.endLabelsClearReadout = true;
    return t;
}

frmWorldGrid* g_worldGridForm = nullptr;

} // namespace

frmWorldGrid* WorldGridForm() {
    return g_worldGridForm;
}

frmWorldGrid::frmWorldGrid(MapHost& host) : MapWindow(host, WorldTraits()) {
    g_worldGridForm = this;
    using platform::PictureBox;
    PictureBox* box = Picture2();
    connect(box, &PictureBox::MouseMove, this, &frmWorldGrid::Picture2_MouseMove);
    connect(box, &PictureBox::MouseUp, this, &frmWorldGrid::Picture2_MouseUp);
    connect(box, &PictureBox::DblClick, this, &frmWorldGrid::Picture2_DblClick);
}

frmWorldGrid::~frmWorldGrid() {
    // A newer window may have registered itself meanwhile; its pointer must stay.
    if (g_worldGridForm == this)
        g_worldGridForm = nullptr;
}

int16_t& frmWorldGrid::MapState() const {
    return WorldMapState;
}

std::shared_ptr<GreatCircleClass>& frmWorldGrid::CircleSlot() const {
    return WorldGreatCircle;
}

// Takes degrees, so callers divide map units by 100 first: a Y of 9500 becomes 95 and gives false.
bool frmWorldGrid::InsideWorld(float lat, float lon) {
    return lat >= -90.0F && lat <= 90.0F && lon >= -180.0F && lon <= 180.0F;
}

void frmWorldGrid::LoadSteps() {
    Maximize();
    MapOriginLat = DefaultOrigin.Latitude() * 100.0F;
    MapOriginLong = DefaultOrigin.Longitude() * 100.0F;
    MapDestLat = DefaultDestination.Latitude() * 100.0F;
    MapDestLong = DefaultDestination.Longitude() * 100.0F;
    // The ends and the state are in place before the path is drawn, as in the North America
    // window.
    WorldMapState = 1;
    DrawOwnGreatCircle();
}

void frmWorldGrid::UnloadMenus() {
    if (QAction* a = Item(QStringLiteral("mnuWorld")))
        a->setChecked(false);
}

void frmWorldGrid::WorldInitialize() {
    Initialize();
}

// Texts in degrees become hundredths, in the order origin latitude, origin longitude, destination
// latitude, destination longitude. Nothing is drawn yet.
void frmWorldGrid::SetWorldLocation(const std::array<QString, 4>& positions) {
    MapOriginLat = ParsePosition(positions[0]) * 100.0F;
    MapOriginLong = ParsePosition(positions[1]) * 100.0F;
    MapDestLat = ParsePosition(positions[2]) * 100.0F;
    MapDestLong = ParsePosition(positions[3]) * 100.0F;
}

void frmWorldGrid::DrawWorldGreatCircle() {
    DrawOwnGreatCircle();
}

// The position is stored even in the margin, where the read-out is cleared, so Picture2_DblClick
// has to test it again.
void frmWorldGrid::Picture2_MouseMove(int, int, float X, float Y) {
    PointerLat = Y;
    PointerLong = X;
    const float lat = Y / 100.0F;
    const float lon = X / 100.0F;
    if (InsideWorld(lat, lon)) {
        Picture2()->setCursor(Qt::CrossCursor);
        ShowPositionReadout(lat, lon);
    } else {
        // The margin carries the graticule's labels, no position.
        ClearPositionReadout();
        Picture2()->setCursor(Qt::ForbiddenCursor);
    }
}

void frmWorldGrid::Picture2_MouseUp(int Button, int, float, float) {
    LastButton = int16_t(Button);
}

// Uses the position of the last move, since a double-click brings none; in the margin it does
// nothing.
void frmWorldGrid::Picture2_DblClick() {
    if (!InsideWorld(PointerLat / 100.0F, PointerLong / 100.0F))
        return;
    Pick(true);
}
