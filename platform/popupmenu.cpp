#include "popupmenu.h"

#include <QAction>
#include <QMenu>

namespace platform {
namespace {

class QtPopupService final : public PopupService {
public:
    QAction* Popup(QMenu& menu, const QPoint& globalPos) override {
        // QMenu::exec triggers the chosen action itself.
        return menu.exec(globalPos);
    }
};

QtPopupService g_qtPopups;
PopupService* g_service = nullptr;

} // namespace

PopupService* SetPopupService(PopupService* service) {
    PopupService* previous = g_service;
    g_service = service;
    return previous;
}

QAction* PopupMenu(QMenu& menu, const QPoint& globalPos) {
    PopupService* s = g_service != nullptr ? g_service : &g_qtPopups;
    return s->Popup(menu, globalPos);
}

} // namespace platform
