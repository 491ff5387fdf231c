#pragma once

#include "platform/picturebox.h"

#include <QFrame>
#include <QGroupBox>
#include <QString>

#include <array>
#include <cstdint>

class frmImage;
namespace platform {
class PictureButton;
}

// The colour row whose palette is open, 0 .. 4 (state names, grid
// designators, origin, destination, worked squares).
extern int16_t ColorRow;

// The 16 standard colours, blue-green-red; panel k shows colour k.
inline constexpr std::array<int32_t, 16> PaletteColors{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// No palette colour highlighted.
inline constexpr int16_t NoSelectedColor = 16;

// One colour of the palette: a panel that can be highlighted and reports
// clicks and double clicks in the classic order (Click, then DblClick).
class ColorPanel : public QFrame {
    Q_OBJECT
public:
    explicit ColorPanel(QWidget* parent = nullptr);

    void SetColor(int32_t bgr);
    int32_t Color() const { return m_color; }
    bool Highlighted() const { return m_highlighted; }
    void SetHighlighted(bool on);

signals:
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int32_t m_color = 0;
    bool m_highlighted = false;
    platform::ClickTracker m_clicks;
};

// What the palette needs of the dialog it sits in.
class PaletteOwner {
public:
    virtual ~PaletteOwner() = default;
    virtual bool InHelpMode() const = 0;
    virtual void EndHelpMode() = 0;
    // The colour sample of `row` takes `bgr` as its fill colour.
    virtual void SetSampleColor(int16_t row, int32_t bgr) = 0;
};

// The palette frame of the colour rows (SSFrame1): 16 colour panels and its
// own OK and Cancel picture buttons. It changes only a row's sample; the
// dialog's OK reads the samples. Hidden and disabled except while open.
class ColorPalette : public QGroupBox {
    Q_OBJECT
public:
    ColorPalette(PaletteOwner& owner, const frmImage& store, QWidget* parent);

    // The title of a row's palette, and the help topics of a row's "Change"
    // button and of its palette.
    static QString RowTitle(int row);
    static int32_t ChangeHelpId(int row);
    static int32_t PaletteHelpId(const QString& title);

    // Opens the palette for `row`, or only retitles it when it is open; the
    // highlight is kept.
    void Open(int16_t row);
    // Hides and disables the palette and drops the highlight.
    void Close();
    // Back to the raised pictures (after the dialog loads again).
    void RaisePictures();

    int16_t SelectedColor() const { return m_selected; }
    ColorPanel* pnlColor(int k) const { return m_panels.at(static_cast<size_t>(k)); }
    platform::PictureButton* ImageColorOK() const { return m_ok; }
    platform::PictureButton* ImageColorCancel() const { return m_cancel; }

private:
    void PanelClick(int k);
    void PanelDblClick();
    void OkClick();
    void CancelClick();
    void ApplySelected();
    void KeepRaisedInHelpMode(platform::PictureButton* button, const QString& name);

    PaletteOwner& m_owner;
    const frmImage& m_store;
    std::array<ColorPanel*, 16> m_panels{};
    platform::PictureButton* m_ok = nullptr;
    platform::PictureButton* m_cancel = nullptr;
    int16_t m_selected = NoSelectedColor;
};
