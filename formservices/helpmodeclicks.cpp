/*
 * Turns mouse and key clicks on registered controls into calls of the m_show callback while
 * m_helpMode returns true, and swallows those events so that the controls do not act on them. A
 * filter on the form keeps a second filter attached to its current window, where input arrives
 * before the widgets get it. Mouse presses find their control by position and keys by focus; both
 * end in Show. m_click and m_heldKey remember what was taken, so that the matching releases and
 * repeats are swallowed too, even if help mode has ended meanwhile.
 */
#include "helpmodeclicks.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

#include <utility>

namespace {

// The keys that click a focused button or open a focused list.
bool IsClickKey(const QWidget* control, const QKeyEvent* key) {
    // The keypad flag is dropped so that Alt with a keypad arrow opens a list just as Alt with an
    // ordinary arrow does.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (qobject_cast<const QAbstractButton*>(control) != nullptr)
        return mods == Qt::NoModifier &&
               (key->key() == Qt::Key_Space || key->key() == Qt::Key_Select);
    if (qobject_cast<const QComboBox*>(control) != nullptr) {
        if (mods == Qt::NoModifier)
            return key->key() == Qt::Key_Space || key->key() == Qt::Key_Select ||
                   key->key() == Qt::Key_F4;
        return mods == Qt::AltModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down);
    }
    return false;
}

} // namespace

HelpModeClicks::HelpModeClicks(QWidget& form, std::function<bool()> helpMode, ShowTopic show)
    : QObject(&form), m_form(form), m_helpMode(std::move(helpMode)), m_show(std::move(show)) {
    // The window comes with the first showing; the clicks are taken there,
    // before Qt hands the focus to the control under the mouse.
    form.installEventFilter(this);
    WatchWindow();
}

void HelpModeClicks::Add(QWidget* control, int32_t contextId) {
    Add(control, [contextId] { return contextId; });
}

void HelpModeClicks::Add(QWidget* control, Topic topic) {
    m_topics.insert(control, std::move(topic));
    // The map is keyed by the bare pointer, so a dead control's entry must go, or a later widget
    // at the same address would inherit its topic.
    connect(control, &QObject::destroyed, this, [this, control] { m_topics.remove(control); });
}

void HelpModeClicks::WatchWindow() {
    QWindow* window = m_form.windowHandle();
    // There is no window handle before the window is created, and nothing to do while it is
    // unchanged.
    if (window == nullptr || window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    window->installEventFilter(this);
}

QWidget* HelpModeClicks::ControlAt(QPoint pos) const {
    // Climbs from the deepest child to the nearest enabled, registered control. A disabled one is
    // passed over, so a click on it can still reach a registered parent; the form itself never
    // matches.
    for (QWidget* w = m_form.childAt(pos); w != nullptr && w != &m_form; w = w->parentWidget()) {
        if (w->isEnabled() && m_topics.contains(w))
            return w;
        if (w->isWindow() || w->testAttribute(Qt::WA_NoMousePropagation))
            break;
    }
    return nullptr;
}

bool HelpModeClicks::ContinuesHelpClick(const QMouseEvent* event, QWidget* control) const {
    if (!m_click.control || control != m_click.control ||
        static_cast<int>(event->button()) != m_click.button)
        return false;
    if (event->type() == QEvent::MouseButtonDblClick)
        return true;
    // The second press of a double click, as Qt counts one.
    const QStyleHints* hints = QGuiApplication::styleHints();
    // With an interval of 400 ms, presses at 1000 and 1300 belong together (300 <= 400) if the
    // mouse has also stayed close enough.
    return event->timestamp() - m_click.time <=
               static_cast<quint64>(hints->mouseDoubleClickInterval()) &&
           (event->position().toPoint() - m_click.pos).manhattanLength() <=
               hints->mouseDoubleClickDistance();
}

bool HelpModeClicks::MouseEvent(QMouseEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        QWidget* control = ControlAt(event->position().toPoint());
        // Tested before the mode, so a double click's second press is swallowed without showing
        // the topic again.
        if (ContinuesHelpClick(event, control)) {
            m_click.held = true;
            return true;
        }
        m_click = {};
        if (control == nullptr || !m_helpMode())
            return false;
        // Stored before Show, so that a release arriving while the callback runs is already
        // recognised.
        m_click = {control, static_cast<int>(event->button()), event->timestamp(),
                   event->position().toPoint(), true};
        Show(control);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m_click.held && static_cast<int>(event->button()) == m_click.button) {
            m_click.held = false;
            return true;
        }
        return false;
    case QEvent::MouseMove:
        // A popup that opened may have taken the release.
        if (m_click.held && event->buttons() == Qt::NoButton)
            m_click.held = false;
        return m_click.held;
    default:
        return false;
    }
}

bool HelpModeClicks::KeyEvent(QKeyEvent* event) {
    // Auto-repeat presses and releases of the taken key are swallowed as well; only the real
    // release ends the hold.
    if (m_heldKey != 0 && event->key() == m_heldKey) {
        if (event->type() == QEvent::KeyRelease && !event->isAutoRepeat())
            m_heldKey = 0;
        return true;
    }
    if (event->type() != QEvent::KeyPress || !m_helpMode())
        return false;
    QWidget* control = m_form.focusWidget();
    if (control == nullptr || !control->isEnabled() || !m_topics.contains(control) ||
        !IsClickKey(control, event))
        return false;
    m_heldKey = event->key();
    Show(control);
    return true;
}

void HelpModeClicks::Show(QWidget* control) {
    // An empty topic function gives context 0.
    const Topic& topic = m_topics[control];
    m_show(control, topic ? topic() : 0);
}

bool HelpModeClicks::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_form) {
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
            WatchWindow();
        return false;
    }
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return MouseEvent(static_cast<QMouseEvent*>(event));
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return KeyEvent(static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}
