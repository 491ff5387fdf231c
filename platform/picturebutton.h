#pragma once

#include <QPixmap>
#include <QWidget>

namespace platform {

// An image used as a push button: it shows a picture, optionally inside a
// single-line border, and reports the mouse. A click follows a left-button
// release over the image after a press on it. A disabled button gets no mouse
// events at all. As with the classic image control, the second press of a
// double click gives DblClick instead of MouseDown, and no Click.
class PictureButton : public QWidget {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);

    void SetPicture(const QPixmap& picture);
    const QPixmap& Picture() const { return m_picture; }
    // The key of the picture shown, for the code that swaps pictures by name.
    void SetPictureName(const QString& name) { m_pictureName = name; }
    const QString& PictureName() const { return m_pictureName; }

    void SetBorder(bool singleLine);
    bool HasBorder() const { return m_border; }

    QSize sizeHint() const override;

signals:
    void MouseDown(Qt::MouseButton button);
    void MouseUp(Qt::MouseButton button);
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPixmap m_picture;
    QString m_pictureName;
    bool m_border = false;
    bool m_leftPressed = false;
};

} // namespace platform
