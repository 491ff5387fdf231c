#include "popupmenu.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace platform {
namespace {

// While a popup is open it takes every press, also those on the window
// beneath it; this one watches for a press on the popup's opener.
class OpenerWatch final : public QObject {
public:
    OpenerWatch(QMenu& menu, const QWidget* opener) : m_menu(menu), m_opener(opener) {
        if (m_opener != nullptr)
            m_menu.installEventFilter(this);
    }
    ~OpenerWatch() override { m_menu.removeEventFilter(this); }
    OpenerWatch(const OpenerWatch&) = delete;
    OpenerWatch& operator=(const OpenerWatch&) = delete;

    PopupResult::Opener result() const { return m_result; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched != &m_menu ||
            (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick))
            return false;
        const auto* me = static_cast<QMouseEvent*>(event);
        if (m_opener == nullptr || !m_opener->isVisible() || me->button() != Qt::LeftButton ||
            !m_opener->rect().contains(m_opener->mapFromGlobal(me->globalPosition().toPoint())))
            return false;
        // Qt reports the second press of a double click as a double-click
        // event, also when the first went to another window.
        m_result = type == QEvent::MouseButtonDblClick ? PopupResult::Opener::DoubleClicked
                                                       : PopupResult::Opener::Pressed;
        m_menu.setAttribute(Qt::WA_NoMouseReplay);
        m_menu.close();
        return true;
    }

private:
    QMenu& m_menu;
    QPointer<const QWidget> m_opener;
    PopupResult::Opener m_result = PopupResult::Opener::NotPressed;
};

class QtPopupService final : public PopupService {
public:
    PopupResult Popup(QMenu& menu, const QPoint& globalPos, const QWidget* opener) override {
        OpenerWatch watch(menu, opener);
        // QMenu::exec triggers the chosen action itself.
        QAction* chosen = menu.exec(globalPos);
        return {chosen, watch.result()};
    }
};

QtPopupService g_qtPopups;
PopupService* g_service = nullptr;

PopupService& Service() {
    return g_service != nullptr ? *g_service : g_qtPopups;
}

} // namespace

PopupService* SetPopupService(PopupService* service) {
    PopupService* previous = g_service;
    g_service = service;
    return previous;
}

QAction* PopupMenu(QMenu& menu, const QPoint& globalPos) {
    return Service().Popup(menu, globalPos, nullptr).chosen;
}

PopupResult PopupMenuFrom(QMenu& menu, const QPoint& globalPos, const QWidget& opener) {
    return Service().Popup(menu, globalPos, &opener);
}

} // namespace platform
