/*
 * Records help requests in the order they arrive, each tagged with its kind, while installed as
 * the help service. The destructor hands the service back to the one found at construction.
 */
#include "scriptedhelp.h"

namespace platform::testing {

ScriptedHelp::ScriptedHelp() : m_previous(SetHelpService(this)) {}

ScriptedHelp::~ScriptedHelp() {
    SetHelpService(m_previous);
}

void ScriptedHelp::ShowContents(QWidget* owner, const QString& helpFile) {
    m_calls.append({Call::Contents, owner, helpFile, {}, 0});
}

void ScriptedHelp::ShowSearch(QWidget* owner, const QString& helpFile, const QString& keyword) {
    m_calls.append({Call::Search, owner, helpFile, keyword, 0});
}

void ScriptedHelp::ShowPopup(QWidget* owner, const QString& helpFile, int32_t contextId) {
    m_calls.append({Call::Popup, owner, helpFile, {}, contextId});
}

} // namespace platform::testing
