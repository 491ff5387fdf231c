#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QMdiArea;
class QMenu;
class frmImage;
class frmUSGrid;
namespace platform {
class CommonDialog;
}

// What the log commands and the Grid Log Toolbox need of the main frame.
class LogHost {
public:
    virtual ~LogHost() = default;

    // A menu item by name: "mnuClose", "mnuSave", "mnuRollup" ...
    virtual QAction* MenuItem(const QString& name) const = 0;
    // mnuPop(0) the toolbox menu, mnuPop(1) the band menu, mnuPop(2) the square menu.
    virtual QMenu* PopMenu(int index) const = 0;
    // The frame's caption after the log, the plot mode or the band changed.
    virtual void SetMainCaption() = 0;
    // Printers installed in the system.
    virtual int PrinterCount() const = 0;
    // The frame: owner of the toolbox and of the dialogs.
    virtual QWidget* FrameWindow() const = 0;
    // The area the map windows live in; its current window is the active map.
    virtual QMdiArea* MdiArea() const = 0;
    // The North America map window, or nullptr while it is not loaded.
    virtual frmUSGrid* USGrid() const = 0;
    virtual const frmImage& PictureStore() const = 0;
    // The frame's common file dialog, kept between uses.
    virtual platform::CommonDialog& CommonDialog1() = 0;

    // Gives the keyboard focus back to the frame after a click in the toolbox.
    virtual void FocusFrame() {
        if (QWidget* w = FrameWindow()) {
            w->activateWindow();
            w->setFocus();
        }
    }
};
