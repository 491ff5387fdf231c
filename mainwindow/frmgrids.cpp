/*
 * Runs the main window from start-up to shut-down and passes calls from the maps, the log and the
 * preferences on to the widgets that show them. Load resets the shared application state, loads
 * the hidden forms, the preferences, the window's place and the maps in that order, and only then
 * shows the frame. Closing goes through closeEvent, which asks QueryUnload and then runs Unload; a
 * failed start goes to Unload without the question. Unload stores the window's place, unloads the
 * dialogs and emits ProgramEnded once. The dialogs exist only after LoadHiddenForms, so the
 * forwarding methods test for them first.
 */
#include "frmgrids.h"

#include "appstate/appstate.h"
#include "appstate/preferences.h"
#include "appstate/settingstable.h"
#include "appstate/textconvert.h"
#include "beamreadout.h"
#include "formservices/fileerrors.h"
#include "formservices/picturebuttons.h"
#include "frmsplash.h"
#include "mainmenus.h"

#include "logdata/logstate.h"
#include "maps/frmusgrid.h"
#include "maps/frmworldgrid.h"
#include "platform/errornumber.h"
#include "platform/maskedit.h"
#include "platform/msgbox.h"
#include "platform/picturebutton.h"
#include "platform/printer.h"
#include "platform/windowmanager.h"
#include "tracklog/logcommands.h"
#include "tracklog/logmenus.h"
#include "tracklog/toolbox.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QThreadPool>
#include <QVBoxLayout>

#include <new>

using namespace platform;

namespace {

constexpr int ButtonBarPixels = 42;

} // namespace

