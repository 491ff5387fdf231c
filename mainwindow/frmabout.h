#pragma once

#include <QDialog>

class frmImage;
class QLabel;
namespace platform {
class PictureButton;
}

// The About box: the program's name, its version and the platform it runs on,
// with the logo. OK, Enter or Esc close it.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(const frmImage& store, QWidget* parent = nullptr);

    QLabel* Label1(int index) const { return index == 0 ? m_title : m_version; }
    QLabel* ImageLogo() const { return m_logo; }
    QWidget* Line1() const { return m_line; }
    platform::PictureButton* ImageOK() const { return m_ok; }

    // "Version 1.2 for <the running system>".
    static QString VersionText();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void Unload();

    QLabel* m_title;
    QLabel* m_version;
    QLabel* m_logo;
    QWidget* m_line;
    platform::PictureButton* m_ok;
};
