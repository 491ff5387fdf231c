#include "frmtrack.h"

#include "logdata/logstate.h"
#include "loghost.h"
#include "toolboxcombo.h"
#include "toolboxpictures.h"

#include "appstate/appstate.h"
#include "formservices/frmimage.h"
#include "formservices/helpaccess.h"
#include "formservices/helpmodeclicks.h"
#include "maps/loggedplot.h"
#include "maps/mapwindow.h"
#include "platform/fonts.h"
#include "platform/picturebutton.h"
#include "platform/popupmenu.h"
#include "platform/windowmanager.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace {

// Context numbers of the help file.
constexpr int32_t HelpBands = 350;
constexpr int32_t HelpGrids = 360;
constexpr int32_t HelpStatus = 370;
constexpr int32_t HelpBandMenu = 410;
constexpr int32_t HelpGridMenu = 420;

constexpr int MenuBarWidthTwips = 2265;

QPoint TwipsAt(int left, int top) {
    return {TwipsToPixelsX(left), TwipsToPixelsY(top)};
}

// Entries and bands both count from 1. An index out of range, such as 0 for no selection, reads as
// not worked instead of reaching into the arrays.
int16_t StatusOn(int entry, int band) {
    if (entry < 1 || entry > GridCount || band < 1 || band > MaxBands)
        return BandStatusValue::NotWorked;
    return GridEntries[entry].BandStatus[static_cast<std::size_t>(band)];
}

// The three options stand in the order of the status values, so a status serves directly as an
// option index. Other values are turned away here before they index m_options.
bool IsOptionIndex(int i) {
    return i >= 0 && i <= 2;
}

} // namespace

