/*
 * Runs the modal preferences dialog, whose three tabs edit the default positions, the map colours,
 * and the units and callsign. The controls are built on first need; values set earlier wait in
 * m_pending and are replayed by BuildControls. Showing the dialog refills the controls from the
 * global preference variables, and only OK copies them back, saves them and refreshes the current
 * map. The position and grid boxes are checked when they lose the focus: FieldEditPending is set
 * on entry, and while it stays set neither OK nor Cancel goes through. OK and Cancel merely hide
 * the dialog, whereas the close box unloads it and saves its place.
 */
#include "frmprefs.h"

#include "appstate/appstate.h"
#include "appstate/preferences.h"
#include "appstate/settingstable.h"
#include "appstate/textconvert.h"
#include "formservices/frmimage.h"
#include "formservices/globepicture.h"
#include "formservices/helpaccess.h"
#include "formservices/helpmodeclicks.h"
#include "formservices/picturebuttons.h"

#include "engine/entryvalidation.h"
#include "engine/greatcircleclass.h"
#include "engine/positiontext.h"
#include "logdata/logstate.h"
#include "maps/frmusgrid.h"
#include "maps/frmworldgrid.h"
#include "maps/greatcirclepath.h"
#include "maps/loggedplot.h"
#include "maps/maplabel.h"
#include "maps/mapstate.h"
#include "platform/color.h"
#include "platform/fixeddialog.h"
#include "platform/fonts.h"
#include "platform/maskedit.h"
#include "platform/picturebutton.h"
#include "platform/windowmanager.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <utility>

using platform::MaskEdBox;
using platform::PictureButton;

namespace {

// Design size of the dialog, twips.
constexpr int DialogWidthTwips = 6210;
constexpr int DialogHeightTwips = 3300;
// Places on a tab are given from the strip's top; the pages start below the
// tab captions.
constexpr int TabHeaderTwips = 330;

// These follow the order of the addTab calls in BuildControls. They also index the per-tab arrays
// of Help, OK and Cancel buttons, so a reordered tab needs both changed together.
constexpr int TabPositions = 0;
constexpr int TabColor = 1;
constexpr int TabUnits = 2;

// A place on a tab page, in the strip's coordinates.
QRect OnPage(int left, int top, int width, int height) {
    // A design top of 360 becomes 360 - 330 = 30 twips below the page's own top edge; the left
    // edge needs no shift.
    return TwipsRect(left, top - TabHeaderTwips, width, height);
}

// After OK has hidden the dialog every step stands on its own: one that
// fails is skipped and the next runs.
template <class Step> void Ignoring(Step&& step) {
    // Only exceptions are absorbed. What the step changed before it threw stays changed, so a step
    // should hold one independent action.
    try {
        step();
    } catch (...) {
    }
}

QLabel* AddLabel(const QString& text, QWidget* parent, int left, int top) {
    auto* label = new QLabel(text, parent);
    // A click on the label stops here instead of travelling up to the dialog, whose
    // mouseReleaseEvent would end help mode.
    label->setAttribute(Qt::WA_NoMousePropagation);
    label->adjustSize();
    label->move(TwipsToPixelsX(left), TwipsToPixelsY(top));
    return label;
}

QLabel* AddPicture(QWidget* page, const QString& name, int left, int top) {
    auto* image = new QLabel(page);
    image->setObjectName(name);
    image->setAttribute(Qt::WA_NoMousePropagation);
    image->setGeometry(OnPage(left, top, 540, 540));
    image->setFrameStyle(QFrame::Box | QFrame::Plain);
    image->setAlignment(Qt::AlignCenter);
    return image;
}

// Draws a tab's picture once the page's controls are in: it keeps its place
// and shrinks, square, to end a little above the controls below it, since
// the frames fill their background and would cover its foot.
void FitPicture(QLabel* image) {
    constexpr int kGap = 2;
    const QRect place = image->geometry();
    // QRect::bottom() is the last row inside the rectangle, hence the ones in the sums here. With
    // place at top 10 and height 36, bottom is 45; a control starting at row 40 lowers it to 40 -
    // 1 - 2 = 37, which leaves rows 38 and 39 blank and gives a side of 37 - 10 + 1 = 28.
    int bottom = place.bottom();
    for (const QWidget* other :
         image->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Only controls that start lower than the picture and overlap it horizontally count; one
        // beside it does not shrink it.
        const QRect g = other->geometry();
        if (other != image && g.top() > place.top() && g.left() <= place.right() &&
            g.right() >= place.left())
            bottom = std::min(bottom, g.top() - 1 - kGap);
    }
    const int side = bottom - place.top() + 1;
    // The resize comes first because the pixmap is drawn for the contents rectangle, the area left
    // inside the frame line at the new size.
    image->resize(side, side);
    image->setPixmap(DrawGlobePicture(image->contentsRect().size(), image->devicePixelRatioF()));
}

MaskEdBox* AddEntryBox(QWidget* frame, const QString& name, const QString& mask, QRect place) {
    auto* box = new MaskEdBox(frame);
    box->setObjectName(name);
    box->SetMask(mask);
    box->setGeometry(place);
    return box;
}

void ShowPicture(PictureButton* button, const frmImage& store, const QString& name) {
    // The name is stored along with the picture because RaiseEntryTabButtons compares it to learn
    // which picture the button shows. Setting one without the other would make that test answer
    // wrongly.
    button->SetPicture(store.Picture(name, button->devicePixelRatioF()));
    button->SetPictureName(name);
}

void SetTextColor(QWidget* label, int32_t bgr) {
    // palette() gives a copy to work on, so the change counts only once it is set back. The other
    // colour roles are left as they were.
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, platform::FromBgr(bgr));
    label->setPalette(p);
}

