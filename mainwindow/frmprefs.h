#pragma once

#include "appstate/loadpreferences.h"
#include "frmpalette.h"
#include "platform/lazydialog.h"

#include <QPointer>

#include <array>
#include <cstdint>
#include <optional>

class frmImage;
class frmUSGrid;
class frmWorldGrid;
class GreatCircleClass;
class QFrame;
class QGroupBox;
class QLineEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
namespace platform {
class MaskEdBox;
class PictureButton;
} // namespace platform

// What the Preferences dialog brings up to date in the frame after OK: the
// heading read-out, the end labels and the two map windows (either may be
// closed, then nullptr).
class PrefsHost {
public:
    virtual ~PrefsHost() = default;
    virtual void ChangeCaptions(GreatCircleClass& circle) = 0;
    virtual void ClearBeamLabels() = 0;
    virtual void EraseLabels() = 0;
    virtual frmUSGrid* USGrid() const = 0;
    virtual frmWorldGrid* WorldGrid() const = 0;
    virtual void SetMainCaption() = 0;
};

// A colour sample (Shape1): a rounded rectangle with a solid fill and a black
// border.
class ColorSample : public QWidget {
    Q_OBJECT
public:
    explicit ColorSample(QWidget* parent = nullptr);
    int32_t FillColor() const { return m_fill; }
    void SetFillColor(int32_t bgr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t m_fill = 0;
};

// The Preferences dialog: default origin and destination, locator length,
// the five colours and the distance unit, on three tabs. Each showing fills
// it from the preference variables; OK stores and applies them at once;
// Cancel only hides it. Loaded hidden at start-up; closing it with the close
// box unloads it (its place is written) and ShowModal loads it again. Its
// controls are built the first time anything needs them.
class frmPrefs : public platform::LazyDialog, public PreferenceFields, private PaletteOwner {
    Q_OBJECT
public:
    frmPrefs(const frmImage& store, PrefsHost& host, QWidget* parent = nullptr);
    ~frmPrefs() override;

    // Placement from the settings store and the raised pictures; the first
    // tab. The constructor loads the dialog.
    void Load();
    // Writes the dialog's place; the frame calls it at shut-down.
    void Unload();
    bool Loaded() const { return m_loaded; }
    // Edit > Preferences: loads the dialog when it was closed, then shows it
    // modally.
    int ShowModal();

    // The fields LoadPreferences fills.
    void SelectUnits(int16_t units) override;
    void SelectLocatorLength(int16_t digits) override;
    void SetPositionText(int index, const QString& text) override;
    void SetGridText(int index, const QString& locator) override;
    void SetColorSample(int index, int32_t bgr) override;

    bool HelpMode() const { return m_helpMode; }
    int16_t SelectedColor() const { return Ensured(m_palette)->SelectedColor(); }

    QTabWidget* SSTab1() const { return Ensured(m_tabs); }
    QWidget* TabStrip() const;
    QRadioButton* Option3D1(int i) const { return Ensured(m_units).at(static_cast<size_t>(i)); }
    QRadioButton* OptionLocator(int i) const {
        return Ensured(m_locator).at(static_cast<size_t>(i));
    }
    platform::MaskEdBox* TextPosition(int i) const {
        return Ensured(m_position).at(static_cast<size_t>(i));
    }
    platform::MaskEdBox* TextGrid(int i) const {
        return Ensured(m_grid).at(static_cast<size_t>(i));
    }
    ColorSample* Shape1(int i) const { return Ensured(m_samples).at(static_cast<size_t>(i)); }
    QPushButton* Command1(int i) const { return Ensured(m_change).at(static_cast<size_t>(i)); }
    platform::PictureButton* ImageOK(int tab) const {
        return Ensured(m_ok).at(static_cast<size_t>(tab));
    }
    platform::PictureButton* ImageCancel(int tab) const {
        return Ensured(m_cancel).at(static_cast<size_t>(tab));
    }
    QToolButton* SSCommandHelp(int tab) const {
        return Ensured(m_help).at(static_cast<size_t>(tab));
    }
    QGroupBox* Frame3D2() const { return Ensured(m_frameLocators); }
    QFrame* Frame3D3() const { return Ensured(m_frameColors); }
    QGroupBox* Frame3D4() const { return Ensured(m_frameUnits); }
    // The operator's callsign, shown in the caption and on the printed form.
    QLineEdit* TextCallsign() const { return Ensured(m_callsign); }
    ColorPalette* SSFrame1() const { return Ensured(m_palette); }

    // Help ids of the entry boxes.
    static int32_t PositionHelpId(int index);
    static int32_t GridHelpId(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Most runs never open the dialog: its controls cost a tenth of the
    // start-up, so they wait until something asks for them.
    void BuildControls() override;
    void RaisePictures();
    void BuildPositionsTab(QWidget* page);
    void BuildColorTab(QWidget* page);
    void BuildUnitsTab(QWidget* page);
    void AddTabButtons(QWidget* page, int tab, int helpLeft, int okLeft, int cancelLeft);
    void Refill();
    void Place();

    // PaletteOwner
    bool InHelpMode() const override { return m_helpMode; }
    void EndHelpMode() override;
    void SetSampleColor(int16_t row, int32_t bgr) override;

    void HelpClick();
    void ChangeClick(int row);
    void PositionGotFocus(int index);
    void PositionLostFocus(int index);
    void GridGotFocus(int index);
    void GridLostFocus(int index);
    void RaiseEntryTabButtons();
    void OkCancelMouseDown(platform::PictureButton* button, const QString& raised);
    void OkRelease();
    void CancelRelease();
    void Apply();
    void UpdateCurrentMap();

    const frmImage& m_store;
    PrefsHost& m_host;
    bool m_loaded = false;
    bool m_helpMode = false;
    // The entry box that got the focus and has not lost it yet.
    QPointer<platform::MaskEdBox> m_editing;

    // What LoadPreferences set before the controls existed; the last value of
    // each field, given to the controls as they are built.
    struct PendingFields {
        std::optional<int16_t> units;
        std::optional<int16_t> locatorDigits;
        std::array<std::optional<QString>, 4> positions;
        std::array<std::optional<QString>, 2> grids;
        std::array<std::optional<int32_t>, 5> colors;
    };
    PendingFields m_pending;

    QTabWidget* m_tabs = nullptr;
    std::array<QRadioButton*, 3> m_units{};
    std::array<QRadioButton*, 2> m_locator{};
    std::array<platform::MaskEdBox*, 4> m_position{};
    std::array<platform::MaskEdBox*, 2> m_grid{};
    std::array<ColorSample*, 5> m_samples{};
    std::array<QPushButton*, 5> m_change{};
    std::array<platform::PictureButton*, 3> m_ok{};
    std::array<platform::PictureButton*, 3> m_cancel{};
    std::array<QToolButton*, 3> m_help{};
    QGroupBox* m_frameLocators = nullptr;
    QFrame* m_frameColors = nullptr;
    QGroupBox* m_frameUnits = nullptr;
    QLineEdit* m_callsign = nullptr;
    ColorPalette* m_palette = nullptr;
};
