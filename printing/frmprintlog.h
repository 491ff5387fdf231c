#pragma once

#include <QDialog>
#include <QMargins>

#include <array>
#include <cstdint>
#include <vector>

class frmImage;
class ProgressPanel;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
namespace platform {
class PictureButton;
class Printer;
} // namespace platform

// The print dialog: when first shown it lists the printers and the current
// printer's fonts behind a cancellable progress panel; then the user picks
// printer, font, band, paper, orientation and copies and prints the log as a
// tracking form, as often as wished, until Cancel closes it. The printers
// come from platform::Printers(); the picture store must outlive the dialog.
class frmPrintLog : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintLog(const frmImage& store, QWidget* parent = nullptr);

    // The search of printers and fonts; runs once, queued by the first show.
    void Activate();
    // Print, as the Print picture button does.
    void Print();

    bool CancelSearch() const { return m_cancelSearch; }
    // The copies chosen, 1 to 10.
    int16_t Copies() const;

    ProgressPanel* SSPanelLooking() const { return m_panel; }
    QLabel* LabelLoading() const { return m_labelLoading; }
    QPushButton* SSCommandExit() const { return m_exit; }
    QGroupBox* SSFrame1() const { return m_frame1; }
    QComboBox* ComboPrinters() const { return m_printers; }
    QLabel* LabelWhere() const { return m_where; }
    QFrame* Line1() const { return m_line1; }
    QComboBox* ComboFonts() const { return m_fonts; }
    QRadioButton* SSOptionOrientation(int i) const { return m_orientation.at(i); }
    QRadioButton* SSOptionPaper(int i) const { return m_paper.at(i); }
    platform::PictureButton* ImagePrint() const { return m_print; }
    platform::PictureButton* ImageCancel() const { return m_cancel; }
    QLabel* LabelCopies() const { return m_copies; }
    // Its values run from -10 at the top to -1 at the bottom, so that the up
    // arrow raises the number of copies; Copies() reads it.
    QScrollBar* VScrollCopies() const { return m_scrollCopies; }
    QComboBox* ComboBands() const { return m_bands; }

    // The height in twips that the window was last given, its frame included.
    int FormHeightTwips() const { return m_heightTwips; }
    // The window manager's frame around the window, which the form's outer
    // width and heights include. Taken from the window manager once it has
    // framed the window; given here, it stands until then.
    QMargins FrameMargins() const { return m_frame; }
    void SetFrameMargins(const QMargins& frame);

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void Load();
    void SetFormHeight(int twips);
    void ApplyFormSize();
    void NoteFrame();
    void LayOutForFace();
    void PlaceSeparator();
    void LayOutPagePictures();
    void CentreLoadingLabel();
    void SelectPrinterItem(int index);
    void ComboPrinters_Click();
    void ShowPort();
    // Shows the port whole, or cut in its middle where it would run past the frame.
    void FitWhere();
    void AddSortedFont(const QString& name);
    void SelectStoredFont();
    void FillBands();
    void ReportNotPrinted(const platform::Printer& printer);
    // Restores the pointer and unloads when the search was cancelled.
    bool StopSearchIfCancelled();
    void Unload();

    const frmImage& m_store;
    bool m_cancelSearch = false;
    bool m_activated = false;
    bool m_unloaded = false;
    bool m_layoutPending = false;
    int m_heightTwips = 0;
    QMargins m_frame;
    std::vector<QWidget*> m_readyOnly;

    ProgressPanel* m_panel;
    QLabel* m_labelLoading;
    QPushButton* m_exit;
    QGroupBox* m_frame1;
    QComboBox* m_printers;
    QLabel* m_where;
    QString m_port;
    QFrame* m_line1;
    QGroupBox* m_frame3;
    QLabel* m_image1;
    QLabel* m_image2;
    QComboBox* m_fonts;
    std::array<QRadioButton*, 2> m_orientation{};
    std::array<QRadioButton*, 2> m_paper{};
    platform::PictureButton* m_print;
    platform::PictureButton* m_cancel;
    QLabel* m_copies;
    QScrollBar* m_scrollCopies;
    QComboBox* m_bands;
};
