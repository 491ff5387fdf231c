#pragma once

#include <QFrame>

// A raised panel whose inside fills from the left with a share of progress,
// the children drawn over the fill.
class ProgressPanel : public QFrame {
    Q_OBJECT
public:
    explicit ProgressPanel(QWidget* parent = nullptr);

    int FloodPercent() const { return m_percent; }
    // Clamped to 0..100; reported on every setting, changed or not.
    void SetFloodPercent(int percent);

signals:
    void FloodPercentChanged(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_percent = 0;
};
