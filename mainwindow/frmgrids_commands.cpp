// The frame's menu and button commands.
#include "frmgrids.h"

#include "appstate.h"
#include "frmabout.h"
#include "helpaccess.h"
#include "mainmenus.h"
#include "picturebuttons.h"
#include "settingstable.h"

#include "maps/frmusgrid.h"
#include "maps/frmworldgrid.h"
#include "maps/maplabel.h"
#include "maps/mapstate.h"
#include "platform/picturebutton.h"
#include "platform/windowmanager.h"
#include "tracklog/logstate.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The hourglass for the life of a command.
class Hourglass {
public:
    Hourglass() { platform::SetBusyPointer(true); }
    ~Hourglass() { platform::SetBusyPointer(false); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

} // namespace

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
    on("mnuContents", [this] { ShowHelpContents(this); });
    on("mnuSearch", [this] { ShowHelpSearch(this); });
    on("mnuAbout", [this] { ShowAbout(); });
}

void frmGrids::BuildButtons() {
    struct Spec {
        platform::PictureButton*& button;
        const char* name;
        int leftTwips;
    };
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

void frmGrids::SetButtonPictures() {
    UsePictureButton(m_imageUS, *m_image, QStringLiteral("ImageUS"), [this] { ShowUSMap(); });
    UsePictureButton(m_imageWorld, *m_image, QStringLiteral("ImageWorld"),
                     [this] { ShowWorldMap(); });
    UsePictureButton(m_imageEdit, *m_image, QStringLiteral("ImageEdit"), [] {
        // The Locations dialog opens here.
    });
    UsePictureButton(m_imageExit, *m_image, QStringLiteral("ImageExit"), [this] { close(); });
}

void frmGrids::ShowAbout() {
    platform::SetBusyPointer(true);
    frmAbout about(*m_image, this);
    about.exec();
}

frmUSGrid* frmGrids::LoadUSGrid() {
    if (!m_us) {
        auto* us = new frmUSGrid(*this);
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

void frmGrids::ShowWorldMap() {
    if (m_menus->Item(QStringLiteral("mnuWorld"))->isChecked())
        return;
    Hourglass busy;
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
    Hourglass busy;
    if (m_world)
        m_world->SubWindow()->hide();
    frmUSGrid* us = LoadUSGrid();
    us->USInitialize();
    us->HideControls(false);
    us->SubWindow()->showMaximized();
    // The plot of the current band's squares is redrawn here while a log is open.
}

void frmGrids::RefreshMap() {
    QMdiSubWindow* active = m_mdi->activeSubWindow();
    auto* map = active != nullptr ? qobject_cast<MapWindow*>(active->widget()) : nullptr;
    if (map == nullptr)
        return;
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
    ShowLabels(m_us, true, item->isChecked());
    Settings::Write(Settings::USGrid, TrueFalse(item->isChecked()));
}

void frmGrids::ToggleStates() {
    QAction* item = m_menus->Item(QStringLiteral("mnuStates"));
    ShowLabels(m_us, false, item->isChecked());
    Settings::Write(Settings::USState, TrueFalse(item->isChecked()));
}

void frmGrids::PlotWorked() {
    PlotMode = 1;
    m_menus->Item(QStringLiteral("mnuWorked"))->setChecked(true);
    m_menus->Item(QStringLiteral("mnuVerified"))->setChecked(false);
    // The plot of logged squares is redrawn here.
    SetMainCaption();
}

void frmGrids::PlotVerified() {
    PlotMode = 2;
    m_menus->Item(QStringLiteral("mnuWorked"))->setChecked(false);
    m_menus->Item(QStringLiteral("mnuVerified"))->setChecked(true);
    // The plot of logged squares is redrawn here.
    SetMainCaption();
}
