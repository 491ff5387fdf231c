// The frame's menu and button commands.
#include "frmgrids.h"

#include "appstate/appstate.h"
#include "appstate/settingstable.h"
#include "formservices/helpaccess.h"
#include "formservices/picturebuttons.h"
#include "frmabout.h"
#include "mainmenus.h"

#include "printing/frmprintlog.h"

#include "logdata/logstate.h"
#include "maps/findgrid.h"
#include "maps/frmusgrid.h"
#include "maps/frmworldgrid.h"
#include "maps/loggedplot.h"
#include "maps/maplabel.h"
#include "maps/mapstate.h"
#include "platform/picturebutton.h"
#include "platform/printer.h"
#include "platform/windowmanager.h"
#include "tracklog/bandcommands.h"
#include "tracklog/frmtrack.h"
#include "tracklog/logcommands.h"
#include "tracklog/squarecommands.h"
#include "tracklog/toolbox.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

// Ties menu actions, found by name in m_menus, to their handlers, so the menus must be built
// first. A handler that needs the new check state takes it as a parameter; Qt passes it with
// triggered, and the others leave it out.
void frmGrids::ConnectCommands() {
    const auto on = [this](const char* name, auto handler) {
        connect(m_menus->Item(QLatin1String(name)), &QAction::triggered, this, handler);
    };
    on("mnuExit", [this] { close(); });
    // The menu has already flipped the check of a map item: put it back, so
    // that the switch sees whether its map was current.
    on("mnuWorld", [this](bool checked) {
        m_menus->Item(QStringLiteral("mnuWorld"))->setChecked(!checked);
        ShowWorldMap();
    });
    on("mnuUs", [this](bool checked) {
        m_menus->Item(QStringLiteral("mnuUs"))->setChecked(!checked);
        ShowUSMap();
    });
    on("mnuRefresh", [this] { RefreshMap(); });
    on("mnuGrids", [this] { ToggleGridDesignators(); });
    on("mnuStates", [this] { ToggleStates(); });
    on("mnuWorked", [this] { PlotWorked(); });
    on("mnuVerified", [this] { PlotVerified(); });
    on("mnuCancel2", [] { MapPickPending = false; });
    on("mnuNew", [this] { NewGridLog(*this); });
    on("mnuOpen", [this] { OpenCommand(*this); });
    on("mnuClose", [this] { CloseGridLog(*this); });
    on("mnuSave", [this] { SaveCommand(*this); });
    on("mnuSaveAs", [this] { SaveGridLogAs(*this); });
    on("mnuRollup", [this](bool checked) { ToggleToolbox(checked); });
    on("mpAlign", [] { AlignToolbox(); });
    on("mpClose", [this] {
        if (frmTrack* toolbox = ExistingToolbox())
            toolbox->hide();
        // setChecked does not emit triggered, so this brings the menu in line with the hidden
        // toolbox without running ToggleToolbox.
        m_menus->Item(QStringLiteral("mnuRollup"))->setChecked(false);
    });
    on("mpBandAdd", [this] { AddBand(*this); });
    on("mpBandDelete", [this] { DeleteBand(*this); });
    on("mpBandModify", [this] { ModifyBandName(*this); });
    on("mpGridWorked", [this] { AddGridSquare(*this, 0); });
    on("mpGridVerified", [this] { AddGridSquare(*this, 1); });
    on("mnuContents", [this] { ShowHelpContents(this); });
    on("mnuSearch", [this] { ShowHelpSearch(this); });
    on("mnuAbout", [this] { ShowAbout(); });
    on("mnuPrintLog", [this] { PrintLog(); });
    on("mnuPref", [this] { ShowPreferences(); });
    on("mnuPositions", [this] { ShowLocations(true); });
    on("mnuFindGrid", [this] { FindGrid(); });
}

