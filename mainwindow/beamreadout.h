#pragma once

#include <QObject>
#include <QString>

class GreatCircleClass;
class QLabel;
class QWidget;

namespace platform {
class TipTool;
}

// The beam heading and distance on the button bar, and the long-path tip
// over the heading.
class BeamReadout : public QObject {
    Q_OBJECT
public:
    // Lays the four labels and the tooltip on `bar`.
    explicit BeamReadout(QWidget* bar);

    void ChangeCaptions(GreatCircleClass& circle);
    void ClearBeamLabels();

    // The tip for the control named `controlName`; empty for no tip.
    QString TipText(const QString& controlName) const;

    QLabel* Label1() const { return m_label1; }
    QLabel* LabelBeam() const { return m_labelBeam; }
    QLabel* Label3() const { return m_label3; }
    QLabel* LabelDistance() const { return m_labelDistance; }
    platform::TipTool* MhTip2() const { return m_tip; }

private:
    QLabel* AddLabel(QWidget* bar, const QString& name, const QString& caption, int leftTwips,
                     bool red);
    void SetAutoSized(QLabel* label, const QString& text);

    QLabel* m_label1;
    QLabel* m_labelBeam;
    QLabel* m_label3;
    QLabel* m_labelDistance;
    platform::TipTool* m_tip;
};
