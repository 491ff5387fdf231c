#pragma once

#include "platform/lazydialog.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class frmImage;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;
namespace platform {
class MaskEdBox;
class PictureButton;
} // namespace platform

// The Locations dialog: the current map's origin and destination, typed as
// latitude and longitude or as a 6-character locator, and the default origin
// and destination retrieved (left double-click on a position frame) or stored
// (right double-click). OK has the current map draw the new path; Cancel and
// the close box apply nothing. The frame keeps it hidden between openings;
// its controls are built the first time anything needs them.
class frmLocation : public platform::LazyDialog {
    Q_OBJECT
public:
    // The picture store must outlive the dialog.
    explicit frmLocation(const frmImage& store, QWidget* parent = nullptr);
    ~frmLocation() override;

    // Fills the dialog for the current map; call before each showing. A
    // dialog unloaded by its close box is loaded again first.
    void LocationInitialize();

    // The place and entry modes from the settings store, repairing a damaged
    // "Edit" section; run by the constructor.
    void Load();
    // Stores the place and entry modes: at shut-down and by the close box.
    void Unload();
    bool IsLoaded() const { return m_loaded; }

    // The position and locator boxes' texts as LoadPreferences fills them.
    void SetPositionText(int index, const QString& text);
    void SetGridText(int index, const QString& locator);

    // 0 origin latitude, 1 origin longitude, 2 destination latitude, 3
    // destination longitude.
    platform::MaskEdBox* TextPosition(int index) const { return Ensured(m_textPosition).at(index); }
    // 0 origin, 1 destination.
    platform::MaskEdBox* TextGrid(int index) const { return Ensured(m_textGrid).at(index); }
    // 0 "Lat/Long", 1 "Grid Square".
    QRadioButton* OptionOrigin(int index) const { return Ensured(m_optionOrigin).at(index); }
    QRadioButton* OptionDest(int index) const { return Ensured(m_optionDest).at(index); }
    QGroupBox* Frame3DOrigin() const { return Ensured(m_frameOrigin); }
    QGroupBox* Frame3DDestination() const { return Ensured(m_frameDest); }
    QGroupBox* Frame3DOrgSel() const { return Ensured(m_frameOrgSel); }
    QGroupBox* Frame3DDestSel() const { return Ensured(m_frameDestSel); }
    QToolButton* SSCommandHelp() const { return Ensured(m_help); }
    platform::PictureButton* ImageOK() const { return Ensured(m_ok); }
    platform::PictureButton* ImageCancel() const { return Ensured(m_cancel); }

    bool HelpMode() const { return m_helpMode; }
    int16_t LastButton() const { return m_lastButton; }
    // The four position boxes' texts, as the map windows take them.
    std::array<QString, 4> PositionTexts() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Enter or Space on a focused OK or Cancel presses it.
    void keyPressEvent(QKeyEvent* event) override;
    // Esc works as a press on Cancel.
    void reject() override;

private:
    // Most runs never open the dialog: its controls cost a twelfth of the
    // start-up, so they wait until something asks for them.
    void BuildControls() override;
    void SetTabOrder();
    // The option buttons as Load read them, then the boxes they enable.
    void ApplyEntryModes();
    void ApplyInputModes();
    bool OriginLatLong() const;
    bool DestLatLong() const;
    void EndHelpMode();
    void ShowHelpAndEnd(int32_t contextId);

    void EnterBox(platform::MaskEdBox* box, int32_t helpId);
    void LeavePositionBox(int index);
    void LeaveGridBox(int index);
    void ConnectEntryBox(platform::MaskEdBox* box, int32_t help, std::function<void()> leave);
    void DefaultPosition(int pair);
    void PressButton(platform::PictureButton* button, const QString& name);
    void ImageOK_Click();
    void ImageCancel_Click();
    void HideDialog();

    const frmImage& m_store;

    // The entry modes Load read; the option buttons hold them once they exist.
    bool m_originLatLong = false;
    bool m_destLatLong = false;
    // What LoadPreferences set before the controls existed; the last value of
    // each box, given to the boxes as they are built.
    struct PendingFields {
        std::array<std::optional<QString>, 4> positions;
        std::array<std::optional<QString>, 2> grids;
    };
    PendingFields m_pending;

    std::array<platform::MaskEdBox*, 4> m_textPosition{};
    std::array<platform::MaskEdBox*, 2> m_textGrid{};
    std::array<QRadioButton*, 2> m_optionOrigin{};
    std::array<QRadioButton*, 2> m_optionDest{};
    QGroupBox* m_frameOrigin = nullptr;
    QGroupBox* m_frameDest = nullptr;
    QGroupBox* m_frameOrgSel = nullptr;
    QGroupBox* m_frameDestSel = nullptr;
    QToolButton* m_help = nullptr;
    platform::PictureButton* m_ok = nullptr;
    platform::PictureButton* m_cancel = nullptr;

    bool m_helpMode = false;
    int16_t m_lastButton = 0;
    bool m_loaded = false;
    // The box whose entering step ran last and whose leaving step has not:
    // a window switch leaves and re-enters it without either step.
    QObject* m_enteredBox = nullptr;
    int m_focusReason = 0;
    bool m_backgroundPressed = false;
};
