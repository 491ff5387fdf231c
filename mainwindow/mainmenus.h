#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;

// The frame's menu bar and its three hidden popup menus. Items are reached by
// their names ("mnuOpen", "mpGridWorked" ...), as every form of the program
// reaches them.
class MainMenus : public QObject {
    Q_OBJECT
public:
    explicit MainMenus(QMainWindow* frame);

    QAction* Item(const QString& name) const;
    // A top-level menu by name ("mnuFile" ... "mnuHelp").
    QMenu* Menu(const QString& name) const;
    // mnuPop(0) toolbox, mnuPop(1) bands, mnuPop(2) squares.
    QMenu* Pop(int index) const { return m_pops.value(index); }
    // The top-level menus in menu-bar order.
    const QList<QMenu*>& TopMenus() const { return m_top; }

private:
    QMenu* AddMenu(QMenu* parent, const QString& name, const QString& caption);
    QAction* AddItem(QMenu* menu, const QString& name, const QString& caption,
                     const QString& shortcut = {});

    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
    QList<QMenu*> m_top;
    QList<QMenu*> m_pops;
};
