/*
 * Builds MainMenus on a bare QMainWindow and compares the result with fixed tables, so the states
 * seen are those before a frame loads a map or a log. One test walks a table of captions,
 * shortcuts and start states, then the order of the menus; the other checks that the popup menus
 * exist without joining the menu bar. Items are found by object name, which makes the names as
 * binding as the captions.
 */
#include "mainwindow/mainmenus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

class MenusTest : public QObject {
    Q_OBJECT
private slots:
    void menuBarHasItemsInOrderWithStartStates();
    void popupsStayOutOfTheMenuBar();
};

namespace {

struct Row {
    const char* name;
    const char* caption;
    const char* shortcut;
    bool visible;
    // Compared just for visible items; in a hidden item's row the value has no effect.
    bool enabled;
    bool checked;
};

// Separators are actions too, so they appear in the list and need object names of their own.
QStringList Names(const QMenu* m) {
    QStringList names;
    for (const QAction* a : m->actions())
        names << a->objectName();
    return names;
}

} // namespace

void MenusTest::menuBarHasItemsInOrderWithStartStates() {
    // Declared before the menus so that it outlives them; locals are destroyed in reverse order.
    QMainWindow frame;
    MainMenus menus(&frame);
    // No map is checked yet and the map-bound commands start disabled, while the log commands
    // start hidden. Plot Grids Worked carries the one check.
    const Row rows[] = {
        {"mnuNew", "&New Grid Log", "", true, true, false},
        {"mnuOpen", "&Open Grid Log", "", true, true, false},
        {"mnuClose", "&Close Grid Log", "", false, true, false},
        {"mnuPrintLog", "&Print Grid Log", "", false, true, false},
        {"mnuSave", "&Save Grid Log", "", false, true, false},
        {"mnuSaveAs", "Save Grid Log &As...", "", false, true, false},
        {"mnuExit", "E&xit", "", true, true, false},
        {"mnuPositions", "&Locations", "Ctrl+L", true, false, false},
        {"mnuFindGrid", "&Find Gridsquare", "Ctrl+F", true, false, false},
        {"mnuPref", "&Preferences", "Ctrl+P", true, true, false},
        {"mnuWorld", "&World Map", "", true, true, false},
        {"mnuUs", "&North America Map", "", true, true, false},
        {"mnuRefresh", "&Refresh Map", "Ctrl+R", false, true, false},
        {"mnuGrids", "&Grid Designators", "Ctrl+G", true, false, false},
        {"mnuStates", "&States", "Ctrl+S", true, false, false},
        {"mnuRollup", "Grid Log &Toolbox", "", false, true, false},
        {"mnuWorked", "Plot Grids &Worked", "", false, true, true},
        {"mnuVerified", "Plot Grids &Verified", "", false, true, false},
        {"mnuContents", "&Contents", "", true, true, false},
        {"mnuSearch", "&Search for Help on...", "", true, true, false},
        {"mnuAbout", "&About", "", true, true, false},
    };
    for (const Row& r : rows) {
        QAction* a = menus.Item(r.name);
        // Stops at an unknown name, printing it, before the pointer is used.
        QVERIFY2(a != nullptr, r.name);
        QCOMPARE(a->text(), QString(r.caption));
        // An empty string makes an empty key sequence, so these rows also prove that no shortcut
        // was set.
        QCOMPARE(a->shortcut(), QKeySequence(QString(r.shortcut)));
        QVERIFY2(a->isVisible() == r.visible, r.name);
        // A hidden item reads as disabled too.
        QVERIFY2(!r.visible || a->isEnabled() == r.enabled, r.name);
        QVERIFY2(a->isChecked() == r.checked, r.name);
    }
    QStringList top;
    for (const QAction* a : frame.menuBar()->actions())
        top << a->text();
    // The ampersands mark the access keys and are part of the text, so moving one counts as a
    // change.
    QCOMPARE(top, QStringList({"&File", "&Edit", "&Display", "&Help"}));
    QCOMPARE(Names(menus.Menu("mnuFile")),
             QStringList({"mnuNew", "mnuOpen", "mnuClose", "mnuLine", "mnuPrintLog", "mnuLine0",
                          "mnuSave", "mnuSaveAs", "mnuLine1", "mnuExit"}));
    QCOMPARE(Names(menus.Menu("mnuDisplay")),
             QStringList({"mnuWorld", "mnuUs", "mnuRefresh", "mnuLine3", "mnuGrids", "mnuStates",
                          "mnuLine4", "mnuRollup", "mnuWorked", "mnuVerified"}));
    QCOMPARE(Names(menus.Menu("mnuHelp")),
             QStringList({"mnuContents", "mnuSearch", "mnuLine6", "mnuAbout"}));
}

void MenusTest::popupsStayOutOfTheMenuBar() {
    QMainWindow frame;
    MainMenus menus(&frame);
    // Counted after MainMenus has built its popups: a popup added to the bar by mistake would
    // raise the four.
    QCOMPARE(frame.menuBar()->actions().size(), 4);
    QCOMPARE(Names(menus.Pop(0)), QStringList({"mpAlign", "mnuLine7", "mpClose"}));
    QCOMPARE(Names(menus.Pop(1)),
             QStringList({"mpBandAdd", "mpBandDelete", "mpBandModify", "mnuLine8", "mnuCancel1"}));
    QCOMPARE(Names(menus.Pop(2)),
             QStringList({"mpGridWorked", "mpGridVerified", "mnuLine9", "mnuCancel2"}));
    // The two items are told apart by their data, 0 for worked and 1 for verified. That is one
    // less than the matching PlotMode values 1 and 2, so the two must not be mixed.
    QCOMPARE(menus.Item("mpGridWorked")->data().toInt(), 0);
    QCOMPARE(menus.Item("mpGridVerified")->data().toInt(), 1);
    QCOMPARE(menus.Item("mpGridWorked")->text(), QString("Gridsquare Worked"));
    QCOMPARE(menus.Pop(2)->title(), QString("&Pop"));
}

QTEST_MAIN(MenusTest)
#include "tst_menus.moc"