void frmGrids::BuildButtons() {
    struct Spec {
        // A reference to the member pointer, so the loop below fills m_imageWorld and the others
        // directly.
        platform::PictureButton*& button;
        const char* name;
        int leftTwips;
    };
    // The buttons are 480 twips wide and start 540 apart, which leaves a gap of 60: the first ends
    // at 60 + 480 = 540 and the next begins at 600.
    const Spec specs[] = {{m_imageWorld, "ImageWorld", 60},
                          {m_imageUS, "ImageUS", 600},
                          {m_imageEdit, "ImageEdit", 1140},
                          {m_imageExit, "ImageExit", 1680}};
    for (const Spec& s : specs) {
        s.button = new platform::PictureButton(m_buttonBar);
        s.button->setObjectName(QLatin1String(s.name));
        s.button->SetBorder(true);
        s.button->setGeometry(TwipsToPixelsX(s.leftTwips), TwipsToPixelsY(15), TwipsToPixelsX(480),
                              TwipsToPixelsY(480));
    }
}

// Needs m_image, so it runs from Load after LoadHiddenForms and not with BuildButtons in the
// constructor.
void frmGrids::SetButtonPictures() {
    UsePictureButton(m_imageUS, *m_image, QStringLiteral("ImageUS"), [this] { ShowUSMap(); });
    UsePictureButton(m_imageWorld, *m_image, QStringLiteral("ImageWorld"),
                     [this] { ShowWorldMap(); });
    UsePictureButton(m_imageEdit, *m_image, QStringLiteral("ImageEdit"),
                     [this] { ShowLocations(false); });
    UsePictureButton(m_imageExit, *m_image, QStringLiteral("ImageExit"), [this] { close(); });
}

void frmGrids::ToggleToolbox(bool show) {
    // The menu has flipped the check already: `show` is the new state.
    MapWindow* map = ActiveMap();
    frmTrack& toolbox = Toolbox(*this);
    if (!show) {
        toolbox.hide();
    } else {
        if (map != nullptr)
            map->Picture2()->repaint();
        toolbox.show();
    }
    // Showing the toolbox can take the activation; the keyboard goes back to the frame.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    if (map != nullptr)
        map->Picture2()->repaint();
}

// Null is an ordinary result: no current window, or one whose widget is not a MapWindow, for which
// qobject_cast gives null. Callers have to test for it.
MapWindow* frmGrids::ActiveMap() const {
    QMdiSubWindow* active = m_mdi->currentSubWindow();
    return active != nullptr ? qobject_cast<MapWindow*>(active->widget()) : nullptr;
}

void frmGrids::ShowLocations(bool repaintMapFirst) {
    platform::SetBusyPointer(true);
    // The one dialog made at start-up is reused, so it is prepared again before exec(), which
    // blocks until it closes.
    m_location->LocationInitialize();
    // No map window to repaint is no failure.
    if (MapWindow* map = ActiveMap(); repaintMapFirst && map != nullptr)
        map->Picture2()->repaint();
    m_location->exec();
}

void frmGrids::FindGrid() {
    if (MapWindow* map = ActiveMap())
        FindGridSquare(*map);
}

void frmGrids::ShowPreferences() {
    // Showing the dialog fills it and restores the pointer.
    platform::SetBusyPointer(true);
    m_prefs->ShowModal();
}

void frmGrids::PrintLog() {
    // With no printer at all the command does nothing.
    if (platform::InstalledPrinterCount() < 1)
        return;
    frmPrintLog dialog(*m_image, this);
    dialog.exec();
}

void frmGrids::ShowAbout() {
    platform::SetBusyPointer(true);
    frmAbout about(*m_image, this);
    about.exec();
}

frmUSGrid* frmGrids::LoadUSGrid() {
    if (!m_us) {
        auto* us = new frmUSGrid(*this);
        // Stored before Load() runs, so USGrid() already answers with this window for code that
        // Load() calls. The QPointer turns null if the window is deleted, and the next call then
        // makes a new one.
        m_us = us;
        us->Load();
    }
    return m_us;
}