// A stored place in twips; a damaged one is deleted and read again.
int32_t ReadPlace(const Settings::Key& key, int32_t centred) {
    const QString fallback = QString::number(centred);
    // The centred place serves twice: as the default text for a missing setting, and as the final
    // number if the text read after the deletion still does not parse. The caller therefore gets a
    // usable number in either case.
    if (const auto v = TextToLong(Settings::Read(key, fallback)))
        return *v;
    Settings::Delete(key);
    return TextToLong(Settings::Read(key, fallback)).value_or(centred);
}

int32_t Centred(int screenTwips, int sizeTwips) {
    // Under the default rounding mode halves go to the even neighbour: a screen of 15363 twips and
    // a size of 6210 give 4576.5, which becomes 4576, while 15365 gives 4577.5 and becomes 4578. A
    // screen smaller than the dialog gives a negative place.
    return static_cast<int32_t>(std::nearbyint((screenTwips - sizeTwips) / 2.0));
}

} // namespace

ColorSample::ColorSample(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoMousePropagation);
}

// The sample also holds the user's choice until OK, when Apply reads it back through FillColor.
// Changing it here leaves the global colours alone.
void ColorSample::SetFillColor(int32_t bgr) {
    m_fill = bgr;
    update();
}

void ColorSample::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(platform::FromBgr(m_fill));
    // The corner radius is a quarter of the shorter side, so a sample 34 by 18 pixels gets corners
    // of 4.5.
    const qreal radius = std::min(width(), height()) / 4.0;
    // The half-pixel inset puts the middle of the one-pixel pen on pixel centres. Without it the
    // outline would be blurred and its outer half cut off at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

frmPrefs::frmPrefs(const frmImage& store, PrefsHost& host, QWidget* parent)
    : LazyDialog(parent, platform::FixedDialogFlags(platform::CloseBox::Shown)), m_store(store),
      m_host(host) {
    setObjectName(QStringLiteral("frmPrefs"));
    setWindowTitle(QStringLiteral("Preferences"));
    setFont(platform::FormFont(8.25, true));
    setModal(true);
    // The size must be fixed before the controls are built, since BuildControls stretches the tab
    // widget over width() and height().
    setFixedSize(TwipsToPixelsX(DialogWidthTwips), TwipsToPixelsY(DialogHeightTwips - 30));

    // The controls come later; a picture they will lack still fails the
    // start-up, as it did when they were built here.
    RequireButtonPictures(m_store, {QStringLiteral("ImageOK"), QStringLiteral("ImageCancel")});

    // With no controls yet, this only places the window and marks it loaded. BuildControls later
    // raises the pictures and selects the first tab itself.
    Load();
}

// The null signal and slot arguments drop all connections from a box to this dialog, including the
// lambdas, which were connected with the dialog as their context.
frmPrefs::~frmPrefs() {
    if (!Built())
        return;
    // QDialog's destructor hides the window, which takes the focus from an
    // entry box: its leaving step must not run on a half-destroyed dialog.
    for (MaskEdBox* box : m_position)
        disconnect(box, nullptr, this, nullptr);
    for (MaskEdBox* box : m_grid)
        disconnect(box, nullptr, this, nullptr);
}

// The order matters: the pages are filled first, then the filters and help topics are attached to
// the controls that now exist, and the pending values go in last so that nothing here overwrites
// them.
void frmPrefs::BuildControls() {
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->setGeometry(0, 0, width(), height());
    auto* positions = new QWidget;
    auto* color = new QWidget;
    auto* units = new QWidget;
    // The pages join the tab widget before they are filled, so a label measured by adjustSize
    // already has the font inherited from the dialog.
    m_tabs->addTab(positions, QStringLiteral("Positions"));
    m_tabs->addTab(color, QStringLiteral("Color"));
    m_tabs->addTab(units, QStringLiteral("Units"));
    BuildPositionsTab(positions);
    BuildColorTab(color);
    BuildUnitsTab(units);
    // The pages and frames get this filter again in the loop below. Qt then moves an already
    // installed filter instead of adding a second one, so an event is not handled twice.
    for (QWidget* page : {positions, color, units})
        page->installEventFilter(this);

    // Key preview: the dialog sees Esc and Enter before any control does.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // The first function tells whether help mode is on, the second answers a help click. A context
    // number of 0 opens no topic but still ends help mode.
    auto* help = new HelpModeClicks(
        *this, [this] { return m_helpMode; },
        [this](QWidget*, int32_t contextId) {
            if (contextId != 0)
                ShowHelpPopup(this, contextId);
            EndHelpMode();
        });
    for (int i = 0; i < 4; ++i)
        help->Add(m_position[static_cast<size_t>(i)], PositionHelpId(i));
    for (int i = 0; i < 2; ++i)
        help->Add(m_grid[static_cast<size_t>(i)], GridHelpId(i));
    // The option buttons are disabled in help mode: a click on one reaches
    // its frame.
    help->Add(m_frameLocators, 190);
    help->Add(m_frameUnits, 240);
    for (int row = 0; row < 5; ++row)
        help->Add(m_change[static_cast<size_t>(row)], ColorPalette::ChangeHelpId(row));
    // The palette squares get a function instead of a fixed number, because their topic depends on
    // the palette's title, which is read only when the function is called.
    for (int k = 0; k < 16; ++k)
        help->Add(m_palette->pnlColor(k),
                  [this] { return ColorPalette::PaletteHelpId(m_palette->title()); });

    // As Load has left the dialog.
    RaisePictures();
    m_tabs->setCurrentIndex(TabPositions);

    // exchange empties m_pending, so the values are replayed once. The setters used below reach
    // the controls only while Built() is true; otherwise they would put the values back into
    // m_pending.
    const PendingFields pending = std::exchange(m_pending, {});
    // The test is for a value having been set, not for it being non-zero: 0 is a valid choice and
    // means the first button.
    if (pending.units)
        SelectUnits(*pending.units);
    if (pending.locatorDigits)
        SelectLocatorLength(*pending.locatorDigits);
    for (int i = 0; i < 4; ++i)
        if (const auto& text = pending.positions[static_cast<size_t>(i)])
            SetPositionText(i, *text);
    for (int i = 0; i < 2; ++i)
        if (const auto& locator = pending.grids[static_cast<size_t>(i)])
            SetGridText(i, *locator);
    for (int i = 0; i < 5; ++i)
        if (const auto& bgr = pending.colors[static_cast<size_t>(i)])
            SetColorSample(i, *bgr);
}

