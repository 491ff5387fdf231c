#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWindow>

#include <cstdint>
#include <functional>

class QKeyEvent;
class QMouseEvent;
class QWidget;

// A form's context-help mode at the window: while it is on, a click on one of
// the controls added here shows that control's help topic instead of reaching
// the control. The press is taken before the control sees it, so it neither
// takes the focus (and no entry box is validated for it), nor opens a list,
// nor is pressed; the release and a double click that complete the same click
// go nowhere either. Space, and the keys that open a list, on a control with
// the focus count as a click.
class HelpModeClicks : public QObject {
    Q_OBJECT
public:
    using Topic = std::function<int32_t()>;
    // Shows the topic (ShowHelpPopup) and ends help mode; gets the control
    // clicked, for a form that does more after some of them. A topic of 0
    // has nothing to show.
    using ShowTopic = std::function<void(QWidget* control, int32_t contextId)>;

    HelpModeClicks(QWidget& form, std::function<bool()> helpMode, ShowTopic show);

    void Add(QWidget* control, int32_t contextId);
    // A topic chosen at the click.
    void Add(QWidget* control, Topic topic);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchWindow();
    // The added control that a click at `pos` (the form's coordinates) goes
    // to: a disabled one passes it on to its container, as Qt does.
    QWidget* ControlAt(QPoint pos) const;
    bool MouseEvent(QMouseEvent* event);
    bool KeyEvent(QKeyEvent* event);
    bool ContinuesHelpClick(const QMouseEvent* event, QWidget* control) const;
    void Show(QWidget* control);

    QWidget& m_form;
    QPointer<QWindow> m_window;
    std::function<bool()> m_helpMode;
    ShowTopic m_show;
    QHash<QWidget*, Topic> m_topics;

    // The click that showed help last, so that the rest of it is swallowed.
    struct HelpClick {
        QPointer<QWidget> control;
        int button = 0;
        quint64 time = 0;
        QPoint pos;
        bool held = false;
    };
    HelpClick m_click;
    // The key that showed help, swallowed until it is let go.
    int m_heldKey = 0;
};
