#include "scriptedpopups.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace platform::testing {

ScriptedPopups::ScriptedPopups() {
    m_previous = SetPopupService(this);
}

ScriptedPopups::~ScriptedPopups() {
    SetPopupService(m_previous);
    if (m_unscripted > 0)
        QTest::qFail("a popup menu was shown that the test did not script", __FILE__, __LINE__);
}

QAction* ScriptedPopups::Popup(QMenu& menu, const QPoint& globalPos) {
    Shown s{menu.objectName(), {}, globalPos};
    for (QAction* a : menu.actions())
        if (a->isVisible())
            s.captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    m_shown.append(s);
    if (m_choices.empty()) {
        ++m_unscripted;
        return nullptr;
    }
    const QString choice = m_choices.front();
    m_choices.pop_front();
    if (choice.isEmpty())
        return nullptr;
    for (QAction* a : menu.actions()) {
        if (a->objectName() == choice && a->isVisible() && a->isEnabled()) {
            a->trigger();
            return a;
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("popup has no item %1").arg(choice)), __FILE__,
                 __LINE__);
    return nullptr;
}

} // namespace platform::testing