void frmPrefs::BuildPositionsTab(QWidget* page) {
    // The picture is created first but fitted at the end of the method, because FitPicture
    // measures the other controls on the page and they must already be in place.
    QLabel* picture = AddPicture(page, QStringLiteral("Image1"), 165, 360);
    AddTabButtons(page, TabPositions, 5835, 4080, 5160);

    struct Point {
        const char* frameName;
        const char* caption;
        int top;
        int labelTop;
        int boxTop;
        int boxHeight;
        std::array<const char*, 3> labels;
        std::array<int, 3> boxLeft;
    };
    const std::array<Point, 2> points{{
        {"Frame3DOrigin",
         "Origin",
         765,
         345,
         300,
         285,
         {"Label2", "Label3", "Label4"},
         {975, 3150, 4830}},
        {"Frame3D1",
         "Destination",
         1620,
         360,
         330,
         285,
         {"Label1", "Label5", "Label6"},
         {915, 3150, 4845}},
    }};
    for (int p = 0; p < 2; ++p) {
        const Point& pt = points[static_cast<size_t>(p)];
        auto* frame = new QGroupBox(QLatin1String(pt.caption), page);
        frame->setObjectName(QLatin1String(pt.frameName));
        frame->setAttribute(Qt::WA_NoMousePropagation);
        // Filled, as a frame is on its container; the picture above it is
        // fitted to end clear of it, caption included.
        frame->setAutoFillBackground(true);
        frame->setGeometry(OnPage(105, pt.top, 6015, 840));
        const std::array<const char*, 3> captions{"Latitude", "Longitude", "Grid"};
        const std::array<int, 3> labelLeft{120, 2160, 4365};
        for (int c = 0; c < 3; ++c)
            AddLabel(QLatin1String(captions[static_cast<size_t>(c)]), frame,
                     labelLeft[static_cast<size_t>(c)], pt.labelTop)
                ->setObjectName(QLatin1String(pt.labels[static_cast<size_t>(c)]));
        // Latitudes take the even indices and longitudes the odd ones: the origin has boxes 0 and
        // 1, the destination 2 and 3. The focus handlers, Refill and Apply all rely on this
        // numbering.
        const int lat = 2 * p;
        const int lon = 2 * p + 1;
        // The masks differ in the degrees: two digits for a latitude, three for a longitude.
        m_position[static_cast<size_t>(lat)] = AddEntryBox(
            frame, QStringLiteral("TextPosition(%1)").arg(lat), QStringLiteral("## ##.# >?"),
            TwipsRect(pt.boxLeft[0], pt.boxTop, 1125, pt.boxHeight));
        m_position[static_cast<size_t>(lon)] = AddEntryBox(
            frame, QStringLiteral("TextPosition(%1)").arg(lon), QStringLiteral("### ##.# >?"),
            TwipsRect(pt.boxLeft[1], pt.boxTop, 1125, pt.boxHeight));
        m_grid[static_cast<size_t>(p)] =
            AddEntryBox(frame, QStringLiteral("TextGrid(%1)").arg(p), QStringLiteral(">??##??"),
                        TwipsRect(pt.boxLeft[2], pt.boxTop, 1005, pt.boxHeight));
    }
    for (int i = 0; i < 4; ++i) {
        MaskEdBox* box = m_position[static_cast<size_t>(i)];
        // The index is captured by value, since the loop variable is gone by the time the signal
        // arrives. It lets one handler serve all four boxes.
        connect(box, &MaskEdBox::GotFocus, this, [this, i] { PositionGotFocus(i); });
        connect(box, &MaskEdBox::LostFocus, this, [this, i] { PositionLostFocus(i); });
    }
    for (int i = 0; i < 2; ++i) {
        MaskEdBox* box = m_grid[static_cast<size_t>(i)];
        connect(box, &MaskEdBox::GotFocus, this, [this, i] { GridGotFocus(i); });
        connect(box, &MaskEdBox::LostFocus, this, [this, i] { GridLostFocus(i); });
    }

    m_frameLocators = new QGroupBox(QStringLiteral("Grid Locators"), page);
    m_frameLocators->setObjectName(QStringLiteral("Frame3D2"));
    m_frameLocators->setGeometry(OnPage(105, 2520, 3195, 600));
    m_frameLocators->installEventFilter(this);
    const std::array<const char*, 2> digits{"4 Digit", "6 Digit"};
    const std::array<QRect, 2> places{TwipsRect(780, 270, 855, 195),
                                      TwipsRect(2010, 270, 825, 195)};
    for (int d = 0; d < 2; ++d) {
        // Both buttons share the frame as parent, which makes them exclusive in Qt: checking one
        // clears the other, so the setters only ever need to check.
        auto* option =
            new QRadioButton(QLatin1String(digits[static_cast<size_t>(d)]), m_frameLocators);
        option->setObjectName(QStringLiteral("OptionLocator(%1)").arg(d));
        // The captions need a little more room than the design's boxes give.
        option->setGeometry(places[static_cast<size_t>(d)].adjusted(0, -3, 20, 3));
        m_locator[static_cast<size_t>(d)] = option;
    }
    FitPicture(picture);
}

