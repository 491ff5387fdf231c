/*
 * Builds the frame's menus in one pass and files their entries under fixed names, by which other
 * code finds them again. The constructor calls AddMenu for each top-level menu and AddItem for its
 * entries; both record the new object in a hash, and AddMenu also keeps the menu-bar order.
 * Entries start in the state that fits a program with no log and no map open, and the rest of the
 * program shows, enables or checks them later. No action is connected to a handler here.
 */
#include "mainmenus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

MainMenus::MainMenus(QMainWindow* frame) : QObject(frame) {
    QMenuBar* bar = frame->menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));

    QMenu* file = AddMenu(nullptr, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    AddItem(file, QStringLiteral("mnuNew"), QStringLiteral("&New Grid Log"));
    AddItem(file, QStringLiteral("mnuOpen"), QStringLiteral("&Open Grid Log"));
    // Entries for an open log are created hidden, together with the separators that go with them.
    // Of the File menu, New, Open, mnuLine1 and Exit show at the start.
    AddItem(file, QStringLiteral("mnuClose"), QStringLiteral("&Close Grid Log"))->setVisible(false);
    AddItem(file, QStringLiteral("mnuLine"), QStringLiteral("-"))->setVisible(false);
    AddItem(file, QStringLiteral("mnuPrintLog"), QStringLiteral("&Print Grid Log"))
        ->setVisible(false);
    AddItem(file, QStringLiteral("mnuLine0"), QStringLiteral("-"))->setVisible(false);
    AddItem(file, QStringLiteral("mnuSave"), QStringLiteral("&Save Grid Log"))->setVisible(false);
    AddItem(file, QStringLiteral("mnuSaveAs"), QStringLiteral("Save Grid Log &As..."))
        ->setVisible(false);
    AddItem(file, QStringLiteral("mnuLine1"), QStringLiteral("-"));
    AddItem(file, QStringLiteral("mnuExit"), QStringLiteral("E&xit"));

    QMenu* edit = AddMenu(nullptr, QStringLiteral("mnuEdit"), QStringLiteral("&Edit"));
    // Disabled rather than hidden: the entry stays readable, and its shortcut does nothing until
    // the action is enabled.
    AddItem(edit, QStringLiteral("mnuPositions"), QStringLiteral("&Locations"),
            QStringLiteral("Ctrl+L"))
        ->setEnabled(false);
    AddItem(edit, QStringLiteral("mnuFindGrid"), QStringLiteral("&Find Gridsquare"),
            QStringLiteral("Ctrl+F"))
        ->setEnabled(false);
    AddItem(edit, QStringLiteral("mnuLine2"), QStringLiteral("-"));
    AddItem(edit, QStringLiteral("mnuPref"), QStringLiteral("&Preferences"),
            QStringLiteral("Ctrl+P"));

    QMenu* display = AddMenu(nullptr, QStringLiteral("mnuDisplay"), QStringLiteral("&Display"));
    AddItem(display, QStringLiteral("mnuWorld"), QStringLiteral("&World Map"))->setCheckable(true);
    AddItem(display, QStringLiteral("mnuUs"), QStringLiteral("&North America Map"))
        ->setCheckable(true);
    AddItem(display, QStringLiteral("mnuRefresh"), QStringLiteral("&Refresh Map"),
            QStringLiteral("Ctrl+R"))
        ->setVisible(false);
    AddItem(display, QStringLiteral("mnuLine3"), QStringLiteral("-"));
    // Both entries are built alike: checkable, with a shortcut, and disabled until a map can use
    // them.
    for (const auto& [name, caption, key] : {std::tuple{"mnuGrids", "&Grid Designators", "Ctrl+G"},
                                             std::tuple{"mnuStates", "&States", "Ctrl+S"}}) {
        QAction* a =
            AddItem(display, QLatin1String(name), QLatin1String(caption), QLatin1String(key));
        a->setCheckable(true);
        a->setEnabled(false);
    }
    AddItem(display, QStringLiteral("mnuLine4"), QStringLiteral("-"))->setVisible(false);
    for (const auto& [name, caption] :
         {std::pair{"mnuRollup", "Grid Log &Toolbox"}, std::pair{"mnuWorked", "Plot Grids &Worked"},
          std::pair{"mnuVerified", "Plot Grids &Verified"}}) {
        QAction* a = AddItem(display, QLatin1String(name), QLatin1String(caption));
        a->setCheckable(true);
        a->setVisible(false);
    }
    // Has to follow the loop that creates the entry, since Item returns nullptr for a name not yet
    // filed. The mark is set while the entry is still hidden.
    Item(QStringLiteral("mnuWorked"))->setChecked(true);

    QMenu* help = AddMenu(nullptr, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    AddItem(help, QStringLiteral("mnuContents"), QStringLiteral("&Contents"));
    AddItem(help, QStringLiteral("mnuSearch"), QStringLiteral("&Search for Help on..."));
    AddItem(help, QStringLiteral("mnuLine6"), QStringLiteral("-"));
    AddItem(help, QStringLiteral("mnuAbout"), QStringLiteral("&About"));

    // m_top holds the menus in the order of the AddMenu calls, and that order becomes the menu
    // bar's.
    for (QMenu* m : std::as_const(m_top))
        bar->addMenu(m);

    // The popups are never in the menu bar; other windows pop them up at the pointer.
    for (int i = 0; i < 3; ++i) {
        // Created directly instead of through AddMenu, so Menu() does not find these three; Pop()
        // reaches them by index. Their entries still go through AddItem and are found by Item().
        auto* pop = new QMenu(QStringLiteral("&Pop"), frame);
        pop->setObjectName(QStringLiteral("mnuPop(%1)").arg(i));
        m_pops.append(pop);
    }
    AddItem(m_pops[0], QStringLiteral("mpAlign"), QStringLiteral("&Align"));
    AddItem(m_pops[0], QStringLiteral("mnuLine7"), QStringLiteral("-"));
    AddItem(m_pops[0], QStringLiteral("mpClose"), QStringLiteral("&Hide"));
    AddItem(m_pops[1], QStringLiteral("mpBandAdd"), QStringLiteral("Add New Band"));
    AddItem(m_pops[1], QStringLiteral("mpBandDelete"), QStringLiteral("Delete Band"));
    AddItem(m_pops[1], QStringLiteral("mpBandModify"), QStringLiteral("Modify Band Name"));
    AddItem(m_pops[1], QStringLiteral("mnuLine8"), QStringLiteral("-"));
    AddItem(m_pops[1], QStringLiteral("mnuCancel1"), QStringLiteral("Cancel"));
    // The action's data is 0 for Worked and 1 for Verified, so a shared handler can tell the two
    // apart without comparing names.
    AddItem(m_pops[2], QStringLiteral("mpGridWorked"), QStringLiteral("Gridsquare Worked"))
        ->setData(0);
    AddItem(m_pops[2], QStringLiteral("mpGridVerified"), QStringLiteral("Gridsquare Verified"))
        ->setData(1);
    AddItem(m_pops[2], QStringLiteral("mnuLine9"), QStringLiteral("-"));
    AddItem(m_pops[2], QStringLiteral("mnuCancel2"), QStringLiteral("Cancel"));
}

// The new menu belongs to the given parent or, without one, to the frame, which must therefore be
// the parent of this object. Only a menu without a parent joins m_top; one with a parent is not
// inserted into that parent's entries here.
QMenu* MainMenus::AddMenu(QMenu* parent, const QString& name, const QString& caption) {
    auto* m = new QMenu(caption, parent != nullptr ? static_cast<QWidget*>(parent)
                                                   : static_cast<QWidget*>(this->parent()));
    m->setObjectName(name);
    m_menus.insert(name, m);
    if (parent == nullptr)
        m_top.append(m);
    return m;
}

QAction* MainMenus::AddItem(QMenu* menu, const QString& name, const QString& caption,
                            const QString& shortcut) {
    // A caption of "-" makes a separator. It gets a name like any other entry, so it can be hidden
    // along with its neighbours.
    QAction* a = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) {
        a->setShortcut(QKeySequence(shortcut));
    }
    // Names have to be unique over all menus, popups included: a second entry with the same name
    // would take the place of the first in the hash.
    m_items.insert(name, a);
    return a;
}

QAction* MainMenus::Item(const QString& name) const {
    // An unknown name gives nullptr, so callers that use the result directly depend on the exact
    // spelling.
    return m_items.value(name);
}

QMenu* MainMenus::Menu(const QString& name) const {
    return m_menus.value(name);
}