frmWorldGrid* frmGrids::LoadWorldGrid() {
    if (!m_world) {
        auto* world = new frmWorldGrid(*this);
        m_world = world;
        world->Load();
    }
    return m_world;
}

// The menu check tells whether the world map is already current, and then there is nothing to do.
// The mnuWorld handler undoes the menu's own flip first, so a click there and the button on the
// bar reach the same test.
void frmGrids::ShowWorldMap() {
    if (m_menus->Item(QStringLiteral("mnuWorld"))->isChecked())
        return;
    const platform::BusyPointer busy;
    // The map that is going away is hidden, not closed, so its window can be shown again without
    // another Load().
    if (m_us)
        m_us->SubWindow()->hide();
    frmWorldGrid* world = LoadWorldGrid();
    world->HideControls(false);
    world->SubWindow()->showMaximized();
    world->WorldInitialize();
}

void frmGrids::ShowUSMap() {
    if (m_menus->Item(QStringLiteral("mnuUs"))->isChecked())
        return;
    const platform::BusyPointer busy;
    if (m_world)
        m_world->SubWindow()->hide();
    frmUSGrid* us = LoadUSGrid();
    us->USInitialize();
    us->HideControls(false);
    us->SubWindow()->showMaximized();
    // With a log open, its squares are plotted again on the freshly initialised map.
    if (LogOpen)
        PlotLoggedGrids();
}

void frmGrids::RefreshMap() {
    MapWindow* map = ActiveMap();
    if (map == nullptr)
        return;
    // The active map's own state number goes back to 0 and the other map's is left alone; this
    // precedes the clearing of the picture.
    if (map == m_us.data())
        USMapState = 0;
    else
        WorldMapState = 0;
    map->Picture2()->Cls();
    map->lblFindGrid()->hide();
    ClearBeamLabels();
    EraseLabels();
}

namespace {

void ShowLabels(frmUSGrid* us, bool designators, bool visible) {
    if (us == nullptr)
        return;
    // The flag picks the set: 20 labels numbered 0 to 19, or 49 state labels numbered 0 to 48. The
    // bounds must match what frmUSGrid holds.
    if (designators)
        for (int i = 0; i < 20; ++i)
            us->Label1(i)->setVisible(visible);
    else
        for (int i = 0; i < 49; ++i)
            us->LabelState(i)->setVisible(visible);
}

QString TrueFalse(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

void frmGrids::ToggleGridDesignators() {
    QAction* item = m_menus->Item(QStringLiteral("mnuGrids"));
    // The menu has flipped the check before this runs, so isChecked() is the state asked for.
    // Without a US map the labels are skipped, but the setting is still stored.
    ShowLabels(m_us, true, item->isChecked());
    Settings::Write(Settings::USGrid, TrueFalse(item->isChecked()));
}

void frmGrids::ToggleStates() {
    QAction* item = m_menus->Item(QStringLiteral("mnuStates"));
    ShowLabels(m_us, false, item->isChecked());
    Settings::Write(Settings::USState, TrueFalse(item->isChecked()));
}

void frmGrids::PlotWorked() {
    // Set first, because the plot and the caption below follow the current mode.
    PlotMode = 1;
    // Choosing an item that is already checked can make the menu uncheck it; setting both marks by
    // hand keeps exactly one on.
    m_menus->Item(QStringLiteral("mnuWorked"))->setChecked(true);
    m_menus->Item(QStringLiteral("mnuVerified"))->setChecked(false);
    PlotLoggedGrids();
    SetMainCaption();
}

void frmGrids::PlotVerified() {
    // Mode 2 is the counterpart of PlotWorked's 1, with the two marks swapped.
    PlotMode = 2;
    m_menus->Item(QStringLiteral("mnuWorked"))->setChecked(false);
    m_menus->Item(QStringLiteral("mnuVerified"))->setChecked(true);
    PlotLoggedGrids();
    SetMainCaption();
}