void frmPrefs::BuildColorTab(QWidget* page) {
    QLabel* picture = AddPicture(page, QStringLiteral("Image2"), 135, 450);
    AddTabButtons(page, TabColor, 5835, 3810, 4890);

    m_frameColors = new QFrame(page);
    m_frameColors->setObjectName(QStringLiteral("Frame3D3"));
    m_frameColors->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_frameColors->setGeometry(OnPage(810, 375, 5025, 2115));
    m_frameColors->installEventFilter(this);

    struct Row {
        const char* labelName;
        const char* caption;
        int labelTop;
        int buttonLeft;
        int buttonTop;
        int sampleTop;
    };
    // The row number identifies the colour throughout: 0 state names, 1 grid designators, 2
    // origin, 3 destination, 4 worked squares. Refill and Apply use the same numbers, so a new or
    // moved row must be changed there too.
    const std::array<Row, 5> rows{
        {{"Label8", "State Names", 225, 3285, 165, 150},
         {"Label9", "U.S. Map Grid Designators", 615, 3270, 555, 555},
         {"Label10", "Point of Origin", 1020, 3285, 960, 960},
         {"Label11(0)", "Point of Destination", 1425, 3285, 1350, 1350},
         {"Label12", "Worked/Verified Gridsquares", 1785, 3285, 1740, 1740}}};
    for (int i = 0; i < 5; ++i) {
        const Row& r = rows[static_cast<size_t>(i)];
        AddLabel(QLatin1String(r.caption), m_frameColors, 225, r.labelTop)
            ->setObjectName(QLatin1String(r.labelName));
        auto* change = new QPushButton(QStringLiteral("Change"), m_frameColors);
        change->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        // A push button in a QDialog is otherwise an automatic default button, which Enter may
        // press.
        change->setAutoDefault(false);
        change->setGeometry(TwipsRect(r.buttonLeft, r.buttonTop, 825, 270));
        connect(change, &QPushButton::clicked, this, [this, i] { ChangeClick(i); });
        m_change[static_cast<size_t>(i)] = change;
        auto* sample = new ColorSample(m_frameColors);
        sample->setObjectName(QStringLiteral("Shape1(%1)").arg(i));
        sample->setGeometry(TwipsRect(4410, r.sampleTop, 510, 270));
        m_samples[static_cast<size_t>(i)] = sample;
    }
    m_palette = new ColorPalette(*this, m_store, m_frameColors);
    FitPicture(picture);
}

void frmPrefs::BuildUnitsTab(QWidget* page) {
    QLabel* picture = AddPicture(page, QStringLiteral("Image3"), 150, 480);
    AddTabButtons(page, TabUnits, 5820, 4080, 5160);

    m_frameUnits = new QGroupBox(QStringLiteral("Distance Units"), page);
    m_frameUnits->setObjectName(QStringLiteral("Frame3D4"));
    m_frameUnits->setGeometry(OnPage(1365, 495, 2160, 2400));
    m_frameUnits->installEventFilter(this);
    const std::array<const char*, 3> captions{"Statute Miles", "Nautical Miles", "Kilometers"};
    const std::array<int, 3> tops{615, 1065, 1530};
    // The button number is the value kept in DistanceUnits: 0 for statute miles, 1 for nautical
    // miles, 2 for kilometers.
    for (int u = 0; u < 3; ++u) {
        auto* option =
            new QRadioButton(QLatin1String(captions[static_cast<size_t>(u)]), m_frameUnits);
        option->setObjectName(QStringLiteral("Option3D1(%1)").arg(u));
        option->setGeometry(TwipsRect(210, tops[static_cast<size_t>(u)], 1530, 225));
        platform::WidenToCaption(option);
        m_units[static_cast<size_t>(u)] = option;
    }

    auto* callsignFrame = new QGroupBox(QStringLiteral("Callsign"), page);
    callsignFrame->setObjectName(QStringLiteral("FrameCallsign"));
    callsignFrame->setGeometry(OnPage(3705, 495, 1935, 840));
    // A plain line edit without the focus handlers of the masked boxes: typing here does not set
    // FieldEditPending, so Enter in this box can apply the dialog directly.
    m_callsign = new QLineEdit(callsignFrame);
    m_callsign->setObjectName(QStringLiteral("TextCallsign"));
    m_callsign->setGeometry(TwipsRect(150, 330, 1635, 330));
    FitPicture(picture);
}

// Each tab page gets its own three buttons, stored under the tab's index. OK and Cancel act on the
// release; the press comes first and forces the check of an entry still being edited.
void frmPrefs::AddTabButtons(QWidget* page, int tab, int helpLeft, int okLeft, int cancelLeft) {
    auto* help = new QToolButton(page);
    help->setObjectName(QStringLiteral("SSCommandHelp(%1)").arg(tab));
    help->setText(QStringLiteral("?"));
    help->setGeometry(OnPage(helpLeft, 375, 330, 330));
    connect(help, &QToolButton::clicked, this, [this] { HelpClick(); });
    m_help[static_cast<size_t>(tab)] = help;

    auto* ok = new PictureButton(page);
    ok->setObjectName(QStringLiteral("ImageOK(%1)").arg(tab));
    ok->SetBorder(true);
    ok->setGeometry(OnPage(okLeft, 2535, 945, 600));
    UsePictureButton(ok, m_store, QStringLiteral("ImageOK"), nullptr);
    // After the convention's handlers, so these decide what the press shows.
    connect(ok, &PictureButton::MouseDown, this,
            [this, ok] { OkCancelMouseDown(ok, QStringLiteral("ImageOKUp")); });
    connect(ok, &PictureButton::MouseUp, this, [this] { OkRelease(); });
    m_ok[static_cast<size_t>(tab)] = ok;

    auto* cancel = new PictureButton(page);
    cancel->setObjectName(QStringLiteral("ImageCancel(%1)").arg(tab));
    cancel->SetBorder(true);
    cancel->setGeometry(OnPage(cancelLeft, 2535, 945, 600));
    UsePictureButton(cancel, m_store, QStringLiteral("ImageCancel"), nullptr);
    connect(cancel, &PictureButton::MouseDown, this,
            [this, cancel] { OkCancelMouseDown(cancel, QStringLiteral("ImageCancelUp")); });
    connect(cancel, &PictureButton::MouseUp, this, [this] { CancelRelease(); });
    m_cancel[static_cast<size_t>(tab)] = cancel;
}

