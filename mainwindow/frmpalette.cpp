/*
 * Lets the user pick one of 16 colours for a colour row of the surrounding dialog. Open sets the
 * global ColorRow and shows the frame; a click on a panel goes through PanelClick, which moves the
 * highlight and records the panel in m_selected. OK or a double click hands that colour to the
 * owner for ColorRow and closes the palette, while Cancel closes it without handing anything over.
 * Close resets m_selected, so each opening after a close starts with nothing chosen.
 */
#include "frmpalette.h"

#include "appstate/appstate.h"
#include "formservices/frmimage.h"
#include "formservices/picturebuttons.h"

#include "platform/color.h"
#include "platform/picturebutton.h"

#include <QMouseEvent>
#include <QPainter>

int16_t ColorRow = 0;

namespace {

// One entry for each colour row, in the order of the ColorRow numbers. The title also serves as
// the key in PaletteHelpId, so no two rows may share one.
struct RowInfo {
    const char* title;
    int32_t changeHelpId;
    int32_t paletteHelpId;
};

constexpr std::array<RowInfo, 5> Rows{{{"State Name Color", 200, 205},
                                       {"Grid Designator Color", 210, 215},
                                       {"Origin Color", 220, 225},
                                       {"Destination Color", 230, 235},
                                       {"Worked/Verified Grid Color", 340, 345}}};

void ShowPicture(platform::PictureButton* button, const frmImage& store, const QString& name) {
    // The picture is fetched for the button's own pixel ratio, so it stays sharp on scaled
    // screens.
    button->SetPicture(store.Picture(name, button->devicePixelRatioF()));
    button->SetPictureName(name);
}

} // namespace

ColorPanel::ColorPanel(QWidget* parent) : QFrame(parent) {}

void ColorPanel::SetColor(int32_t bgr) {
    m_color = bgr;
    update();
}

void ColorPanel::SetHighlighted(bool on) {
    m_highlighted = on;
    update();
}

void ColorPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), platform::FromBgr(m_color));
    if (!m_highlighted) {
        p.setPen(Qt::gray);
        // drawRect paints one pixel beyond the given width and height, so the rectangle is one
        // smaller to keep the right and bottom edges inside the panel.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    // Black outside, white inside: visible on every one of the 16 colours.
    p.setPen(QPen(Qt::black, 2));
    // In a panel 27 pixels wide, the two-pixel black pen covers columns 0-1 and 25-26, and the
    // white line below falls on columns 2 and 24, just inside it.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(rect().adjusted(2, 2, -3, -3));
}

void ColorPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_clicks.Press();
}

void ColorPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The tracker is told whether the button was let go over the panel, and decides if this
    // release completes a click.
    if (m_clicks.Release(rect().contains(event->position().toPoint())))
        emit Click();
}

void ColorPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Qt sends this event in place of the second press, and a release still follows. The tracker
    // has to know about it to handle that release.
    m_clicks.DoubleClick();
    emit DblClick();
}

ColorPalette::ColorPalette(PaletteOwner& owner, const frmImage& store, QWidget* parent)
    : QGroupBox(QStringLiteral("Choose Color"), parent), m_owner(owner), m_store(store) {
    setObjectName(QStringLiteral("SSFrame1"));
    setGeometry(TwipsRect(90, 225, 3075, 1785));
    setAttribute(Qt::WA_NoMousePropagation);
    // Open, it covers the row labels: a group box alone paints no background.
    setAutoFillBackground(true);
    constexpr std::array<int, 4> columnLeft{90, 585, 1080, 1590};
    constexpr std::array<int, 4> rowTop{375, 705, 1035, 1380};
    for (int k = 0; k < 16; ++k) {
        auto* panel = new ColorPanel(this);
        panel->setObjectName(QStringLiteral("pnlColor(%1)").arg(k));
        // The panels run down the columns: k / 4 is the column and k % 4 the row, so panel 6 is in
        // column 1, row 2, at 585, 1035 twips. Panel 0 alone sits 15 twips further left than its
        // column.
        const int left = k == 0 ? 75 : columnLeft[static_cast<size_t>(k / 4)];
        panel->setGeometry(TwipsRect(left, rowTop[static_cast<size_t>(k % 4)], 405, 240));
        connect(panel, &ColorPanel::Click, this, [this, k] { PanelClick(k); });
        connect(panel, &ColorPanel::DblClick, this, [this] { PanelDblClick(); });
        m_panels[static_cast<size_t>(k)] = panel;
    }
    m_ok = new platform::PictureButton(this);
    m_ok->setObjectName(QStringLiteral("ImageColorOK"));
    m_ok->SetBorder(true);
    m_ok->setGeometry(TwipsRect(2025, 375, 900, 570));
    m_cancel = new platform::PictureButton(this);
    m_cancel->setObjectName(QStringLiteral("ImageColorCancel"));
    m_cancel->SetBorder(true);
    m_cancel->setGeometry(TwipsRect(2025, 1035, 900, 570));
    UsePictureButton(m_ok, m_store, QStringLiteral("ImageOK"), [this] { OkClick(); });
    UsePictureButton(m_cancel, m_store, QStringLiteral("ImageCancel"), [this] { CancelClick(); });
    KeepRaisedInHelpMode(m_ok, QStringLiteral("ImageOKUp"));
    KeepRaisedInHelpMode(m_cancel, QStringLiteral("ImageCancelUp"));
    // Starts out in the same state that Close leaves: hidden, disabled and with nothing selected.
    hide();
    setEnabled(false);
}

