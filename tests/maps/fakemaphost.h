/*
 * Gives map windows a real QMainWindow to live in and records what they ask of their host. The
 * constructor builds the MDI area, the menu actions and the popup; the overrides then hand these
 * out or count the calls, and tests read the public fields directly. The functions in the mouse
 * namespace deliver hand-made events to one widget, and the longer gestures are put together from
 * the shorter ones.
 */
#pragma once

#include "maps/maphost.h"

#include "engine/greatcircleclass.h"
#include "formservices/frmimage.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>

// A frame for the map windows: an MDI area, the menu items by name, the Edit
// button's state and the square popup, recording what the maps ask of it.
class FakeMapHost final : public MapHost {
public:
    FakeMapHost() {
        frame.resize(1000, 700);
        mdi = new QMdiArea(&frame);
        frame.setCentralWidget(mdi);
        // MenuItem finds the actions through items by these names, so a name absent from this list
        // yields a null pointer.
        for (const char* name : {"mnuUs", "mnuWorld", "mnuGrids", "mnuStates", "mnuRefresh",
                                 "mnuPositions", "mnuFindGrid"}) {
            auto* a = new QAction(QString::fromLatin1(name), &frame);
            a->setObjectName(QString::fromLatin1(name));
            a->setCheckable(true);
            items.insert(a->objectName(), a);
        }
        // The starting state before a map is loaded: four entries disabled and one hidden, so a
        // change made by a map shows up.
        items["mnuGrids"]->setEnabled(false);
        items["mnuStates"]->setEnabled(false);
        items["mnuRefresh"]->setVisible(false);
        items["mnuPositions"]->setEnabled(false);
        items["mnuFindGrid"]->setEnabled(false);
        popup = new QMenu(&frame);
        popup->setObjectName(QStringLiteral("mnuPop(2)"));
        worked = popup->addAction(QStringLiteral("Gridsquare Worked"));
        worked->setObjectName(QStringLiteral("mpGridWorked"));
        auto* verified = popup->addAction(QStringLiteral("Gridsquare Verified"));
        verified->setObjectName(QStringLiteral("mpGridVerified"));
        popup->addSeparator()->setObjectName(QStringLiteral("mnuLine9"));
        popup->addAction(QStringLiteral("Cancel"))->setObjectName(QStringLiteral("mnuCancel2"));
    }

    void ChangeCaptions(GreatCircleClass& circle) override {
        // The course is copied at once, but only the address of the circle is kept: lastCircle is
        // usable just as long as the caller's circle exists.
        ++changeCaptions;
        lastCourse = circle.InitialCourse();
        lastCircle = &circle;
    }
    void ClearBeamLabels() override { ++clearBeamLabels; }
    QAction* MenuItem(const QString& name) const override { return items.value(name); }
    bool EditButtonEnabled() const override { return editEnabled; }
    void SetEditButtonEnabled(bool enabled) override { editEnabled = enabled; }
    QMenu* SquarePopup() const override { return popup; }
    QMdiArea* MdiArea() const override { return mdi; }
    const frmImage& PictureStore() const override { return images; }

    // Qt parent of the MDI area, the actions and the popup, which it deletes with itself. The raw
    // pointers below own nothing.
    QMainWindow frame;
    frmImage images;
    QMdiArea* mdi = nullptr;
    QHash<QString, QAction*> items;
    QMenu* popup = nullptr;
    QAction* worked = nullptr;
    bool editEnabled = false;
    int changeCaptions = 0;
    int clearBeamLabels = 0;
    float lastCourse = 0;
    GreatCircleClass* lastCircle = nullptr;
};

// Mouse events delivered straight to a widget, in the order a real pointer
// produces them.
namespace mouse {

inline void Send(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButton button,
                 Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = {}) {
    // sendEvent returns after delivery, so the event can live on the stack.
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, mods);
    QApplication::sendEvent(w, &e);
}
inline void Move(QWidget* w, QPointF pos) {
    Send(w, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
}
inline void Press(QWidget* w, QPointF pos, Qt::MouseButton b, Qt::KeyboardModifiers m = {}) {
    // The buttons argument is the state after the event: b is held after a press, nothing after a
    // release.
    Send(w, QEvent::MouseButtonPress, pos, b, b, m);
}
inline void Release(QWidget* w, QPointF pos, Qt::MouseButton b, Qt::KeyboardModifiers m = {}) {
    Send(w, QEvent::MouseButtonRelease, pos, b, Qt::NoButton, m);
}
inline void Click(QWidget* w, QPointF pos, Qt::MouseButton b, Qt::KeyboardModifiers m = {}) {
    Press(w, pos, b, m);
    Release(w, pos, b, m);
}
inline void DoubleClick(QWidget* w, QPointF pos, Qt::MouseButton b) {
    // Qt reports the second press of a double click as MouseButtonDblClick, so the widget sees
    // press, release, double click, release.
    Click(w, pos, b);
    Send(w, QEvent::MouseButtonDblClick, pos, b, b);
    Release(w, pos, b);
}

} // namespace mouse