QWidget* frmPrefs::TabStrip() const {
    return Ensured(m_tabs)->tabBar();
}

int32_t frmPrefs::PositionHelpId(int index) {
    // The topic numbers do not rise evenly with the box index, hence a table. An index outside 0
    // to 3 throws std::out_of_range.
    constexpr std::array<int32_t, 4> ids{120, 130, 125, 140};
    return ids.at(static_cast<size_t>(index));
}

int32_t frmPrefs::GridHelpId(int index) {
    return index == 0 ? 150 : 160;
}

// --- Loading, placement and unloading ---------------------------------------

void frmPrefs::Load() {
    m_helpMode = false;
    Place();
    if (Built()) {
        RaisePictures();
        // OK and Cancel leave m_loaded set, so the dialog reopens on the tab and at the place it
        // had. After the close box Unload has cleared it, and the next showing starts on the first
        // tab at the saved place.
        if (!m_loaded)
            m_tabs->setCurrentIndex(TabPositions);
    }
    m_loaded = true;
}

// Needs the controls: Load asks Built() first, and BuildControls calls it once all the tabs are
// filled.
void frmPrefs::RaisePictures() {
    for (int tab = 0; tab < 3; ++tab) {
        ShowPicture(m_ok[static_cast<size_t>(tab)], m_store, QStringLiteral("ImageOKUp"));
        ShowPicture(m_cancel[static_cast<size_t>(tab)], m_store, QStringLiteral("ImageCancelUp"));
    }
    m_palette->RaisePictures();
}

void frmPrefs::Place() {
    const int32_t top =
        ReadPlace(Settings::PrefTop, Centred(platform::ScreenHeightTwips(), DialogHeightTwips));
    const int32_t left =
        ReadPlace(Settings::PrefLeft, Centred(platform::ScreenWidthTwips(), DialogWidthTwips));
    move(TwipsToPixelsX(left), TwipsToPixelsY(top));
}

void frmPrefs::Unload() {
    // Makes a second call harmless, so the place is written once per loading.
    if (!m_loaded)
        return;
    // Where the platform cannot tell a window's position, the place saved earlier is kept instead
    // of being overwritten with a meaningless one.
    if (platform::WindowPlacesKnown()) {
        // The reverse of Place: at 15 twips per pixel a window at row 200 is stored as 3000. In Qt
        // both pos() and move() count the window frame, so the dialog does not creep from one
        // opening to the next.
        Settings::Write(Settings::PrefTop, QString::number(pos().y() * TwipsPerPixelY));
        Settings::Write(Settings::PrefLeft, QString::number(pos().x() * TwipsPerPixelX));
    }
    if (Built())
        m_palette->Close();
    EndHelpMode();
    m_loaded = false;
}

int frmPrefs::ShowModal() {
    if (!m_loaded)
        Load();
    // OK and Cancel both end the loop by hide(), which sets no result, so the returned number does
    // not tell them apart.
    return exec();
}

void frmPrefs::closeEvent(QCloseEvent* event) {
    // The close box: the dialog unloads, nothing is applied.
    Unload();
    // The base class hides the window, so Unload has run before it and read the position while the
    // dialog was still on the screen.
    QDialog::closeEvent(event);
}

void frmPrefs::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event comes on gaining and on losing activation; only the loss counts. The visibility
    // test keeps the busy pointer on while OK has hidden the dialog and Apply is still working.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        platform::SetBusyPointer(false);
}

// --- The fields LoadPreferences fills ---------------------------------------

// Before the controls exist only the last value of each field is kept: each
// setting replaces what the one before it left.

void frmPrefs::SelectUnits(int16_t units) {
    // A number that matches no button is ignored, and the current or pending choice stands.
    if (units < 0 || units >= 3)
        return;
    if (!Built())
        m_pending.units = units;
    else
        m_units[static_cast<size_t>(units)]->setChecked(true);
}

void frmPrefs::SelectLocatorLength(int16_t digits) {
    // The argument is the button's number, not the length: 0 selects four digits and 1 selects
    // six.
    if (digits < 0 || digits >= 2)
        return;
    if (!Built())
        m_pending.locatorDigits = digits;
    else
        m_locator[static_cast<size_t>(digits)]->setChecked(true);
}

void frmPrefs::SetPositionText(int index, const QString& text) {
    if (index < 0 || index >= 4)
        return;
    if (!Built())
        m_pending.positions[static_cast<size_t>(index)] = text;
    else
        m_position[static_cast<size_t>(index)]->SetText(text);
}

void frmPrefs::SetGridText(int index, const QString& locator) {
    if (index < 0 || index >= 2)
        return;
    if (!Built())
        m_pending.grids[static_cast<size_t>(index)] = locator;
    else
        m_grid[static_cast<size_t>(index)]->SetText(locator);
}

void frmPrefs::SetColorSample(int index, int32_t bgr) {
    if (index < 0 || index >= 5)
        return;
    if (!Built())
        m_pending.colors[static_cast<size_t>(index)] = bgr;
    else
        m_samples[static_cast<size_t>(index)]->SetFillColor(bgr);
}

