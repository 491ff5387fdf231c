/*
 * Lets the user edit the origin and destination of the active great circle, as latitude and
 * longitude or as grid locators, and hands the four position texts to the map that is showing when
 * OK is pressed. The dialog can be loaded long before its controls exist: Load then keeps the
 * entry modes in members, early texts wait in m_pending, and BuildControls applies both. After
 * that, LocationInitialize fills the boxes before a showing, and leaving a box validates it and
 * recomputes its counterpart. FieldEditPending links these steps: entering a box sets it, and
 * while it stays set after validation the entry counts as refused, so neither OK nor Cancel goes
 * through.
 */
#include "frmlocation.h"

#include "frmusgrid.h"
#include "frmworldgrid.h"
#include "mapstate.h"

#include "appstate/appstate.h"
#include "appstate/preferences.h"
#include "appstate/settingstable.h"
#include "appstate/textconvert.h"
#include "engine/entryvalidation.h"
#include "engine/positiontext.h"
#include "formservices/frmimage.h"
#include "formservices/helpaccess.h"
#include "formservices/helpmodeclicks.h"
#include "formservices/picturebuttons.h"
#include "platform/fixeddialog.h"
#include "platform/fonts.h"
#include "platform/maskedit.h"
#include "platform/msgbox.h"
#include "platform/picturebox.h"
#include "platform/picturebutton.h"
#include "platform/settingsstore.h"
#include "platform/windowmanager.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>

#include <optional>
#include <utility>

