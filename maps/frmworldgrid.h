#pragma once

#include "mapwindow.h"

#include <QString>

#include <array>

// The World map, "World Grids". Its picture carries a labelled margin around
// the world, where the pointer reads nothing and picks nothing.
class frmWorldGrid : public MapWindow {
    Q_OBJECT
public:
    explicit frmWorldGrid(MapHost& host);
    ~frmWorldGrid() override;

    void WorldInitialize();
    // The four position texts of the Locations dialog, as SetUSLocation.
    void SetWorldLocation(const std::array<QString, 4>& positions);
    void DrawWorldGreatCircle();

    int16_t& MapState() const override;
    std::shared_ptr<GreatCircleClass>& CircleSlot() const override;

    void Picture2_MouseMove(int Button, int Shift, float X, float Y);
    void Picture2_MouseUp(int Button, int Shift, float X, float Y);
    void Picture2_DblClick();

    // Within +-90 degrees of latitude and +-180 of longitude.
    static bool InsideWorld(float lat, float lon);

protected:
    void LoadSteps() override;
    void UnloadMenus() override;
};

// The World window while one exists, else nullptr.
frmWorldGrid* WorldGridForm();
