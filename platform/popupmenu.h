#pragma once

#include <QPoint>

class QAction;
class QMenu;
class QWidget;

// Popup menus at the pointer. The chosen item's action is triggered before
// the popup returns, as a modal popup does.
namespace platform {

// How a popup ended.
struct PopupResult {
    // What a press on the control that opened the popup made of it.
    enum class Opener { NotPressed, Pressed, DoubleClicked };

    // The chosen item; nullptr when the popup was closed without a choice.
    QAction* chosen = nullptr;
    // A press back on the opener closes the popup without a choice; it is
    // DoubleClicked when that press was the second click of a double click.
    Opener opener = Opener::NotPressed;
};

class PopupService {
public:
    virtual ~PopupService() = default;
    // Shows `menu` with its left edge at `globalPos`. `opener`, when given,
    // is the control whose click opened it.
    virtual PopupResult Popup(QMenu& menu, const QPoint& globalPos, const QWidget* opener) = 0;
};

// Installs the service (not owned); nullptr goes back to real popups.
PopupService* SetPopupService(PopupService* service);

// Returns the chosen item, or nullptr.
QAction* PopupMenu(QMenu& menu, const QPoint& globalPos);

// For a popup that a click on `opener` opens: a press back on the opener
// closes the popup and is eaten there (not replayed to the opener), so that a
// double click on the opener reaches the caller through the result.
PopupResult PopupMenuFrom(QMenu& menu, const QPoint& globalPos, const QWidget& opener);

} // namespace platform
