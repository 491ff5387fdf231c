#pragma once

#include <QPoint>

class QAction;
class QMenu;

// Popup menus at the pointer. The chosen item's action is triggered before
// PopupMenu returns, as a modal popup does; nullptr means the popup was
// closed without a choice.
namespace platform {

class PopupService {
public:
    virtual ~PopupService() = default;
    // Shows `menu` with its left edge at `globalPos`; returns the chosen item.
    virtual QAction* Popup(QMenu& menu, const QPoint& globalPos) = 0;
};

// Installs the service (not owned); nullptr goes back to real popups.
PopupService* SetPopupService(PopupService* service);

QAction* PopupMenu(QMenu& menu, const QPoint& globalPos);

} // namespace platform