frmGrids::frmGrids(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmGrids"));
    setWindowTitle(QStringLiteral("Tessarine"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_buttonBar = new QWidget(central);
    m_buttonBar->setObjectName(QStringLiteral("PictureButtonBar"));
    m_buttonBar->setAutoFillBackground(true);
    layout->addWidget(m_buttonBar);
    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setBackground(QColor(0x80, 0x80, 0x80));
    layout->addWidget(m_mdi, 1);
    setCentralWidget(central);
    // The menus, the buttons and the read-out must exist before ConnectCommands runs, and the
    // read-out needs the button bar as its parent.
    m_menus = new MainMenus(this);
    BuildButtons();
    m_readout = new BeamReadout(m_buttonBar);
    SizeButtonBar();
    ConnectCommands();
}

frmGrids::~frmGrids() = default;

bool frmGrids::Load() {
    // Qt spreads big fills and image conversions over its global thread pool.
    // On pictures of our size, starting and waking those threads costs more
    // than it saves: the splash, the button pictures and the maps draw on the
    // one thread the pool keeps.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    SetBusyPointer(true);

    m_splash = new frmSplash();
    // The splash deletes itself when closed. The QPointer m_splash then turns null, which is why
    // later code tests it before use.
    m_splash->setAttribute(Qt::WA_DeleteOnClose);
    m_splash->show();
    DoEventsUntilExposed(m_splash);

    // The frame takes no input while the forms load, since DoEvents-style waits could otherwise
    // deliver clicks to a half-built window. It is enabled again after show().
    setEnabled(false);
    SetOwnerWindow(m_splash, this);

    // The geometry methods convert with these two factors, so they are set before RestoreGeometry.
    // The button bar is sized again because its height is worked out from them too.
    TwipsPerPixelX = static_cast<int16_t>(ScreenTwipsPerPixelX());
    TwipsPerPixelY = static_cast<int16_t>(ScreenTwipsPerPixelY());
    SizeButtonBar();

    LogUntitled = false;
    LogChanged = false;
    LogOpen = false;
    PlotMode = 1;
    CurrentBand = 1;
    LogUpdating = false;
    MapPickPending = false;

    try {
        // This order matters. LoadPreferences writes its values into the dialogs through
        // SelectUnits, SetGridText and the like, which drop the value while a dialog does not
        // exist. The geometry is restored before show(), so the window does not appear in one
        // place and then jump to another.
        LoadHiddenForms();
        SetButtonPictures();
        LoadPreferences(*this);
        RestoreGeometry();
        LoadMapWindows();
        show();
        setEnabled(true);
        if (m_splash)
            m_splash->close();
        // Activating a minimised window restores it on most desktops.
        if (WindowStateNumber() != 1)
            activateWindow();
        setFocus(Qt::OtherFocusReason);
        SetBusyPointer(false);
    } catch (const ErrorNumber& e) {
        StartupFailed(e.number());
        return false;
    } catch (const std::bad_alloc&) {
        // bad_alloc is itself a std::exception, so its handler must stand before the general one;
        // otherwise running out of memory would be reported as a corrupt file.
        StartupFailed(Err::OutOfMemory);
        return false;
    } catch (const std::exception&) {
        StartupFailed(Err::InvalidCall);
        return false;
    }
    return true;
}

void frmGrids::LoadHiddenForms() {
    // The picture store comes first because both dialogs are handed a reference to it.
    m_image = std::make_unique<frmImage>();
    setWindowIcon(m_image->WindowIcon());
    m_prefs = std::make_unique<frmPrefs>(*m_image, *this, this);
    m_location = new frmLocation(*m_image, this);
}

void frmGrids::LoadMapWindows() {
    // The US map is loaded second and shown maximised, so it is the one in front when the program
    // opens.
    LoadWorldGrid();
    frmUSGrid* us = LoadUSGrid();
    us->USInitialize();
    us->HideControls(false);
    us->SubWindow()->showMaximized();
}

void frmGrids::StartupFailed(int errNumber) {
    // The busy pointer goes before the message box opens, so that the user can answer it with a
    // normal pointer.
    SetBusyPointer(false);
    constexpr int style = MsgStyle::OkOnly + MsgStyle::Critical + MsgStyle::SystemModal;
    switch (errNumber) {
    case Err::OutOfMemory:
    case Err::DriveNotReady:
        ReportFileError(errNumber);
        break;
    case Err::FileNotFound:
        MsgBox(QStringLiteral("Missing File: Try again or reinstall Tessarine"),
               QStringLiteral("Missing File"), style);
        break;
    default:
        MsgBox(QStringLiteral("Corrupt File: Try again or reinstall Tessarine"),
               QStringLiteral("Corrupt File"), style);
        break;
    }
    // Straight to the shut-down, without the exit question.
    Unload();
    hide();
}

void frmGrids::RestoreGeometry() {
    struct Step {
        const Settings::Key& key;
        bool (frmGrids::*apply)(int32_t);
    };
    // Each step moves or sizes the frame by itself, reading the current rectangle and changing one
    // value of it. One damaged setting therefore does not spoil the other three.
    const Step steps[] = {{Settings::MainTop, &frmGrids::SetTop},
                          {Settings::MainLeft, &frmGrids::SetLeft},
                          {Settings::MainHeight, &frmGrids::SetHeight},
                          {Settings::MainWidth, &frmGrids::SetWidth}};
    for (const Step& s : steps) {
        const auto v = TextToLong(Settings::Read(s.key));
        if (v && (this->*s.apply)(*v))
            continue;
        // Reached when the text is no number or the setter refuses it. A stored height of -5, for
        // example, is refused by SetHeight, its key is deleted and the default is applied. The
        // default text must itself be a number, as the result is dereferenced without a test.
        Settings::Delete(s.key);
        (this->*s.apply)(*TextToLong(s.key.defaultText));
    }
    // A damaged state is only dropped: the frame keeps the state it has, and
    // the shut-down writes a valid one again.
    const auto state = TextToInteger(Settings::Read(Settings::MainState));
    if (!state || !SetWindowStateNumber(*state))
        Settings::Delete(Settings::MainState);
}

// Top, Left, Height and Width are the outer frame's, both ways.
int32_t frmGrids::Top() const {
    return NormalFrameRect(this).y() * TwipsPerPixelY;
}
int32_t frmGrids::Left() const {
    return NormalFrameRect(this).x() * TwipsPerPixelX;
}
int32_t frmGrids::Height() const {
    return NormalFrameRect(this).height() * TwipsPerPixelY;
}
int32_t frmGrids::Width() const {
    return NormalFrameRect(this).width() * TwipsPerPixelX;
}

int16_t frmGrids::WindowStateNumber() const {
    const Qt::WindowStates s = windowState();
    // Minimised is tested first because Qt can report a window as minimised and maximised at once;
    // such a window counts as 1. Full screen counts as maximised.
    if (s & Qt::WindowMinimized)
        return 1;
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return 2;
    return 0;
}

bool frmGrids::SetTop(int32_t twips) {
    QRect outer = NormalFrameRect(this);
    // moveTop shifts the whole rectangle. setTop would hold the bottom edge and change the height
    // instead.
    outer.moveTop(TwipsToPixelsY(twips));
    SetNormalFrameRect(this, outer);
    return true;
}

bool frmGrids::SetLeft(int32_t twips) {
    QRect outer = NormalFrameRect(this);
    outer.moveLeft(TwipsToPixelsX(twips));
    SetNormalFrameRect(this, outer);
    return true;
}

bool frmGrids::SetHeight(int32_t twips) {
    const int px = TwipsToPixelsY(twips);
    // Refuses what Qt cannot use as a widget size: a negative height or one above QWIDGETSIZE_MAX.
    // Zero is let through. RestoreGeometry takes the false as a sign to fall back to the default.
    if (twips < 0 || px > QWIDGETSIZE_MAX)
        return false;
    QRect outer = NormalFrameRect(this);
    outer.setHeight(px);
    SetNormalFrameRect(this, outer);
    return true;
}

bool frmGrids::SetWidth(int32_t twips) {
    const int px = TwipsToPixelsX(twips);
    // The same limits as in SetHeight, here for the width.
    if (twips < 0 || px > QWIDGETSIZE_MAX)
        return false;
    QRect outer = NormalFrameRect(this);
    outer.setWidth(px);
    SetNormalFrameRect(this, outer);
    return true;
}

bool frmGrids::SetWindowStateNumber(int16_t state) {
    switch (state) {
    case 0:
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        return true;
    case 1:
        // The maximised flag is cleared as the minimised one is set, so that just one of the two
        // remains. Other window flags are left as they were.
        setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
        return true;
    case 2:
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        return true;
    default:
        return false;
    }
}

void frmGrids::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    SizeButtonBar();
}

void frmGrids::SizeButtonBar() {
    // 42 pixels whatever the pictures on it measure.
    m_buttonBar->setFixedHeight(TwipsToPixelsY(ButtonBarPixels * TwipsPerPixelY));
}

void frmGrids::closeEvent(QCloseEvent* event) {
    // The shut-down has already run, so a further close request is let through without a second
    // question.
    if (m_ended) {
        event->accept();
        return;
    }
    if (!QueryUnload()) {
        event->ignore();
        return;
    }
    Unload();
    event->accept();
}

bool frmGrids::QueryUnload() {
    if (LogChanged) {
        const int answer = MsgBox(
            QStringLiteral("Save ") + LogTitle + QStringLiteral(" before exiting Tessarine?"),
            QStringLiteral("Save Open Quadtrail Log"),
            MsgStyle::YesNoCancel + MsgStyle::Question + MsgStyle::SystemModal);
        // The save methods return nothing here; LogChanged tells how it went. If it is still set
        // after Yes, the log counts as unsaved and the program stays open.
        if (answer == MsgResult::Yes) {
            SaveOpenLogBeforeExit();
            if (LogChanged)
                return false;
        } else if (answer == MsgResult::No) {
            // The user gave up the changes, so the log no longer counts as changed while the
            // windows close.
            LogChanged = false;
        } else {
            // Cancel, or any answer other than Yes and No, keeps the program open and leaves
            // LogChanged set.
            return false;
        }
    } else {
        const int answer =
            MsgBox(QStringLiteral("Exit Tessarine?"), QStringLiteral("Exit Tessarine"),
                   MsgStyle::YesNo + MsgStyle::Question + MsgStyle::SystemModal);
        if (answer == MsgResult::No)
            return false;
    }
    SetBusyPointer(true);
    return true;
}

void frmGrids::SaveOpenLogBeforeExit() {
    // A log without a name needs the Save As path. A named one is saved under its present path and
    // title, which are first copied to the Prev variables.
    if (LogUntitled) {
        SaveGridLogAs(*this);
        return;
    }
    PrevLogPath = LogPath;
    PrevLogTitle = LogTitle;
    SaveGridLog(*this);
}

void frmGrids::Unload() {
    // Closing windows and running DoEvents below can lead back here, so the first call sets
    // m_unloading and later calls return at once. The flag is never cleared.
    if (m_unloading || m_ended)
        return;
    m_unloading = true;
    // The map windows unload first.
    m_mdi->closeAllSubWindows();

    // Place and size are stored only for a normal window. If it is minimised or maximised, the
    // settings keep the values from before and only the state is written. Top and Left are also
    // left out where the desktop does not tell window positions; the size is stored regardless.
    if (WindowStateNumber() == 0) {
        if (WindowPlacesKnown()) {
            Settings::Write(Settings::MainTop, QString::number(Top()));
            Settings::Write(Settings::MainLeft, QString::number(Left()));
        }
        Settings::Write(Settings::MainHeight, QString::number(Height()));
        Settings::Write(Settings::MainWidth, QString::number(Width()));
    }
    Settings::Write(Settings::MainState, QString::number(WindowStateNumber()));

    // The Locations and Preferences dialogs store their places as they unload.
    if (m_location)
        m_location->Unload();
    if (m_prefs)
        m_prefs->Unload();
    DestroyToolbox();

    if (m_splash)
        m_splash->close();
    DoEvents();
    SetBusyPointer(false);
    // Set before the signal, so that whoever handles ProgramEnded already finds Ended() true and a
    // following close event is accepted.
    m_ended = true;
    emit ProgramEnded();
}

void frmGrids::ChangeCaptions(GreatCircleClass& circle) {
    m_readout->ChangeCaptions(circle);
}

void frmGrids::ClearBeamLabels() {
    m_readout->ClearBeamLabels();
}

void frmGrids::EraseLabels() {
    // The area's current window, even while another window (the toolbox) is
    // active. None, or one without the labels: nothing to empty.
    QMdiSubWindow* active = m_mdi->currentSubWindow();
    if (active == nullptr || active->widget() == nullptr)
        return;
    // The labels are found by object name, so this works for any map window that uses these two
    // names. A label that is not there is skipped.
    for (const char* name : {"LabelOrigin", "LabelDest"})
        if (auto* label = active->widget()->findChild<QLabel*>(QLatin1String(name)))
            label->clear();
}

void frmGrids::SetMainCaption() {
    m_caption = MainCaptionText(ToolboxBandText());
    setWindowTitle(m_caption);
}

QAction* frmGrids::MenuItem(const QString& name) const {
    return m_menus->Item(name);
}

QMenu* frmGrids::SquarePopup() const {
    return m_menus->Pop(2);
}

QMenu* frmGrids::PopMenu(int index) const {
    return m_menus->Pop(index);
}

int frmGrids::PrinterCount() const {
    return platform::InstalledPrinterCount();
}

bool frmGrids::EditButtonEnabled() const {
    return m_imageEdit->isEnabled();
}

void frmGrids::SetEditButtonEnabled(bool enabled) {
    // Changing the picture along with the state needs the picture store. Before LoadHiddenForms
    // has created it, only the enabled state is set.
    if (m_image)
        SetPictureButtonEnabled(m_imageEdit, *m_image, QStringLiteral("ImageEdit"), enabled);
    else
        m_imageEdit->setEnabled(enabled);
}

void frmGrids::SelectUnits(int16_t units) {
    if (m_prefs)
        m_prefs->SelectUnits(units);
}

void frmGrids::SelectLocatorLength(int16_t digits) {
    if (m_prefs)
        m_prefs->SelectLocatorLength(digits);
}

void frmGrids::SetPositionText(int index, const QString& text) {
    // The position appears in both the Preferences and the Locations dialog, so both get the text.
    // Each is tested separately, as either may not exist.
    if (m_prefs)
        m_prefs->SetPositionText(index, text);
    if (m_location)
        m_location->SetPositionText(index, text);
}

void frmGrids::SetGridText(int index, const QString& locator) {
    if (m_prefs)
        m_prefs->SetGridText(index, locator);
    if (m_location)
        m_location->SetGridText(index, locator);
}

void frmGrids::SetColorSample(int index, int32_t bgr) {
    if (m_prefs)
        m_prefs->SetColorSample(index, bgr);
}
