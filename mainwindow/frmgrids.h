#pragma once

#include "appstate/loadpreferences.h"
#include "formservices/frmimage.h"
#include "frmprefs.h"
#include "frmsplash.h"
#include "maps/frmlocation.h"
#include "maps/frmusgrid.h"
#include "maps/frmworldgrid.h"
#include "maps/maphost.h"
#include "platform/filedialog.h"
#include "tracklog/loghost.h"
#include <QMainWindow>

#include <QPointer>

#include <cstdint>
#include <memory>

class BeamReadout;
namespace platform {
class PictureButton;
}
class MainMenus;
class QMdiArea;

// The program's frame: menus, the button bar with the heading read-out and the
// area that holds the two map windows. Load() brings the program up; closing
// the frame asks the exit question and shuts the program down.
class frmGrids : public QMainWindow,
                 public MapHost,
                 public LogHost,
                 public PrefsHost,
                 private PreferenceFields {
    Q_OBJECT
public:
    explicit frmGrids(QWidget* parent = nullptr);
    ~frmGrids() override;

    // Start-up. Returns false when it failed and the program has already ended.
    bool Load();
    // True once the shut-down has run: nothing more is to be handled.
    bool Ended() const { return m_ended; }

signals:
    // The shut-down has run: the program ends here.
    void ProgramEnded();

public:
    QWidget* PictureButtonBar() const { return m_buttonBar; }
    QMdiArea* MdiArea() const override { return m_mdi; }
    frmSplash* Splash() const { return m_splash; }
    MainMenus* Menus() const { return m_menus; }
    // The hidden picture store, loaded at start-up.
    frmImage* Images() const { return m_image.get(); }
    platform::PictureButton* ImageWorld() const { return m_imageWorld; }
    platform::PictureButton* ImageUS() const { return m_imageUS; }
    platform::PictureButton* ImageEdit() const { return m_imageEdit; }
    platform::PictureButton* ImageExit() const { return m_imageExit; }
    BeamReadout* Readout() const { return m_readout; }

    // The heading read-out.
    void ChangeCaptions(GreatCircleClass& circle) override;
    void ClearBeamLabels() override;
    // Empties the origin and destination labels of the active map window.
    void EraseLabels() override;
    // The caption: the open log, its plot mode and band, or the callsign.
    void SetMainCaption() override;
    // The frame's own caption, without what the area adds for a maximised map.
    QString Caption() const { return m_caption; }

    frmUSGrid* USGrid() const override { return m_us; }
    frmWorldGrid* WorldGrid() const override { return m_world; }
    frmPrefs* Prefs() const { return m_prefs.get(); }
    frmLocation* Location() const { return m_location; }

    // Commands of the menus and the button bar.
    void ShowWorldMap();
    void ShowUSMap();
    void RefreshMap();
    void ToggleGridDesignators();
    void ToggleStates();
    void PlotWorked();
    void PlotVerified();

    QAction* MenuItem(const QString& name) const override;
    QMenu* PopMenu(int index) const override;
    int PrinterCount() const override;
    QWidget* FrameWindow() const override { return const_cast<frmGrids*>(this); }
    const frmImage& PictureStore() const override { return *m_image; }
    platform::CommonDialog& CommonDialog1() override { return m_commonDialog; }
    bool EditButtonEnabled() const override;
    void SetEditButtonEnabled(bool enabled) override;
    QMenu* SquarePopup() const override;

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
    void ConnectCommands();
    void BuildButtons();
    void SetButtonPictures();
    void ShowAbout();
    void PrintLog();
    frmUSGrid* LoadUSGrid();
    frmWorldGrid* LoadWorldGrid();
    void ToggleToolbox(bool show);
    void ShowPreferences();
    // Edit > Locations repaints the map first; the Edit button does not.
    void ShowLocations(bool repaintMapFirst);
    void FindGrid();
    MapWindow* ActiveMap() const;
    // The loaded preferences go into the dialogs' fields.
    void SelectUnits(int16_t units) override;
    void SelectLocatorLength(int16_t digits) override;
    void SetPositionText(int index, const QString& text) override;
    void SetGridText(int index, const QString& locator) override;
    void SetColorSample(int index, int32_t bgr) override;

    QWidget* m_buttonBar = nullptr;
    MainMenus* m_menus = nullptr;
    BeamReadout* m_readout = nullptr;
    QString m_caption = QStringLiteral("Tessarine");
    std::unique_ptr<frmImage> m_image;
    platform::CommonDialog m_commonDialog;
    // After the picture store: the dialog goes before the pictures it shows.
    std::unique_ptr<frmPrefs> m_prefs;
    // Owned by the frame as its parent.
    QPointer<frmLocation> m_location;
    platform::PictureButton* m_imageWorld = nullptr;
    platform::PictureButton* m_imageUS = nullptr;
    platform::PictureButton* m_imageEdit = nullptr;
    platform::PictureButton* m_imageExit = nullptr;
    QPointer<frmUSGrid> m_us;
    QPointer<frmWorldGrid> m_world;
    QMdiArea* m_mdi = nullptr;
    QPointer<frmSplash> m_splash;
    bool m_ended = false;
    bool m_unloading = false;
};
