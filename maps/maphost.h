#pragma once

#include <QString>

class GreatCircleClass;
class frmImage;
class QAction;
class QMdiArea;
class QMenu;

// What the map windows need of the main frame: the heading read-out, the menu
// items and the Edit button that showing and closing a map changes, the
// square popup and the area the windows live in.
class MapHost {
public:
    virtual ~MapHost() = default;

    // Heading and distance of a computed path on the button bar.
    virtual void ChangeCaptions(GreatCircleClass& circle) = 0;
    virtual void ClearBeamLabels() = 0;
    // A menu item by name: "mnuUs", "mnuWorld", "mnuGrids", "mnuStates",
    // "mnuRefresh", "mnuPositions", "mnuFindGrid" ...
    virtual QAction* MenuItem(const QString& name) const = 0;
    // The Edit button: enabled with its raised picture, or disabled with the
    // disabled one.
    virtual bool EditButtonEnabled() const = 0;
    virtual void SetEditButtonEnabled(bool enabled) = 0;
    // mnuPop(2): "Gridsquare Worked", "Gridsquare Verified", "Cancel".
    virtual QMenu* SquarePopup() const = 0;
    virtual QMdiArea* MdiArea() const = 0;
    // The pictures, among them the windows' icon.
    virtual const frmImage& PictureStore() const = 0;
};
