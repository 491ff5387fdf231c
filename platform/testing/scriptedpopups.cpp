/*
 * Plays the user's part in popup menus: records what the menu offers, then acts out the next
 * queued choice by triggering the item itself.
 */
#include "scriptedpopups.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QWidget>

namespace platform::testing {

ScriptedPopups::ScriptedPopups() {
    m_previous = SetPopupService(this);
}

ScriptedPopups::~ScriptedPopups() {
    SetPopupService(m_previous);
    if (m_unscripted > 0)
        QTest::qFail("a popup menu was shown that the test did not script", __FILE__, __LINE__);
}

PopupResult ScriptedPopups::Popup(QMenu& menu, const QPoint& globalPos, const QWidget* opener) {
    // Recorded before an item is triggered, as its handlers may change the menu.
    Shown s{menu.objectName(), {}, globalPos, opener != nullptr ? opener->objectName() : QString()};
    for (QAction* a : menu.actions())
        if (a->isVisible())
            s.captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    m_shown.append(s);
    if (m_choices.empty()) {
        ++m_unscripted;
        return {};
    }
    const Choice choice = m_choices.front();
    m_choices.pop_front();
    if (choice.opener != PopupResult::Opener::NotPressed) {
        // Fails at once, and the result then reports no press.
        if (opener == nullptr)
            QTest::qFail("a press on the opener was scripted for a popup without one", __FILE__,
                         __LINE__);
        return {nullptr, opener != nullptr ? choice.opener : PopupResult::Opener::NotPressed};
    }
    if (choice.itemName.isEmpty())
        return {};
    for (QAction* a : menu.actions()) {
        // A user could not pick a hidden or disabled item, so such a one ends in the failure
        // below. Items inside submenus are not searched.
        if (a->objectName() == choice.itemName && a->isVisible() && a->isEnabled()) {
            // Directly connected handlers have run by the time the caller gets the result.
            a->trigger();
            return {a, PopupResult::Opener::NotPressed};
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("popup has no item %1").arg(choice.itemName)), __FILE__,
                 __LINE__);
    return {};
}

} // namespace platform::testing
