#pragma once

#include <QWidget>

class QLabel;

// The window shown while the program comes up: a framed panel with the
// program's name, its version and a picture of the globe.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QWidget* SSPanel1() const { return m_panel; }
    QLabel* Label1() const { return m_label1; }
    QLabel* Label4() const { return m_label4; }
    QLabel* Image1() const { return m_image1; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_panel;
    QLabel* m_label1;
    QLabel* m_label4;
    QLabel* m_image1;
};
