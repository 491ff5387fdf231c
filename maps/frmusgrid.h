#pragma once

#include "mapwindow.h"

#include <QString>

#include <array>

class MapLabel;

// The North America map, "US Grids": field and state labels over the
// picture, and the Shift-pick that offers the square under the pointer to
// the open log.
class frmUSGrid : public MapWindow {
    Q_OBJECT
public:
    explicit frmUSGrid(MapHost& host);
    ~frmUSGrid() override;

    void USInitialize();
    // The four position texts of the Locations dialog: origin latitude and
    // longitude, destination latitude and longitude.
    void SetUSLocation(const std::array<QString, 4>& positions);
    void DrawUSGreatCircle();
    // Repaints the map box when a repaint while LogUpdating was set left its
    // path or find marker out.
    void ShowHeldOverlay();

    MapLabel* Label1(int index) const { return m_label1.at(index); }
    MapLabel* LabelState(int index) const { return m_labelState.at(index); }

    int16_t& MapState() const override;
    std::shared_ptr<GreatCircleClass>& CircleSlot() const override;

    // Event handlers; positions in map units (the box) or twips from the
    // label's corner (the labels).
    void Picture2_MouseDown(int Button, int Shift, float X, float Y);
    void Picture2_MouseMove(int Button, int Shift, float X, float Y);
    void Picture2_MouseUp(int Button, int Shift, float X, float Y);
    void Picture2_Click();
    void Picture2_DblClick();
    void Label_MouseMove(const MapLabel& label, float X, float Y);

protected:
    void LoadSteps() override;
    void UnloadMenus() override;
    void RepaintOverlay() override;
    // Refuses a centre off the North America picture.
    bool FindCentreOnMap(const QString& GridSquare) override;

private:
    void ShowGridPopupMenu();
    void ConnectLabel(MapLabel* label);

    std::array<MapLabel*, 20> m_label1{};
    std::array<MapLabel*, 49> m_labelState{};
    // A repaint while the log was being rebuilt drew no overlay: the screen
    // keeps that picture until the box is painted again.
    bool m_overlayHeld = false;
};

// The North America window while one exists, else nullptr: the log commands
// plot on it and the Locations dialog draws on it.
frmUSGrid* USGridForm();

// Whether a centre in map units lies on the North America picture, its edges
// included.
bool OnNorthAmericaMap(float lat, float lon);