QString ColorPalette::RowTitle(int row) {
    // at() throws std::out_of_range for a row outside 0 to 4. Open calls this before it changes
    // ColorRow, so a bad row leaves the palette as it was.
    return QLatin1String(Rows.at(static_cast<size_t>(row)).title);
}

int32_t ColorPalette::ChangeHelpId(int row) {
    return Rows.at(static_cast<size_t>(row)).changeHelpId;
}

int32_t ColorPalette::PaletteHelpId(const QString& title) {
    for (const RowInfo& r : Rows)
        if (title == QLatin1String(r.title))
            return r.paletteHelpId;
    // A title that belongs to no row gives 0, as does the "Choose Color" that the frame carries
    // until its first Open.
    return 0;
}

void ColorPalette::KeepRaisedInHelpMode(platform::PictureButton* button, const QString& name) {
    // Connected after the convention's own handler, so this has the last word.
    connect(button, &platform::PictureButton::MouseDown, this, [this, button, name] {
        if (m_owner.InHelpMode())
            ShowPicture(button, m_store, name);
    });
}

void ColorPalette::RaisePictures() {
    ShowPicture(m_ok, m_store, QStringLiteral("ImageOKUp"));
    ShowPicture(m_cancel, m_store, QStringLiteral("ImageCancelUp"));
}

void ColorPalette::Open(int16_t row) {
    setTitle(RowTitle(row));
    // When the palette is already open, only the target changes. With panel 12 highlighted for row
    // 0, Open(2) followed by OK gives that colour to row 2.
    ColorRow = row;
    for (int k = 0; k < 16; ++k)
        m_panels[static_cast<size_t>(k)]->SetColor(PaletteColors[static_cast<size_t>(k)]);
    RaisePictures();
    setEnabled(true);
    show();
    raise();
}

void ColorPalette::Close() {
    hide();
    // NoSelectedColor is 16, one past the last panel, so the index must be tested before it is
    // used.
    if (m_selected >= 0 && m_selected < NoSelectedColor)
        m_panels[static_cast<size_t>(m_selected)]->SetHighlighted(false);
    setEnabled(false);
    m_selected = NoSelectedColor;
}

void ColorPalette::PanelClick(int k) {
    // Clearing the old highlight first keeps at most one panel highlighted, and m_selected names
    // that panel.
    for (ColorPanel* p : m_panels)
        if (p->Highlighted())
            p->SetHighlighted(false);
    m_panels[static_cast<size_t>(k)]->SetHighlighted(true);
    m_selected = static_cast<int16_t>(k);
}

void ColorPalette::ApplySelected() {
    // With nothing selected the row's sample keeps its colour, so OK without a choice changes
    // nothing.
    if (m_selected >= 0 && m_selected < NoSelectedColor)
        m_owner.SetSampleColor(ColorRow, PaletteColors[static_cast<size_t>(m_selected)]);
}

void ColorPalette::PanelDblClick() {
    // The first click of the pair has already gone through PanelClick, so m_selected names the
    // panel that was double-clicked.
    ApplySelected();
    Close();
}

void ColorPalette::OkClick() {
    if (m_owner.InHelpMode())
        m_owner.EndHelpMode();
    // The colour is applied before Close, because Close resets m_selected.
    ApplySelected();
    Close();
}

void ColorPalette::CancelClick() {
    if (m_owner.InHelpMode())
        m_owner.EndHelpMode();
    Close();
}
