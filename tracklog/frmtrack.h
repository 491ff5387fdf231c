#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

class LogHost;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ToolboxCombo;
namespace platform {
class PictureButton;
}

// The Grid Log Toolbox: a frameless tool window owned by the frame that shows
// the log's bands, the squares logged on the selected band, the selected
// square's status and the counts. Its title bar is drawn by three controls;
// it can be dragged by it, rolled up to it and rolled down again.
//
// Selections made from code run the same steps as the user's, at once;
// LogUpdating keeps those steps from replotting and marking the log changed.
class frmTrack : public QWidget {
    Q_OBJECT
public:
    explicit frmTrack(LogHost& host);

    static constexpr int RolledDownTwips = 3500;

    // The band list and the square list, sorted; item data is the index.
    ToolboxCombo* ComboBand() const { return m_comboBand; }
    ToolboxCombo* ComboGrid() const { return m_comboGrid; }
    QRadioButton* SSOptionWorked(int index) const { return m_options.at(index); }
    QLabel* Label1(int index) const { return m_label1.at(index); }
    QLabel* LabelWorked() const { return m_labelWorked; }
    QLabel* LabelVerified() const { return m_labelVerified; }
    QLabel* LabelMenuBar() const { return m_labelMenuBar; }
    QGroupBox* SSFrameGrid() const { return m_frameGrid; }
    QPushButton* SSCommandHelp() const { return m_commandHelp; }
    QPushButton* SSCommandPopup(int index) const { return m_popups.at(index); }
    platform::PictureButton* PictureControlBox() const { return m_controlBox; }
    platform::PictureButton* PictureRollButton() const { return m_rollButton; }

    bool RolledDown() const { return m_rolledDown; }
    bool HelpMode() const { return m_helpMode; }

    void FillBandCombo();
    void FillGridCombo();
    // Call only while a band is selected.
    void UpdateGridCounts();
    void AlignToolbox();
    void EndHelpMode();

    // The selected band's index and the selected square's entry index; 0 when
    // nothing is selected.
    int16_t SelectedBand() const;
    int16_t SelectedSquare() const;
    // The index of the status option shown.
    int SelectedOption() const;

    // Selections from code; each runs its steps at once.
    void SelectBandAt(int position);
    void SelectBandByName(const QString& name);
    // Selects the square list's item of entry `entry`; false when not listed.
    bool SelectGridEntry(int16_t entry);
    bool HasGridEntry(int16_t entry) const;
    void AddGridItem(const QString& square, int16_t entry);
    // Selecting the option already shown changes nothing and runs nothing.
    void SelectOption(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The square list's position of entry `entry`, or -1.
    int GridItemOf(int16_t entry) const;
    void BuildControls();
    void ConnectControls();
    void SetRollPicture(const char* name);
    void SetTitleBarActive(bool active);
    void ShowHelp(int32_t contextId);

    void BandSelected();
    void SquareSelected();
    void OptionSelected(int index);
    void RollPressed();
    void RollReleased();
    void ControlBoxClicked();
    void HideToolbox();
    void PopupClicked(int index);
    void HelpClicked();

    LogHost& m_host;
    bool m_rolledDown = false;
    bool m_helpMode = false;
    // A band selection is running its steps.
    bool m_bandSelecting = false;
    // A drag by the title bar, until the left button is let go; the window
    // manager moves the window, or this window does where it cannot.
    bool m_dragging = false;
    bool m_systemDrag = false;
    QPoint m_dragOffset;

    platform::PictureButton* m_controlBox = nullptr;
    QLabel* m_labelMenuBar = nullptr;
    platform::PictureButton* m_rollButton = nullptr;
    QPushButton* m_commandHelp = nullptr;
    QLabel* m_labelWorked = nullptr;
    QLabel* m_labelVerified = nullptr;
    ToolboxCombo* m_comboBand = nullptr;
    ToolboxCombo* m_comboGrid = nullptr;
    std::array<QPushButton*, 2> m_popups{};
    QGroupBox* m_frameGrid = nullptr;
    std::array<QRadioButton*, 3> m_options{};
    std::array<QLabel*, 3> m_label1{};
    QButtonGroup* m_optionGroup = nullptr;
};
