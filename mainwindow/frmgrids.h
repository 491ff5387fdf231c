#pragma once

#include <QMainWindow>
#include "frmsplash.h"

#include <QPointer>

#include <cstdint>

class QMdiArea;

// The program's frame: menus, the button bar with the heading read-out and the
// area that holds the two map windows. Load() brings the program up; closing
// the frame asks the exit question and shuts the program down.
class frmGrids : public QMainWindow {
    Q_OBJECT
public:
    explicit frmGrids(QWidget* parent = nullptr);
    ~frmGrids() override;

    // Start-up. Returns false when it failed and the program has already ended.
    bool Load();
    // True once the shut-down has run: nothing more is to be handled.
    bool Ended() const { return m_ended; }

    QWidget* PictureButtonBar() const { return m_buttonBar; }
    QMdiArea* MdiArea() const { return m_mdi; }
    frmSplash* Splash() const { return m_splash; }

    // The frame's place and size in twips, and its state: 0 normal, 1 minimised, 2 maximised.
    int32_t Top() const;
    int32_t Left() const;
    int32_t Height() const;
    int32_t Width() const;
    int16_t WindowStateNumber() const;
    // Each returns false when the window refuses the value.
    bool SetTop(int32_t twips);
    bool SetLeft(int32_t twips);
    bool SetHeight(int32_t twips);
    bool SetWidth(int32_t twips);
    bool SetWindowStateNumber(int16_t state);

protected:
    // Start-up steps that load other forms; each may throw platform::ErrorNumber.
    virtual void LoadHiddenForms();
    virtual void LoadMapWindows();

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RestoreGeometry();
    void StartupFailed(int errNumber);
    // The exit question; returns true when the close may go on.
    bool QueryUnload();
    void Unload();
    void SaveOpenLogBeforeExit();
    void SizeButtonBar();

    QWidget* m_buttonBar = nullptr;
    QMdiArea* m_mdi = nullptr;
    QPointer<frmSplash> m_splash;
    bool m_ended = false;
    bool m_unloading = false;
};
