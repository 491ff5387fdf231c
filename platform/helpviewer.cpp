/*
 * Routes help requests to an installed service or to the real viewer. The real one serves contents
 * and search from a single window that it loads, fills and then brings to the front, and builds a
 * new popup for each context request. Both windows are held through guarded pointers, since an
 * owner or the popup itself may destroy them at any time.
 */
#include "helpviewer.h"

#include "helpwindow.h"

#include <QCoreApplication>
#include <QCursor>
#include <QWidget>

namespace platform {

namespace {

HelpService* g_service = nullptr;

QWidget* OwnerWindow(QWidget* owner) {
    return owner ? owner->window() : nullptr;
}

} // namespace

HelpService* SetHelpService(HelpService* service) {
    HelpService* const previous = g_service;
    g_service = service;
    return previous;
}

HelpService& CurrentHelpService() {
    if (g_service)
        return *g_service;
    // Made at the first call that finds no service installed and destroyed at program exit,
    // possibly after the application object, which its destructor checks for.
    static QtHelpService real;
    return real;
}

QtHelpService::~QtHelpService() {
    // Windows left without an owner are ours to close, while Qt still runs.
    if (!QCoreApplication::instance())
        return;
    // A window with a parent is left alone, because the parent deletes it.
    if (m_popup && !m_popup->parent())
        delete m_popup.data();
    if (m_window && !m_window->parent())
        delete m_window.data();
}

HelpWindow* QtHelpService::Window() const {
    return m_window.data();
}

HelpPopup* QtHelpService::Popup() const {
    return m_popup.data();
}

HelpWindow& QtHelpService::WindowFor(QWidget* owner, const QString& helpFile) {
    QWidget* const parent = OwnerWindow(owner);
    // The window may have gone with its former owner, in which case a new one is made. Otherwise
    // it moves to the new owner; the Qt::Window flag keeps it a separate window there. Reparenting
    // hides it, so callers must show it afterwards.
    if (!m_window)
        m_window = new HelpWindow(parent);
    else if (m_window->parentWidget() != parent)
        m_window->setParent(parent, Qt::Window);
    m_window->Load(helpFile);
    return *m_window;
}

void QtHelpService::ShowContents(QWidget* owner, const QString& helpFile) {
    HelpWindow& window = WindowFor(owner, helpFile);
    window.ShowContents();
    window.show();
    window.raise();
    window.activateWindow();
}

void QtHelpService::ShowSearch(QWidget* owner, const QString& helpFile, const QString& keyword) {
    HelpWindow& window = WindowFor(owner, helpFile);
    window.ShowSearch(keyword);
    window.show();
    window.raise();
    window.activateWindow();
}

void QtHelpService::ShowPopup(QWidget* owner, const QString& helpFile, int32_t contextId) {
    if (m_popup)
        m_popup->close();
    QString html;
    QString error;
    // Reads the file afresh, independent of what the help window has loaded. A failed reading or
    // an unknown context becomes the popup's text, so something is shown either way.
    if (const auto file = ReadHelpFile(helpFile, &error)) {
        if (const HelpTopic* topic = file->FindContext(contextId))
            html = TopicHtml(*file, *topic);
        else
            html = QStringLiteral("<p>The help file \"%1\" has no topic for context %2.</p>")
                       .arg(helpFile.toHtmlEscaped())
                       .arg(contextId);
    } else {
        html = QStringLiteral("<p>%1</p>").arg(error.toHtmlEscaped());
    }
    m_popup = new HelpPopup(OwnerWindow(owner));
    m_popup->SetContent(html);
    m_popup->ShowNear(QCursor::pos());
}

} // namespace platform