// --- Each showing -------------------------------------------------------------

void frmPrefs::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance on restoring a minimized
    // window. Refilling then would throw away what the user has typed.
    if (event->spontaneous())
        return;
    Refill();
    // The strip first in the focus order, so Enter applies at once.
    TabStrip()->setFocus(Qt::OtherFocusReason);
}

void frmPrefs::Refill() {
    EnsureControls();
    m_palette->Close();
    // The edit state is cleared before anything takes the focus. With m_editing null, a late focus
    // loss from the previous showing is ignored and not checked against the new contents.
    FieldEditPending = false;
    m_editing = nullptr;

    SelectUnits(DistanceUnits);
    // Turns the length into a button number: (4 - 4) / 2 = 0 and (6 - 4) / 2 = 1.
    SelectLocatorLength(static_cast<int16_t>((LocatorLength - 4) / 2));

    const std::array<const PositionClass*, 2> points{&DefaultOrigin, &DefaultDestination};
    for (int p = 0; p < 2; ++p) {
        const PositionClass& pt = *points[static_cast<size_t>(p)];
        SetPositionText(2 * p, FormatLatitude(pt.Latitude()));
        SetPositionText(2 * p + 1, FormatLongitude(pt.Longitude()));
        // The locator comes from the stored position itself, not from the text just put into the
        // boxes.
        SetGridText(p, GridConverter.CalculateGridSquare(pt.Latitude(), pt.Longitude()));
    }

    // The order must match the rows of BuildColorTab, as the position in this array selects the
    // sample.
    const std::array<int32_t, 5> colors{StateColor, GridColor, OriginColor, DestColor, WorkedColor};
    for (int i = 0; i < 5; ++i)
        SetColorSample(i, colors[static_cast<size_t>(i)]);
    m_callsign->setText(Callsign);

    platform::SetBusyPointer(false);
}

// --- Context help ---------------------------------------------------------------

void frmPrefs::HelpClick() {
    // The same button switches help mode on and off.
    if (m_helpMode) {
        EndHelpMode();
        return;
    }
    setCursor(Qt::WhatsThisCursor);
    m_helpMode = true;
    // Disabled, a click on them reaches their frame.
    for (QRadioButton* o : m_units)
        o->setEnabled(false);
    for (QRadioButton* o : m_locator)
        o->setEnabled(false);
}

// May be called at any time, even with help mode off: the dialog uses it on unloading and on many
// clicks simply to be sure the mode is over.
void frmPrefs::EndHelpMode() {
    m_helpMode = false;
    // Without controls there was no help mode to end.
    if (Built()) {
        for (QRadioButton* o : m_units)
            o->setEnabled(true);
        for (QRadioButton* o : m_locator)
            o->setEnabled(true);
    }
    unsetCursor();
}

// Esc must not reach QDialog, whose own handling rejects the dialog at once; CancelRelease refuses
// while an entry is still pending.
void frmPrefs::keyPressEvent(QKeyEvent* event) {
    // With no control holding the focus the keys come here.
    if (event->key() == Qt::Key_Escape)
        CancelRelease();
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        OkRelease();
    else
        QDialog::keyPressEvent(event);
}

void frmPrefs::mouseReleaseEvent(QMouseEvent* event) {
    QDialog::mouseReleaseEvent(event);
    EndHelpMode();
}