namespace {

// The size is fixed and also enters the centring in Load. At 15 twips to the pixel it comes to 393
// by 183 pixels.
constexpr int DialogWidthTwips = 5895;
constexpr int DialogHeightTwips = 2745;

constexpr int32_t HelpOriginFrame = 250;
constexpr int32_t HelpDestFrame = 260;
constexpr int32_t HelpOriginInput = 170;
constexpr int32_t HelpDestInput = 180;
// Indexed like m_textPosition: origin latitude, origin longitude, destination latitude,
// destination longitude. The ids do not rise with the index (130 is followed by 125), so they
// cannot be computed from it.
constexpr std::array<int32_t, 4> PositionHelp{120, 130, 125, 140};
constexpr std::array<int32_t, 2> GridHelp{150, 160};

// What the origin frame (0) and the destination frame (1) act on.
struct PairInfo {
    // latBox and lonBox index m_textPosition, while gridBox indexes m_textGrid.
    int latBox;
    int lonBox;
    int gridBox;
    // Points at one of the two global default positions; nothing here owns or deletes it.
    PositionClass* defaults;
    Settings::Key latKey;
    Settings::Key lonKey;
    const char* retrieveText;
    const char* retrieveTitle;
    const char* storeText;
    const char* storeTitle;
};

// Only 0 selects the origin; any other value gives the destination.
PairInfo Pair(int pair) {
    if (pair == 0)
        return {0,
                1,
                0,
                &DefaultOrigin,
                Settings::PrefsOLat,
                Settings::PrefsOLong,
                " has been Retrieved from your Default Origin Position",
                "Default Origin Retrieved",
                " has been Saved as the Default Origin Position",
                "Default Origin Saved"};
    return {2,
            3,
            1,
            &DefaultDestination,
            Settings::PrefsDLat,
            Settings::PrefsDLong,
            " has been Retrieved from your Default Destination Position",
            "Default Destination Retrieved",
            " has been Saved as the Default Destination Position",
            "Default Destination Saved"};
}

// Focus lost to another window, or back from it: the box was neither left
// nor entered.
bool IsWindowSwitch(int reason) {
    // A popup counts too: opening a menu over a box takes its focus for a while without the user
    // having left the entry.
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// Unload stores the entry modes as these words, and Load reads them back through TextToBoolean.
QString TrueFalse(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// A stored value the dialog cannot take removes the whole "Edit" section, and
// the key is read again, now with its default.
template <class T, class Convert>
T ReadRepaired(const Settings::Key& key, const QString& computedDefault, Convert convert,
               T fallback) {
    // A null computedDefault means the key's own default applies. The test is for null, so an
    // empty but non-null text would be passed on as a default.
    auto read = [&] {
        return computedDefault.isNull() ? Settings::Read(key)
                                        : Settings::Read(key, computedDefault);
    };
    if (const std::optional<T> v = convert(read()))
        return *v;
    // The other values of the section go as well: a damaged origin mode also costs the stored
    // destination mode, which Load reads after it.
    platform::DeleteSection(QString(Settings::Edit));
    // The fallback is reached only when the default itself does not convert either.
    return convert(read()).value_or(fallback);
}

// The picture's name doubles as the button's state, so a button already raised is left alone and
// no picture is fetched. Whoever changes the picture must set the name with it, or this test goes
// wrong.
void ShowRaised(platform::PictureButton* button, const frmImage& store, const QString& name) {
    const QString up = name + QStringLiteral("Up");
    if (button->PictureName() == up)
        return;
    button->SetPicture(store.Picture(up, button->devicePixelRatioF()));
    button->SetPictureName(up);
}

} // namespace

frmLocation::frmLocation(const frmImage& store, QWidget* parent)
    : LazyDialog(parent, platform::FixedDialogFlags(platform::CloseBox::Shown)), m_store(store) {
    setObjectName(QStringLiteral("frmLocation"));
    setFont(platform::FormFont(8.25, true));
    setModal(true);
    setFixedSize(TwipsToPixelsX(DialogWidthTwips), TwipsToPixelsY(DialogHeightTwips));

    // The controls come later; a picture they will lack still fails the
    // start-up, as it did when they were built here.
    RequireButtonPictures(m_store, {QStringLiteral("ImageOK"), QStringLiteral("ImageCancel")});

    // No control exists yet, so this call settles the place and the two entry modes and leaves the
    // rest to BuildControls.
    Load();
}

frmLocation::~frmLocation() {
    // The children outlive this part of the dialog: a box losing the focus as
    // it is deleted must not reach the handlers.
    for (QObject* child : findChildren<QObject*>()) {
        child->removeEventFilter(this);
        disconnect(child, nullptr, this, nullptr);
    }
}

// A box entered starts an edit; leaving it validates. Switching to another
// window is neither.
void frmLocation::ConnectEntryBox(platform::MaskEdBox* box, int32_t help,
                                  std::function<void()> leave) {
    // m_focusReason is current here because eventFilter sees the focus event before the box does.
    // Coming back from another window to the box still recorded in m_enteredBox is no new entry,
    // so FieldTextBeforeEdit keeps the text from before the edit.
    connect(box, &platform::MaskEdBox::GotFocus, this, [this, box, help] {
        if (IsWindowSwitch(m_focusReason) && m_enteredBox == box)
            return;
        m_enteredBox = box;
        EnterBox(box, help);
    });
    connect(box, &platform::MaskEdBox::LostFocus, this, [this, leave = std::move(leave)] {
        // m_enteredBox stays set on a window switch; that is how the return is recognised.
        if (IsWindowSwitch(m_focusReason))
            return;
        // Cleared before leave() runs: a refused entry can take the focus back during validation,
        // and the entry recorded then must not be wiped afterwards.
        m_enteredBox = nullptr;
        leave();
    });
}

// The order matters: boxes and buttons first, then the tab order and help entries that refer to
// them, then the entry modes, and last the texts that were waiting.
void frmLocation::BuildControls() {
    auto frame = [this](const char* name, const QString& title, const QRect& place) {
        auto* f = new QGroupBox(title, this);
        f->setObjectName(QLatin1String(name));
        f->setGeometry(place);
        // The filter is what turns clicks on a frame into retrieving or storing a default
        // position.
        f->installEventFilter(this);
        return f;
    };
    m_frameOrigin =
        frame("Frame3DOrigin", QStringLiteral("Origin"), TwipsRect(90, 150, 1470, 2385));
    m_frameDest = frame("Frame3DDestination", QStringLiteral("Destination"),
                        TwipsRect(1905, 150, 1470, 2385));
    m_frameOrgSel =
        frame("Frame3DOrgSel", QStringLiteral("Origin Input"), TwipsRect(3480, 150, 1800, 720));
    m_frameDestSel = frame("Frame3DDestSel", QStringLiteral("Destination Input"),
                           TwipsRect(3480, 1035, 1800, 720));

    // Positions are in twips relative to the frame, since label and box are its children. Box
    // left, width and height are the same for all rows and so are not listed.
    struct BoxSpec {
        QGroupBox* frame;
        const char* labelName;
        const char* caption;
        int labelLeft, labelTop, boxTop;
        const char* mask;
    };
    // The row order is relied on below, where boxes are picked by row number. Longitude masks have
    // three places before the first blank, latitude masks two.
    const BoxSpec specs[] = {
        {m_frameOrigin, "Label2", "Latitude", 390, 315, 555, ">## ##.# ?"},
        {m_frameOrigin, "Label3", "Longitude", 315, 915, 1185, ">### ##.# ?"},
        {m_frameOrigin, "Label4", "Grid", 555, 1605, 1860, ">??##??"},
        {m_frameDest, "Label6", "Latitude", 390, 315, 555, ">## ##.# ?"},
        {m_frameDest, "Label7", "Longitude", 315, 915, 1200, ">### ##.# ?"},
        {m_frameDest, "Label8", "Grid", 550, 1590, 1860, ">??##??"},
    };
    // Boxes in this order: latitude, longitude, locator of each frame.
    std::array<platform::MaskEdBox*, 6> boxes{};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const BoxSpec& s = specs[i];
        auto* label = new QLabel(QLatin1String(s.caption), s.frame);
        label->setObjectName(QLatin1String(s.labelName));
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->adjustSize();
        label->move(TwipsToPixelsX(s.labelLeft), TwipsToPixelsY(s.labelTop));
        auto* box = new platform::MaskEdBox(s.frame);
        box->SetMask(QLatin1String(s.mask));
        box->setGeometry(TwipsRect(180, s.boxTop, 1125, 285));
        // Without the filter m_focusReason would not follow this box, and window switches would
        // pass for entering and leaving.
        box->installEventFilter(this);
        boxes[i] = box;
    }
    // Rows 2 and 5 are the locators, the other four the positions. Position index 2 is therefore
    // row 3, the destination latitude, and the pair for locator n starts at position 2 * n.
    m_textPosition = {boxes[0], boxes[1], boxes[3], boxes[4]};
    m_textGrid = {boxes[2], boxes[5]};
    for (int i = 0; i < 4; ++i) {
        platform::MaskEdBox* box = m_textPosition[static_cast<std::size_t>(i)];
        box->setObjectName(QStringLiteral("TextPosition(%1)").arg(i));
        ConnectEntryBox(box, PositionHelp[static_cast<std::size_t>(i)],
                        [this, i] { LeavePositionBox(i); });
    }
    for (int i = 0; i < 2; ++i) {
        platform::MaskEdBox* box = m_textGrid[static_cast<std::size_t>(i)];
        box->setObjectName(QStringLiteral("TextGrid(%1)").arg(i));
        ConnectEntryBox(box, GridHelp[static_cast<std::size_t>(i)], [this, i] { LeaveGridBox(i); });
    }

    // Radio buttons with the same parent exclude one another, so the frames keep the origin's
    // choice and the destination's choice independent.
    auto option = [this](QGroupBox* parent, const char* name, const char* caption,
                         const QRect& place) {
        auto* o = new QRadioButton(QLatin1String(caption), parent);
        o->setObjectName(QLatin1String(name));
        o->setGeometry(place);
        platform::WidenToCaption(o);
        o->installEventFilter(this);
        // clicked comes from the user and not from setChecked, so code that checks a button must
        // call ApplyInputModes itself, as ApplyEntryModes does.
        connect(o, &QRadioButton::clicked, this, [this] { ApplyInputModes(); });
        return o;
    };
    m_optionOrigin = {
        option(m_frameOrgSel, "OptionOrigin(0)", "Lat/Long", TwipsRect(270, 255, 1155, 195)),
        option(m_frameOrgSel, "OptionOrigin(1)", "Grid Square", TwipsRect(270, 480, 1395, 195))};
    m_optionDest = {
        option(m_frameDestSel, "OptionDest(0)", "Lat/Long", TwipsRect(270, 255, 1200, 195)),
        option(m_frameDestSel, "OptionDest(1)", "Grid Square", TwipsRect(270, 480, 1440, 195))};

    m_help = new QToolButton(this);
    m_help->setObjectName(QStringLiteral("SSCommandHelp"));
    m_help->setText(QStringLiteral("?"));
    m_help->setGeometry(TwipsRect(5535, 45, 330, 330));
    // The button toggles: a second press leaves help mode without showing any help.
    connect(m_help, &QToolButton::clicked, this, [this] {
        if (m_helpMode) {
            EndHelpMode();
            return;
        }
        m_helpMode = true;
        setCursor(Qt::WhatsThisCursor);
    });

    auto button = [this](const char* name, const QRect& place) {
        auto* b = new platform::PictureButton(this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(place);
        // Unlike the frame's picture buttons these take the focus, so that a
        // press first runs the leaving step of the box being edited.
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    m_ok = button("ImageOK", TwipsRect(3480, 1905, 990, 630));
    m_cancel = button("ImageCancel", TwipsRect(4545, 1905, 990, 630));
    UsePictureButton(m_ok, m_store, QStringLiteral("ImageOK"), [this] { ImageOK_Click(); });
    UsePictureButton(m_cancel, m_store, QStringLiteral("ImageCancel"),
                     [this] { ImageCancel_Click(); });
    connect(m_ok, &platform::PictureButton::MouseDown, this,
            [this] { PressButton(m_ok, QStringLiteral("ImageOK")); });
    connect(m_cancel, &platform::PictureButton::MouseDown, this,
            [this] { PressButton(m_cancel, QStringLiteral("ImageCancel")); });
    SetTabOrder();

    // The mode is passed as a function, so it is asked for at the time of a click and not fixed at
    // its value here.
    auto* help = new HelpModeClicks(
        *this, [this] { return m_helpMode; },
        [this](QWidget*, int32_t contextId) { ShowHelpAndEnd(contextId); });
    for (int i = 0; i < 4; ++i)
        help->Add(m_textPosition[static_cast<std::size_t>(i)],
                  PositionHelp[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 2; ++i)
        help->Add(m_textGrid[static_cast<std::size_t>(i)], GridHelp[static_cast<std::size_t>(i)]);
    help->Add(m_frameOrigin, HelpOriginFrame);
    help->Add(m_frameDest, HelpDestFrame);
    help->Add(m_frameOrgSel, HelpOriginInput);
    help->Add(m_frameDestSel, HelpDestInput);
    // The option buttons answer with the help id of the frame they stand in.
    for (QRadioButton* o : m_optionOrigin)
        help->Add(o, HelpOriginInput);
    for (QRadioButton* o : m_optionDest)
        help->Add(o, HelpDestInput);

    // As Load has left the dialog; the buttons already show raised.
    ApplyEntryModes();
    // Takes the waiting texts and leaves m_pending empty. A field nobody set has no value and its
    // box stays as built.
    const PendingFields pending = std::exchange(m_pending, {});
    for (int i = 0; i < 4; ++i)
        if (const auto& text = pending.positions[static_cast<std::size_t>(i)])
            m_textPosition[static_cast<std::size_t>(i)]->SetText(*text);
    for (int i = 0; i < 2; ++i)
        if (const auto& locator = pending.grids[static_cast<std::size_t>(i)])
            m_textGrid[static_cast<std::size_t>(i)]->SetText(*locator);
}

// Neighbours are chained pair by pair, so 13 widgets need 12 calls. A new control belongs in this
// list at its place in the chain, and every entry must already exist.
void frmLocation::SetTabOrder() {
    QWidget* const order[] = {m_ok,
                              m_cancel,
                              m_textPosition[0],
                              m_textPosition[1],
                              m_textGrid[0],
                              m_textPosition[2],
                              m_textPosition[3],
                              m_textGrid[1],
                              m_optionOrigin[0],
                              m_optionOrigin[1],
                              m_optionDest[0],
                              m_optionDest[1],
                              m_help};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Runs from the constructor and again from LocationInitialize after the dialog was unloaded, so it
// has to work both with and without controls.
void frmLocation::Load() {
    m_helpMode = false;
    unsetCursor();
    // With 0 a double-click on a position frame does nothing until a release has recorded a
    // button.
    m_lastButton = 0;

    // Centres the dialog when no place is stored. A screen 16200 twips high gives (16200 - 2745) /
    // 2 = 6727.5, passed as text because it goes through the same conversion as a stored value.
    const QString topDefault =
        QString::number((platform::ScreenHeightTwips() - DialogHeightTwips) / 2.0);
    const QString leftDefault =
        QString::number((platform::ScreenWidthTwips() - DialogWidthTwips) / 2.0);
    // Top first: a damaged Left clears the section but keeps the Top applied.
    const int32_t top = ReadRepaired<int32_t>(Settings::EditTop, topDefault, TextToLong, 0);
    const int32_t left = ReadRepaired<int32_t>(Settings::EditLeft, leftDefault, TextToLong, 0);
    move(TwipsToPixelsX(left), TwipsToPixelsY(top));

    // "Grid Square" is the design's choice; a stored True selects "Lat/Long".
    m_originLatLong = ReadRepaired<bool>(Settings::EditOrigin, QString(), TextToBoolean, false);
    m_destLatLong = ReadRepaired<bool>(Settings::EditDest, QString(), TextToBoolean, false);
    // On the first load this is skipped; BuildControls applies the modes once the option buttons
    // exist.
    if (Built()) {
        ApplyEntryModes();
        ShowRaised(m_cancel, m_store, QStringLiteral("ImageCancel"));
        ShowRaised(m_ok, m_store, QStringLiteral("ImageOK"));
    }
    m_loaded = true;
}

// Index 0 is "Lat/Long" and 1 is "Grid Square" in both pairs. Needs the controls, so callers test
// Built() or come from BuildControls.
void frmLocation::ApplyEntryModes() {
    m_optionOrigin[m_originLatLong ? 0 : 1]->setChecked(true);
    m_optionDest[m_destLatLong ? 0 : 1]->setChecked(true);
    ApplyInputModes();
}

// Once built, the button is the truth: a click changes only the button, while m_originLatLong
// keeps the value from the last Load.
bool frmLocation::OriginLatLong() const {
    return Built() ? m_optionOrigin[0]->isChecked() : m_originLatLong;
}

bool frmLocation::DestLatLong() const {
    return Built() ? m_optionDest[0]->isChecked() : m_destLatLong;
}

void frmLocation::Unload() {
    // A second call writes nothing, so closing with the close box and a later shut-down do not
    // store twice.
    if (!m_loaded)
        return;
    m_loaded = false;
    // The place is written only when window positions can be known; the entry modes are stored
    // either way. The factor turns pixels back into the twips Load expects.
    if (platform::WindowPlacesKnown()) {
        Settings::Write(Settings::EditTop, QString::number(pos().y() * TwipsPerPixelY));
        Settings::Write(Settings::EditLeft, QString::number(pos().x() * TwipsPerPixelX));
    }
    Settings::Write(Settings::EditOrigin, TrueFalse(OriginLatLong()));
    Settings::Write(Settings::EditDest, TrueFalse(DestLatLong()));
}

// Call this before each showing: it loads the dialog again if it was closed and replaces whatever
// texts the last showing left in the boxes.
void frmLocation::LocationInitialize() {
    if (!m_loaded)
        Load();
    EnsureControls();
    // An edit cut short by the close box may have left the flag set, and OK and Cancel would then
    // do nothing.
    FieldEditPending = false;
    m_enteredBox = nullptr;
    // For any other map name the title stays as it is, which after HideDialog or a close is empty.
    if (CurrentMap == QLatin1String("US"))
        setWindowTitle(QStringLiteral("Edit North America Map Positions"));
    else if (CurrentMap == QLatin1String("World"))
        setWindowTitle(QStringLiteral("Edit World Map Positions"));

    GreatCircleClass& circle = CreatedCircle(ActiveGreatCircle);
    const float originLat = circle.OriginLat();
    const float originLong = circle.OriginLong();
    const float destLat = circle.DestLat();
    const float destLong = circle.DestLong();
    m_textPosition[0]->SetText(FormatLatitude(originLat));
    m_textPosition[1]->SetText(FormatLongitude(originLong));
    m_textPosition[2]->SetText(FormatLatitude(destLat));
    m_textPosition[3]->SetText(FormatLongitude(destLong));
    // Full locators, whatever LocatorLength shows elsewhere.
    m_textGrid[0]->SetText(circle.CalculateGridSquare(originLat, originLong));
    m_textGrid[1]->SetText(circle.CalculateGridSquare(destLat, destLong));
    platform::SetBusyPointer(false);
}

// at() throws for an index outside 0 to 3; a negative one becomes a huge unsigned number and is
// caught the same way. Before the controls exist, a later text replaces an earlier one.
void frmLocation::SetPositionText(int index, const QString& text) {
    const auto i = static_cast<std::size_t>(index);
    if (!Built())
        m_pending.positions.at(i) = text;
    else
        m_textPosition.at(i)->SetText(text);
}

void frmLocation::SetGridText(int index, const QString& locator) {
    const auto i = static_cast<std::size_t>(index);
    if (!Built())
        m_pending.grids.at(i) = locator;
    else
        m_textGrid.at(i)->SetText(locator);
}

// Builds the controls if needed. The order, origin latitude and longitude and then those of the
// destination, is what the map windows and LeavePositionBox are given.
std::array<QString, 4> frmLocation::PositionTexts() const {
    EnsureControls();
    return {m_textPosition[0]->Text(), m_textPosition[1]->Text(), m_textPosition[2]->Text(),
            m_textPosition[3]->Text()};
}

// Within a pair either the two position boxes or the locator box can be typed in. The disabled
// side still shows the values computed from the other.
void frmLocation::ApplyInputModes() {
    const bool originLatLong = m_optionOrigin[0]->isChecked();
    m_textPosition[0]->setEnabled(originLatLong);
    m_textPosition[1]->setEnabled(originLatLong);
    m_textGrid[0]->setEnabled(!originLatLong);
    const bool destLatLong = m_optionDest[0]->isChecked();
    m_textPosition[2]->setEnabled(destLatLong);
    m_textPosition[3]->setEnabled(destLatLong);
    m_textGrid[1]->setEnabled(!destLatLong);
}

void frmLocation::EndHelpMode() {
    m_helpMode = false;
    unsetCursor();
}

void frmLocation::ShowHelpAndEnd(int32_t contextId) {
    ShowHelpPopup(this, contextId);
    EndHelpMode();
}

void frmLocation::EnterBox(platform::MaskEdBox* box, int32_t helpId) {
    // Set before the help test, so the entry is also validated on leaving when help answered it.
    FieldEditPending = true;
    if (m_helpMode) {
        ShowHelpAndEnd(helpId);
        return;
    }
    // A refused press left its button pressed in look: raise both again.
    ShowRaised(m_ok, m_store, QStringLiteral("ImageOK"));
    ShowRaised(m_cancel, m_store, QStringLiteral("ImageCancel"));
    box->SelectAll();
    // LeaveGridBox compares against this text to tell whether the locator was changed.
    FieldTextBeforeEdit = box->Text();
}

void frmLocation::LeavePositionBox(int index) {
    platform::MaskEdBox* box = m_textPosition[static_cast<std::size_t>(index)];
    // Upper-cased first, so that validation and parsing both work on the text the box will show.
    box->SetText(box->Text().toUpper());
    ValidatePositionField(*box, static_cast<int16_t>(index), ParsePosition(box->Text()));
    // Still set after validation means the entry was refused; the locators then keep their last
    // values instead of following a bad position.
    if (FieldEditPending)
        return;
    // Both locators follow the four boxes, whichever was left.
    GreatCircleClass& circle = CreatedCircle(ActiveGreatCircle);
    const std::array<QString, 4> texts = PositionTexts();
    m_textGrid[0]->SetText(
        circle.CalculateGridSquare(ParsePosition(texts[0]), ParsePosition(texts[1])));
    m_textGrid[1]->SetText(
        circle.CalculateGridSquare(ParsePosition(texts[2]), ParsePosition(texts[3])));
}

void frmLocation::LeaveGridBox(int index) {
    platform::MaskEdBox* box = m_textGrid[static_cast<std::size_t>(index)];
    // Validation comes before the comparison below, so an unchanged locator also goes through the
    // step that settles FieldEditPending.
    ValidateGridField(*box);
    if (FieldEditPending)
        return;
    // Passing through the box without changing the locator keeps the exact
    // positions instead of moving them to the centre of their subsquare.
    if (box->Text() == FieldTextBeforeEdit)
        return;
    GreatCircleClass& circle = CreatedCircle(ActiveGreatCircle);
    // The circle keeps the result, and Latitude() and Longitude() read it back, so no other
    // conversion on this circle may come in between.
    circle.GridToPosition(box->Text());
    // Locator 0 fills positions 0 and 1, locator 1 fills positions 2 and 3.
    m_textPosition[static_cast<std::size_t>(2 * index)]->SetText(FormatLatitude(circle.Latitude()));
    m_textPosition[static_cast<std::size_t>(2 * index + 1)]->SetText(
        FormatLongitude(circle.Longitude()));
}

// Button 1 copies the default into the boxes and button 2 stores the boxes as the default; any
// other number does nothing. Retrieving changes only the boxes: the map gets the position when OK
// is pressed.
void frmLocation::DefaultPosition(int pair) {
    const PairInfo p = Pair(pair);
    platform::MaskEdBox* lat = m_textPosition[static_cast<std::size_t>(p.latBox)];
    platform::MaskEdBox* lon = m_textPosition[static_cast<std::size_t>(p.lonBox)];
    platform::MaskEdBox* grid = m_textGrid[static_cast<std::size_t>(p.gridBox)];
    constexpr int info = platform::MsgStyle::OkOnly | platform::MsgStyle::Information;
    if (m_lastButton == 1) {
        const float defLat = p.defaults->Latitude();
        const float defLong = p.defaults->Longitude();
        lat->SetText(FormatLatitude(defLat));
        lon->SetText(FormatLongitude(defLong));
        grid->SetText(GridConverter.CalculateGridSquare(defLat, defLong));
        platform::MsgBox(grid->Text() + QLatin1String(p.retrieveText),
                         QLatin1String(p.retrieveTitle), info);
    } else if (m_lastButton == 2) {
        // The texts as the boxes show them: a frame takes no focus, so no
        // leaving step has run.
        p.defaults->SetLatitude(ParsePosition(lat->Text()));
        p.defaults->SetLongitude(ParsePosition(lon->Text()));
        // The settings receive the texts as shown, while the default position in memory holds the
        // parsed numbers; both must be set for the new default to apply now and in the next run.
        Settings::Write(p.latKey, lat->Text());
        Settings::Write(p.lonKey, lon->Text());
        platform::MsgBox(grid->Text() + QLatin1String(p.storeText), QLatin1String(p.storeTitle),
                         info);
    }
}

void frmLocation::PressButton(platform::PictureButton* button, const QString& name) {
    if (m_helpMode)
        EndHelpMode();
    // A refused entry took the focus back before the press arrived, and its
    // message took the release: nothing would raise the button again.
    if (FieldEditPending)
        ShowRaised(button, m_store, name);
}

// Hiding is not unloading: m_loaded stays true and the place is not written until Unload runs.
void frmLocation::HideDialog() {
    setWindowTitle(QString());
    hide();
}

void frmLocation::ImageOK_Click() {
    // A refused entry interrupted the press.
    if (FieldEditPending)
        return;
    // Read before hiding, so nothing that happens as the dialog loses the focus can alter what the
    // map is given.
    const std::array<QString, 4> texts = PositionTexts();
    HideDialog();
    // Setting the result after hide() is in time: an exec() loop returns only after this handler
    // ends, and so after the map is drawn as well.
    setResult(QDialog::Accepted);
    if (CurrentMap == QLatin1String("US")) {
        // Without an open map window the texts are dropped, though the dialog still counts as
        // accepted.
        if (frmUSGrid* us = USGridForm()) {
            us->SetUSLocation(texts);
            us->DrawUSGreatCircle();
            USMapState = 1;
        }
    } else if (CurrentMap == QLatin1String("World")) {
        if (frmWorldGrid* world = WorldGridForm()) {
            world->SetWorldLocation(texts);
            world->DrawWorldGreatCircle();
            WorldMapState = 1;
        }
    }
}

void frmLocation::ImageCancel_Click() {
    if (FieldEditPending)
        return;
    HideDialog();
    setResult(QDialog::Rejected);
}

void frmLocation::reject() {
    // Esc reaches the dialog by its key handler even before it has shown.
    EnsureControls();
    // Moving the focus first runs the leaving step of the box being edited. If that refuses the
    // entry, FieldEditPending stays set and Esc leaves the dialog open.
    m_cancel->setFocus(Qt::OtherFocusReason);
    ImageCancel_Click();
}

void frmLocation::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // After the base class, which may place the focus itself. Starting on OK means that no entry
    // box begins an edit until the user goes to one.
    m_ok->setFocus(Qt::OtherFocusReason);
}

// The base handler is left out because it would call reject(), which a refused entry can stop; the
// close box works even then.
void frmLocation::closeEvent(QCloseEvent* event) {
    // The close box applies nothing; the next opening loads the dialog again.
    Unload();
    setWindowTitle(QString());
    setResult(QDialog::Rejected);
    event->accept();
}

void frmLocation::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        EndHelpMode();
    QDialog::changeEvent(event);
}

void frmLocation::mousePressEvent(QMouseEvent* event) {
    m_backgroundPressed = true;
    QDialog::mousePressEvent(event);
}

// Help mode ends only for a left click both pressed and released on the dialog's own background.
void frmLocation::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = m_backgroundPressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_backgroundPressed = false;
    if (click)
        EndHelpMode();
    QDialog::mouseReleaseEvent(event);
}

bool frmLocation::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        // Returns false afterwards so that the box still receives the event and sends its own
        // focus signal.
        m_focusReason = static_cast<QFocusEvent*>(event)->reason();
        return false;
    }
    const bool isFrame = watched == m_frameOrigin || watched == m_frameDest ||
                         watched == m_frameOrgSel || watched == m_frameDestSel;
    const bool positionFrame = watched == m_frameOrigin || watched == m_frameDest;
    if (isFrame) {
        switch (type) {
        case QEvent::MouseButtonPress:
            // Consumed, or the press would travel on to the dialog and count as a click on its
            // background.
            return true;
        case QEvent::MouseButtonRelease: {
            const auto* me = static_cast<QMouseEvent*>(event);
            if (positionFrame)
                m_lastButton = static_cast<int16_t>(platform::MouseButtonNumber(me->button()));
            return true;
        }
        case QEvent::MouseButtonDblClick:
            if (positionFrame)
                DefaultPosition(watched == m_frameOrigin ? 0 : 1);
            return true;
        default:
            return QDialog::eventFilter(watched, event);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Return, Enter and Space press the picture button that has the focus. Other keys go to QDialog,
// whose handling of Esc ends in reject().
void frmLocation::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Without controls no button has the focus.
    const bool press =
        Built() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space);
    if (press && focusWidget() == m_ok) {
        ImageOK_Click();
        return;
    }
    if (press && focusWidget() == m_cancel) {
        ImageCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