frmTrack::frmTrack(LogHost& host)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), m_host(host) {
    setObjectName(QStringLiteral("frmTrack"));
    setWindowTitle(QStringLiteral("Grid Log Toolbox"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The frame owns it, so it stays above the frame and goes with it.
    platform::SetOwnerWindow(this, host.FrameWindow());
    // The controls must exist before they are connected, and both must be done before the lists
    // are filled, since filling works on the combos and options.
    BuildControls();
    ConnectControls();

    // This is the picture RollReleased shows for the rolled-up state, in which the toolbox starts.
    SetRollPicture("ImageRollDU");
    m_labelMenuBar->setGeometry(m_controlBox->width(), 0, TwipsToPixelsX(MenuBarWidthTwips),
                                m_controlBox->height());
    m_rollButton->move(m_controlBox->width() + m_labelMenuBar->width(), 0);
    SetTitleBarActive(false);
    // Only the title row is inside the window at first. The other controls already sit below it
    // and appear when RollPressed makes the window taller.
    resize(m_controlBox->width() + m_labelMenuBar->width() + m_rollButton->width(),
           m_controlBox->height());
    AlignToolbox();
    FillBandCombo();
    FillGridCombo();
}

// Creates the child controls at fixed positions, given mostly in twips and converted to pixels.
// Buttons and options take no keyboard focus, so clicking them does not pull it away from where it
// is.
void frmTrack::BuildControls() {
    m_controlBox = new platform::PictureButton(this);
    m_controlBox->setObjectName(QStringLiteral("PictureControlBox"));
    m_controlBox->SetPicture(ControlBoxPicture(devicePixelRatioF()));
    m_controlBox->setGeometry(0, 0, 20, 20);

    m_labelMenuBar = new QLabel(QStringLiteral("Grid Log Toolbox"), this);
    m_labelMenuBar->setObjectName(QStringLiteral("LabelMenuBar"));
    m_labelMenuBar->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_labelMenuBar->setAlignment(Qt::AlignCenter);
    m_labelMenuBar->setAutoFillBackground(true);

    m_rollButton = new platform::PictureButton(this);
    m_rollButton->setObjectName(QStringLiteral("PictureRollButton"));
    m_rollButton->setGeometry(0, 0, 20, 20);

    m_commandHelp = new QPushButton(this);
    m_commandHelp->setObjectName(QStringLiteral("SSCommandHelp"));
    m_commandHelp->setIcon(QIcon(HelpArrowPicture(devicePixelRatioF())));
    m_commandHelp->setGeometry(TwipsRect(2400, 390, 360, 360));
    m_commandHelp->setFocusPolicy(Qt::NoFocus);

    const QFont countFont = platform::FormFont(8.25, true, QStringLiteral("MS Sans Serif"));
    m_labelWorked = new QLabel(QStringLiteral("Grids Worked"), this);
    m_labelWorked->setObjectName(QStringLiteral("LabelWorked"));
    m_labelVerified = new QLabel(QStringLiteral("Grids Verified"), this);
    m_labelVerified->setObjectName(QStringLiteral("LabelVerified"));
    for (QLabel* l : {m_labelWorked, m_labelVerified}) {
        l->setFont(countFont);
        l->adjustSize();
    }
    m_labelWorked->move(TwipsAt(135, 465));
    m_labelVerified->move(TwipsAt(135, 870));

    m_comboBand = new ToolboxCombo(this);
    m_comboBand->setObjectName(QStringLiteral("ComboBand"));
    m_comboBand->setGeometry(TwipsRect(135, 1275, 1860, 315));
    m_comboGrid = new ToolboxCombo(this);
    m_comboGrid->setObjectName(QStringLiteral("ComboGrid"));
    m_comboGrid->setGeometry(TwipsRect(135, 1635, 1860, 315));

    const char* popupCaptions[] = {"Bands", "Grids"};
    const int popupTops[] = {1275, 1650};
    for (int i = 0; i < 2; ++i) {
        m_popups[i] = new QPushButton(QLatin1String(popupCaptions[i]), this);
        m_popups[i]->setObjectName(QStringLiteral("SSCommandPopup(%1)").arg(i));
        m_popups[i]->setGeometry(TwipsRect(2145, popupTops[i], 615, 285));
        m_popups[i]->setFocusPolicy(Qt::NoFocus);
    }

    m_frameGrid = new QGroupBox(QStringLiteral("Log Status"), this);
    m_frameGrid->setObjectName(QStringLiteral("SSFrameGrid"));
    m_frameGrid->setGeometry(TwipsRect(135, 2025, 1860, 1275));
    m_optionGroup = new QButtonGroup(this);
    const char* captions[] = {"Not Worked", "Worked", "Verified"};
    const int optionTops[] = {270, 555, 885};
    const int labelTops[] = {315, 600, 915};
    for (int i = 0; i < 3; ++i) {
        m_options[i] = new QRadioButton(m_frameGrid);
        m_options[i]->setObjectName(QStringLiteral("SSOptionWorked(%1)").arg(i));
        m_options[i]->setGeometry(TwipsRect(255, optionTops[i], 255, 255));
        m_options[i]->setFocusPolicy(Qt::NoFocus);
        // The id given here is what SelectedOption gets back from checkedId.
        m_optionGroup->addButton(m_options[i], i);
        m_label1[i] = new QLabel(QLatin1String(captions[i]), m_frameGrid);
        m_label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        m_label1[i]->adjustSize();
        m_label1[i]->move(TwipsAt(525, labelTops[i]));
    }
    m_options[0]->setChecked(true);
}

void frmTrack::ConnectControls() {
    connect(m_comboBand, &QComboBox::activated, this, [this] { BandSelected(); });
    connect(m_comboGrid, &QComboBox::activated, this, [this] { SquareSelected(); });
    for (int i = 0; i < 3; ++i)
        connect(m_options[i], &QRadioButton::clicked, this, [this, i] { OptionSelected(i); });
    for (int i = 0; i < 2; ++i)
        connect(m_popups[i], &QPushButton::clicked, this, [this, i] { PopupClicked(i); });
    connect(m_commandHelp, &QPushButton::clicked, this, [this] { HelpClicked(); });
    connect(m_rollButton, &platform::PictureButton::MouseDown, this, [this] { RollPressed(); });
    connect(m_rollButton, &platform::PictureButton::MouseUp, this, [this] { RollReleased(); });
    connect(m_controlBox, &platform::PictureButton::Click, this, [this] { ControlBoxClicked(); });
    connect(m_controlBox, &platform::PictureButton::DblClick, this, [this] { HideToolbox(); });

    for (QWidget* w : {static_cast<QWidget*>(m_labelMenuBar), static_cast<QWidget*>(m_labelWorked),
                       static_cast<QWidget*>(m_labelVerified), static_cast<QWidget*>(m_frameGrid)})
        w->installEventFilter(this);
    for (QLabel* l : m_label1)
        l->installEventFilter(this);

    auto* help = new HelpModeClicks(
        *this, [this] { return m_helpMode; },
        [this](QWidget* control, int32_t contextId) {
            ShowHelp(contextId);
            EndHelpMode();
            if (control == m_frameGrid || control->parentWidget() == m_frameGrid)
                m_host.FocusFrame();
        });
    help->Add(m_comboBand, HelpBands);
    help->Add(m_comboGrid, HelpGrids);
    help->Add(m_popups[0], HelpBandMenu);
    help->Add(m_popups[1], HelpGridMenu);
    // The status options are disabled in help mode: a click on one reaches
    // the frame.
    help->Add(m_frameGrid, HelpStatus);
    for (QLabel* l : m_label1)
        help->Add(l, HelpStatus);
}

void frmTrack::SetRollPicture(const char* name) {
    const QString picture = QLatin1String(name);
    m_rollButton->SetPicture(m_host.PictureStore().Picture(picture, devicePixelRatioF()));
    m_rollButton->SetPictureName(picture);
    m_rollButton->update();
}

// Paints the title as active or inactive by hand. setColor without a group sets the colour for all
// palette groups, so the look follows the argument and not the real activation of the window.
void frmTrack::SetTitleBarActive(bool active) {
    QPalette p = m_labelMenuBar->palette();
    const QPalette::ColorGroup g = active ? QPalette::Active : QPalette::Inactive;
    p.setColor(QPalette::Window, active ? palette().color(g, QPalette::Highlight)
                                        : palette().color(g, QPalette::Mid));
    p.setColor(QPalette::WindowText, active ? palette().color(g, QPalette::HighlightedText)
                                            : palette().color(g, QPalette::Light));
    m_labelMenuBar->setPalette(p);
    m_labelMenuBar->setProperty("activeTitle", active);
}

void frmTrack::ShowHelp(int32_t contextId) {
    ShowHelpPopup(this, contextId);
}

// Each item carries its band index as data, because sorting by name separates list position from
// index. The list is left with no selection and BandSelected is not run; the caller selects a band
// next.
void frmTrack::FillBandCombo() {
    std::vector<ToolboxCombo::Item> items;
    for (int i = 1; i <= BandCount && i <= MaxBands; ++i)
        items.push_back({BandNames[static_cast<std::size_t>(i)], i});
    m_comboBand->SetSortedItems(std::move(items));
    m_comboBand->setCurrentIndex(-1);
    m_comboBand->update();
}

// Lists the squares worked or verified on the selected band, each with its GridEntries index as
// data. With no valid band the list becomes empty.
void frmTrack::FillGridCombo() {
    // The whole list in one go: a log may hold tens of thousands of squares.
    std::vector<ToolboxCombo::Item> items;
    const int band = SelectedBand();
    if (band >= 1 && band <= MaxBands) {
        items.reserve(static_cast<std::size_t>(GridCount));
        for (int i = 1; i <= GridCount; ++i)
            if (GridEntries[i].BandStatus[static_cast<std::size_t>(band)] !=
                BandStatusValue::NotWorked)
                items.push_back({GridEntries[i].Square, i});
    }
    m_comboGrid->SetSortedItems(std::move(items));
    m_comboGrid->update();
    // The first square is selected and its status shown. For an empty list nothing runs here, and
    // BandSelected resets the option itself.
    if (m_comboGrid->count() > 0) {
        m_comboGrid->setCurrentIndex(0);
        SquareSelected();
    }
}

// Counts over the grid entries for the selected band. A verified square counts as worked too: five
// merely worked and three verified show as 8 worked and 3 verified. Without a valid band both
// counts are 0.
void frmTrack::UpdateGridCounts() {
    const int band = SelectedBand();
    int worked = 0;
    int verified = 0;
    if (band >= 1 && band <= MaxBands) {
        for (const GridEntry& e : GridEntries) {
            const int16_t s = e.BandStatus[static_cast<std::size_t>(band)];
            if (s == BandStatusValue::Worked || s == BandStatusValue::Verified)
                ++worked;
            if (s == BandStatusValue::Verified)
                ++verified;
        }
    }
    m_labelVerified->setText(QStringLiteral("Grids Verified=") + QString::number(verified));
    m_labelWorked->setText(QStringLiteral("Grids Worked=") + QString::number(worked));
    m_labelVerified->adjustSize();
    m_labelWorked->adjustSize();
}

void frmTrack::AlignToolbox() {
    // The corner of the active map's picture area, with the map window taken
    // as filling the frame's map area (as the maps are shown).
    QMdiArea* area = m_host.MdiArea();
    QMdiSubWindow* sub = area != nullptr ? area->currentSubWindow() : nullptr;
    // The cast gives null when the active window is not a map; the toolbox then stays where it is.
    auto* map = sub != nullptr ? qobject_cast<MapWindow*>(sub->widget()) : nullptr;
    if (map == nullptr || map->Picture1() == nullptr)
        return;
    const QPoint origin = area->viewport()->mapToGlobal(QPoint(0, 0));
    const QPoint picture = map->Picture1()->mapTo(map, QPoint(0, 0));
    move(origin + picture);
}

// Undoes what HelpClicked set up: the flag, the disabled options and the cursor.
void frmTrack::EndHelpMode() {
    m_helpMode = false;
    for (QRadioButton* o : m_options)
        o->setEnabled(true);
    unsetCursor();
}

// Returns the data of the selected item, the index into BandNames, and not its position in the
// list.
int16_t frmTrack::SelectedBand() const {
    return static_cast<int16_t>(m_comboBand->SelectedData());
}

// Likewise the index into GridEntries, not the list position.
int16_t frmTrack::SelectedSquare() const {
    return static_cast<int16_t>(m_comboGrid->SelectedData());
}

int frmTrack::SelectedOption() const {
    return m_optionGroup->checkedId();
}

// Takes a position in the sorted list, not a band index, and ignores one outside it. BandSelected
// is called by hand because setCurrentIndex does not emit activated.
void frmTrack::SelectBandAt(int position) {
    if (position < 0 || position >= m_comboBand->count())
        return;
    m_comboBand->setCurrentIndex(position);
    BandSelected();
}

// findText gives -1 for an unknown name, which SelectBandAt ignores, so the selection then stays
// as it was.
void frmTrack::SelectBandByName(const QString& name) {
    SelectBandAt(m_comboBand->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

int frmTrack::GridItemOf(int16_t entry) const {
    // The list is sorted by square, so the entry's square finds its item.
    if (entry < 1 || entry > GridCount)
        return -1;
    return m_comboGrid->FindSorted(GridEntries[entry].Square, entry);
}

bool frmTrack::HasGridEntry(int16_t entry) const {
    return GridItemOf(entry) >= 0;
}

// Returns false and leaves the selection alone when the entry is not in the list, as for a square
// not worked on the selected band when the list was filled.
bool frmTrack::SelectGridEntry(int16_t entry) {
    const int position = GridItemOf(entry);
    if (position < 0)
        return false;
    m_comboGrid->setCurrentIndex(position);
    SquareSelected();
    return true;
}

// Inserts one square in sorted order without refilling the list, and keeps the same square
// selected.
void frmTrack::AddGridItem(const QString& square, int16_t entry) {
    // Adding to an empty list would select the item; the caller selects.
    const QSignalBlocker quiet(m_comboGrid);
    const int selected = m_comboGrid->currentIndex();
    const int position = m_comboGrid->AddSorted(square, entry);
    // An item inserted at or before the selected one pushes it down by one. With item 3 selected,
    // an insertion at 2 makes it 4 and one at 5 leaves it 3; no selection stays -1.
    m_comboGrid->setCurrentIndex(selected < 0 ? -1 : selected + (position <= selected ? 1 : 0));
}

// Checks an option for the program. One that is already checked ends the call, so OptionSelected
// runs only on a real change of option.
void frmTrack::SelectOption(int index) {
    if (!IsOptionIndex(index) || m_options[index]->isChecked())
        return;
    // setChecked does not emit clicked, so the step behind the click is called directly.
    m_options[index]->setChecked(true);
    OptionSelected(index);
}

// Brings the toolbox over to the band now selected: its squares, the global CurrentBand, the
// option, then counts, frame caption and plot.
void frmTrack::BandSelected() {
    {
        // The option steps this runs leave the counts and the plot to the
        // end of this step, which does both for the new band anyway.
        const QScopedValueRollback selecting(m_bandSelecting, true);
        FillGridCombo();
        // CurrentBand keeps its value when no band is selected.
        if (const int16_t band = SelectedBand(); band != 0)
            CurrentBand = band;
        // Needed for a band without squares, where FillGridCombo leaves the old band's option
        // checked. SelectedSquare is 0 in that case, so OptionSelected writes no status.
        SelectOption(SelectedSquare() != 0 ? StatusOn(SelectedSquare(), SelectedBand())
                                           : BandStatusValue::NotWorked);
    }
    UpdateGridCounts();
    m_host.SetMainCaption();
    // While LogUpdating is set the plot is skipped, here and in OptionSelected.
    if (!LogUpdating)
        PlotLoggedGrids();
}

// Shows the stored status of the selected square. Without a selected square the option stays as it
// is.
void frmTrack::SquareSelected() {
    if (SelectedSquare() != 0)
        SelectOption(StatusOn(SelectedSquare(), SelectedBand()));
}

// Stores the option as the status of the selected square on the selected band. A square set to not
// worked stays in the list until FillGridCombo runs again.
void frmTrack::OptionSelected(int index) {
    const int16_t entry = SelectedSquare();
    const int16_t band = SelectedBand();
    // The option index is itself the status value. The range checks skip the write when no square
    // or band is selected.
    if (entry >= 1 && entry <= GridCount && band >= 1 && band <= MaxBands)
        GridEntries[entry].BandStatus[static_cast<std::size_t>(band)] = static_cast<int16_t>(index);
    // During BandSelected this part is left out, as that step ends with the same work once for the
    // new band.
    if (!m_bandSelecting) {
        UpdateGridCounts();
        if (!LogUpdating)
            PlotLoggedGrids();
    }
    if (!LogUpdating)
        LogChanged = true;
}

// The height changes on the press, together with the pressed picture; RollReleased then puts up
// the resting picture. Only the window's height changes, the controls keep their places.
void frmTrack::RollPressed() {
    if (m_helpMode)
        EndHelpMode();
    if (m_rolledDown) {
        resize(width(), m_controlBox->height());
        m_rolledDown = false;
        SetRollPicture("ImageRollUD");
    } else {
        resize(width(), TwipsToPixelsY(RolledDownTwips));
        m_rolledDown = true;
        SetRollPicture("ImageRollDD");
    }
}

// RollPressed has already switched m_rolledDown, so the picture chosen here is the one for the new
// state.
void frmTrack::RollReleased() {
    SetRollPicture(m_rolledDown ? "ImageRollUU" : "ImageRollDU");
    m_host.FocusFrame();
}

void frmTrack::ControlBoxClicked() {
    if (m_helpMode)
        EndHelpMode();
    // Menu 0 belongs to the control box; PopupClicked uses menus 1 and 2.
    QMenu* menu = m_host.PopMenu(0);
    if (menu == nullptr)
        return;
    // The open menu takes the second press of a double click on the control
    // box, so the double click comes back through the popup's result.
    const platform::PopupResult result = platform::PopupMenuFrom(
        *menu, mapToGlobal(QPoint(0, m_controlBox->height())), *m_controlBox);
    if (result.opener == platform::PopupResult::Opener::DoubleClicked)
        HideToolbox();
}

// Clears the check mark of the menu item as well, so that the menu agrees with the hidden toolbox.
void frmTrack::HideToolbox() {
    hide();
    if (QAction* item = m_host.MenuItem(QStringLiteral("mnuRollup")))
        item->setChecked(false);
}

void frmTrack::PopupClicked(int index) {
    if (QMenu* menu = m_host.PopMenu(index + 1))
        platform::PopupMenu(*menu, m_popups[index]->mapToGlobal(QPoint(0, 0)));
}

// Switches help mode on, or off again at a second click. The next click on a control with a help
// topic shows it and ends the mode.
void frmTrack::HelpClicked() {
    if (m_helpMode) {
        EndHelpMode();
        return;
    }
    m_helpMode = true;
    // A disabled option cannot change a status. Its mouse press passes on to the frame around it,
    // where eventFilter shows the status help.
    for (QRadioButton* o : m_options)
        o->setEnabled(false);
    setCursor(Qt::WhatsThisCursor);
}

bool frmTrack::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool release = type == QEvent::MouseButtonRelease;
    if (!press && !release && type != QEvent::MouseMove)
        return QWidget::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);

    if (watched == m_labelMenuBar) {
        const auto endDrag = [this] {
            m_dragging = false;
            m_systemDrag = false;
            SetTitleBarActive(false);
            m_host.FocusFrame();
        };
        if (press) {
            if (me->button() == Qt::LeftButton) {
                SetTitleBarActive(true);
                platform::ReleaseMouseCapture();
                // The title stays active until the button is let go, also
                // while the window manager does the moving.
                m_dragging = true;
                m_systemDrag = platform::StartWindowDrag(this);
                m_dragOffset = me->globalPosition().toPoint() - pos();
            } else {
                m_host.FocusFrame();
            }
        } else if (type == QEvent::MouseMove) {
            if (m_dragging && !(me->buttons() & Qt::LeftButton))
                endDrag(); // the release went elsewhere
            else if (m_dragging && !m_systemDrag)
                move(me->globalPosition().toPoint() - m_dragOffset);
        } else if (release && m_dragging && me->button() == Qt::LeftButton) {
            endDrag();
        }
        return true;
    }
    if (watched == m_labelWorked || watched == m_labelVerified) {
        // A click on a count only ends help mode.
        if (release)
            EndHelpMode();
        return type != QEvent::MouseMove;
    }
    if (watched == m_frameGrid || watched == m_label1[0] || watched == m_label1[1] ||
        watched == m_label1[2]) {
        if (press)
            m_host.FocusFrame();
        return type != QEvent::MouseMove;
    }
    return QWidget::eventFilter(watched, event);
}

void frmTrack::mouseReleaseEvent(QMouseEvent* event) {
    // A click on the background.
    if (m_helpMode)
        EndHelpMode();
    m_host.FocusFrame();
    event->accept();
}

// The rectangle has the rolled-down height in both states. While the toolbox is rolled up, its
// lower part falls outside the window and is not seen.
void frmTrack::paintEvent(QPaintEvent*) {
    // The outline of the rolled-down toolbox.
    QPainter p(this);
    QPen pen(palette().color(QPalette::WindowText));
    pen.setWidth(2);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The inset of 1 keeps the two-pixel pen inside the window. At a width of 191 the right edge
    // is drawn at 190 and covers pixels 189 and 190.
    p.drawRect(QRect(1, 1, width() - 2, TwipsToPixelsY(RolledDownTwips) - 2));
}