bool frmPrefs::eventFilter(QObject* watched, QEvent* event) {
    // A popup over the dialog (a help topic, a menu) leaves the focus where it
    // is: the box being edited is neither left nor entered again.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason &&
        qobject_cast<MaskEdBox*>(watched) != nullptr)
        return true;
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Returning true keeps the key from the control itself: Enter on a focused Change button
        // applies the dialog and does not open the palette.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            CancelRelease();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OkRelease();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (watched == TabStrip()) {
            EndHelpMode();
        } else if (m_tabs->currentIndex() != TabColor &&
                   std::find(m_change.begin(), m_change.end(), watched) != m_change.end()) {
            // A hidden tab's control may still be reached by the keyboard.
            TabStrip()->setFocus(Qt::OtherFocusReason);
        } else if (m_tabs->currentIndex() != TabUnits &&
                   std::find(m_units.begin(), m_units.end(), watched) != m_units.end()) {
            TabStrip()->setFocus(Qt::OtherFocusReason);
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        // A click on a disabled option button belongs to its frame.
        QObject* target = watched;
        // The option buttons are disabled in help mode, so from here on the click is judged as one
        // on the frame around them.
        if (auto* option = qobject_cast<QRadioButton*>(watched); option && !option->isEnabled())
            target = option->parentWidget();
        if (event->type() == QEvent::MouseButtonPress) {
            if (target == m_frameLocators || target == m_frameUnits || target == m_frameColors)
                return true;
            break;
        }
        if (target == m_frameColors) {
            unsetCursor();
            return true;
        }
        // The release stops here and does not reach the dialog's mouseReleaseEvent.
        if (target == m_frameLocators || target == m_frameUnits)
            return true;
        // Only the tab pages themselves have an index here; a control on a page gives -1 and
        // receives its event normally.
        if (m_tabs->indexOf(qobject_cast<QWidget*>(target)) >= 0) {
            // The page background: the dialog's own background.
            EndHelpMode();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// --- The colour rows ---------------------------------------------------------------

void frmPrefs::ChangeClick(int row) {
    m_palette->Open(static_cast<int16_t>(row));
}

// Changes the sample only. The global colour and the saved setting follow in Apply, so Cancel
// needs to undo nothing.
void frmPrefs::SetSampleColor(int16_t row, int32_t bgr) {
    SetColorSample(row, bgr);
}

// --- The entry boxes ------------------------------------------------------------------

void frmPrefs::RaiseEntryTabButtons() {
    // Index 0 is the Positions tab, the one that holds the entry boxes. Comparing the names avoids
    // loading and drawing a picture that is already shown.
    if (m_ok[0]->PictureName() != QLatin1String("ImageOKUp"))
        ShowPicture(m_ok[0], m_store, QStringLiteral("ImageOKUp"));
    if (m_cancel[0]->PictureName() != QLatin1String("ImageCancelUp"))
        ShowPicture(m_cancel[0], m_store, QStringLiteral("ImageCancelUp"));
}

void frmPrefs::PositionGotFocus(int index) {
    MaskEdBox* box = m_position[static_cast<size_t>(index)];
    // From here until the check on leaving clears it, this flag holds back both OkRelease and
    // CancelRelease, including when Enter or Esc is pressed inside the box.
    FieldEditPending = true;
    m_editing = box;
    if (m_helpMode) {
        ShowHelpPopup(this, PositionHelpId(index));
        EndHelpMode();
        return;
    }
    RaiseEntryTabButtons();
    switch (m_tabs->currentIndex()) {
    case TabPositions:
        // Selected again after a mouse press that brought the focus.
        box->SelectAll();
        FieldTextBeforeEdit = box->Text();
        break;
    // The focus can land here while another tab is in front. It is passed on to a control the user
    // can see: the first Change button, or on the Units tab the checked unit.
    case TabColor:
        m_change[0]->setFocus(Qt::OtherFocusReason);
        break;
    default:
        for (QRadioButton* o : m_units)
            if (o->isChecked())
                o->setFocus(Qt::OtherFocusReason);
        break;
    }
}

void frmPrefs::GridGotFocus(int index) {
    MaskEdBox* box = m_grid[static_cast<size_t>(index)];
    FieldEditPending = true;
    m_editing = box;
    if (m_helpMode) {
        ShowHelpPopup(this, GridHelpId(index));
        EndHelpMode();
        return;
    }
    RaiseEntryTabButtons();
    box->SelectAll();
    // GridLostFocus compares the locator with this text to tell a real change from merely passing
    // through.
    FieldTextBeforeEdit = box->Text();
}

void frmPrefs::PositionLostFocus(int index) {
    MaskEdBox* box = m_position[static_cast<size_t>(index)];
    // Only the box being edited: a refusal moves the focus back in the middle
    // of a focus change, and the box the focus was heading for must not be
    // validated for it.
    if (m_editing != box)
        return;
    // Cleared before the check, not after it: a refusal moves the focus back at once, and
    // PositionGotFocus then sets m_editing again. Clearing it later would wipe that out, and the
    // next departure would go unchecked.
    m_editing = nullptr;
    box->SetText(box->Text().toUpper());
    ValidatePositionField(*box, static_cast<int16_t>(index), ParsePosition(box->Text()));
    // Still set means the entry was refused, so the locators keep their old values.
    if (FieldEditPending)
        return;
    // Both locators are worked out again from the text of the boxes, although only one coordinate
    // was edited.
    for (int p = 0; p < 2; ++p)
        SetGridText(p, GridConverter.CalculateGridSquare(
                           ParsePosition(m_position[static_cast<size_t>(2 * p)]->Text()),
                           ParsePosition(m_position[static_cast<size_t>(2 * p + 1)]->Text())));
    FieldEditPending = false;
}

void frmPrefs::GridLostFocus(int index) {
    MaskEdBox* box = m_grid[static_cast<size_t>(index)];
    if (m_editing != box)
        return;
    m_editing = nullptr;
    ValidateGridField(*box);
    if (FieldEditPending)
        return;
    // Passing through the box without changing the locator keeps the exact
    // positions instead of moving them to the centre of their subsquare.
    if (box->Text() == FieldTextBeforeEdit)
        return;
    // The result is left inside the shared GridConverter, so both coordinates must be read before
    // anything else converts with it. Locator 1 fills boxes 2 and 3.
    GridConverter.GridToPosition(box->Text());
    SetPositionText(2 * index, FormatLatitude(GridConverter.Latitude()));
    SetPositionText(2 * index + 1, FormatLongitude(GridConverter.Longitude()));
    FieldEditPending = false;
}

// --- OK and Cancel ----------------------------------------------------------------------

void frmPrefs::OkCancelMouseDown(PictureButton* button, const QString& raised) {
    if (m_helpMode)
        EndHelpMode();
    // The picture buttons cannot take the focus: moving it makes a pending
    // entry run its check now.
    TabStrip()->setFocus(Qt::OtherFocusReason);
    // Still pending after the focus has moved means the check refused the entry. The button is
    // drawn raised again, since its release will do nothing.
    if (FieldEditPending)
        ShowPicture(button, m_store, raised);
}

void frmPrefs::OkRelease() {
    if (m_helpMode || FieldEditPending)
        return;
    // Enter reaches the dialog by its key handler even before it has shown.
    EnsureControls();
    ShowPicture(m_ok[0], m_store, QStringLiteral("ImageOKUp"));
    // Draws at once; a normal update would wait for the event loop, which does not run again until
    // this method is done.
    m_ok[0]->repaint();
    platform::SetBusyPointer(true);
    // Hiding ends the loop in ShowModal, but exec returns only after this handler does, so its
    // caller finds the new preferences already applied.
    hide();
    m_palette->Close();
    Apply();
    platform::SetBusyPointer(false);
}

void frmPrefs::CancelRelease() {
    EnsureControls();
    // Raised before the pending test, so the button does not stay pressed when Cancel is refused.
    ShowPicture(m_cancel[0], m_store, QStringLiteral("ImageCancelUp"));
    if (FieldEditPending)
        return;
    platform::SetBusyPointer(true);
    // Nothing has to be restored: the edits live only in the controls, and the next showing
    // refills them from the global variables.
    hide();
    m_palette->Close();
    platform::SetBusyPointer(false);
}

void frmPrefs::Apply() {
    // The map may be absent. Its labels are then skipped, but the colours are still taken over and
    // saved.
    frmUSGrid* const us = m_host.USGrid();

    Ignoring([&] { StateColor = m_samples[0]->FillColor(); });
    // Assigning, recolouring and saving are separate steps so that a failure on a label does not
    // stop the colour from being saved.
    Ignoring([&] {
        if (us != nullptr)
            for (int i = 0; i < 49; ++i)
                SetTextColor(us->LabelState(i), StateColor);
    });
    Ignoring([&] { Settings::Write(Settings::ColorsState, QString::number(StateColor)); });

    Ignoring([&] { GridColor = m_samples[1]->FillColor(); });
    Ignoring([&] {
        if (us != nullptr)
            for (int i = 0; i < 20; ++i)
                SetTextColor(us->Label1(i), GridColor);
    });
    Ignoring([&] { Settings::Write(Settings::ColorsGrid, QString::number(GridColor)); });

    // Each entry refers to the global variable itself, so assigning through it changes the
    // preference. These three colours have no labels to repaint at this point.
    struct ColorStep {
        int32_t& variable;
        int sample;
        const Settings::Key& key;
    };
    const std::array<ColorStep, 3> colors{{{OriginColor, 2, Settings::ColorsOrigin},
                                           {DestColor, 3, Settings::ColorsDest},
                                           {WorkedColor, 4, Settings::ColorsWorked}}};
    for (const ColorStep& c : colors) {
        Ignoring([&] { c.variable = m_samples[static_cast<size_t>(c.sample)]->FillColor(); });
        Ignoring([&] { Settings::Write(c.key, QString::number(c.variable)); });
    }

    if (LogOpen)
        Ignoring([] { PlotLoggedGrids(); });

    struct PositionStep {
        PositionClass& point;
        bool longitude;
        int box;
        const Settings::Key& key;
    };
    const std::array<PositionStep, 4> positions{
        {{DefaultOrigin, false, 0, Settings::PrefsOLat},
         {DefaultOrigin, true, 1, Settings::PrefsOLong},
         {DefaultDestination, false, 2, Settings::PrefsDLat},
         {DefaultDestination, true, 3, Settings::PrefsDLong}}};
    for (const PositionStep& s : positions) {
        // The typed text is what gets saved, while the point takes the parsed number. If parsing
        // throws, the point keeps its old coordinate and the text is still written. Untouched
        // boxes are parsed too, so after OK a point has the precision of the displayed text.
        const QString text = m_position[static_cast<size_t>(s.box)]->Text();
        Ignoring([&] {
            const float degrees = ParsePosition(text);
            if (s.longitude)
                s.point.SetLongitude(degrees);
            else
                s.point.SetLatitude(degrees);
        });
        Ignoring([&] { Settings::Write(s.key, text); });
    }

    // The saved digit is the button number that SelectLocatorLength expects, not the length. With
    // neither button checked the length becomes 6.
    const bool fourDigits = m_locator[0]->isChecked();
    LocatorLength = fourDigits ? 4 : 6;
    Ignoring([&] {
        Settings::Write(Settings::PrefsDigits,
                        fourDigits ? QStringLiteral("0") : QStringLiteral("1"));
    });

    // If no button is checked, DistanceUnits keeps its earlier value, and that is written again.
    for (int u = 0; u < 3; ++u)
        if (m_units[static_cast<size_t>(u)]->isChecked())
            DistanceUnits = static_cast<int16_t>(u);
    Ignoring([] { Settings::Write(Settings::PrefsUnits, QString::number(DistanceUnits)); });

    // Kept as typed: the caption and the printed title show it unchanged.
    Callsign = m_callsign->text();
    Ignoring([] { Settings::Write(Settings::PrefsCallsign, Callsign); });
    // Must follow the assignment of Callsign, because the caption shows it.
    Ignoring([this] { m_host.SetMainCaption(); });

    m_palette->Close();
    // Comes last because the map's read-out and labels are to reflect the units, locator length
    // and colours set above.
    Ignoring([this] { UpdateCurrentMap(); });
}

void frmPrefs::UpdateCurrentMap() {
    // The path stays where it is; only its read-out, labels and colours change.
    const auto update = [this](int16_t state, const std::shared_ptr<GreatCircleClass>& circle,
                               MapWindow* map) {
        // The captions and labels are renewed only when the map is in state 1 and a circle exists.
        // The captions do not need the map window; the labels do.
        if (state == 1 && circle) {
            Ignoring([&] { m_host.ChangeCaptions(*circle); });
            Ignoring([&] {
                if (map != nullptr)
                    ShowOriginDestLabels(*map, *circle);
            });
        }
        // With a log open, Apply has already called PlotLoggedGrids, so the extra repaint is left
        // to the case without one.
        if (!LogOpen && map != nullptr)
            Ignoring([&] { map->Picture2()->repaint(); });
    };
    if (CurrentMap == QLatin1String("US")) {
        update(USMapState, USGreatCircle, m_host.USGrid());
    } else if (CurrentMap == QLatin1String("World")) {
        update(WorldMapState, WorldGreatCircle, m_host.WorldGrid());
    } else if (CurrentMap.isEmpty()) {
        // With no current map there is no path to describe, so the old read-outs are cleared. A
        // map name other than the two above changes nothing.
        Ignoring([this] { m_host.ClearBeamLabels(); });
        Ignoring([this] { m_host.EraseLabels(); });
    }
}
