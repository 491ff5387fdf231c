#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>

class QLabel;
class QWidget;

namespace platform {

// A tooltip that serves the child controls of one container: when the
// pointer has rested over a control for Interval milliseconds it raises
// SetCaption with the control's name, and shows a tip with Caption unless the
// handler left it empty.
class TipTool : public QObject {
    Q_OBJECT
public:
    explicit TipTool(QWidget* container);
    ~TipTool() override;

    int Interval() const { return m_timer.interval(); }
    void SetInterval(int ms) { m_timer.setInterval(ms); }
    // Pixels from the pointer to the tip's top-left corner.
    void SetTipOffset(int left, int top) { m_offset = QPoint(left, top); }

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& text) { m_caption = text; }

    // What the tip describes has changed: a tip that shows asks for its text
    // again, for the control now under its place, and goes when none comes.
    void Refresh();

    // The tip window (hidden while no tip shows).
    QLabel* TipWindow() const { return m_tip; }
    bool TipVisible() const;

signals:
    // Raised after the pointer has rested over `control`; the handler sets Caption.
    void CaptionRequested(const QString& controlName, QWidget* control, const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QWidget* w);
    void Rested();
    void HideTip();

    QWidget* m_container;
    QLabel* m_tip;
    QTimer m_timer;
    QPointer<QWidget> m_over;
    QPoint m_pos;
    QPoint m_offset{10, 10};
    QString m_caption;
};

} // namespace platform
