/*
 * Forwards each request to whichever help service is current at that moment, together with
 * HelpFilePath; nothing is kept between calls.
 */
#include "helpaccess.h"

#include "appstate/preferences.h"
#include "platform/helpviewer.h"

void ShowHelpContents(QWidget* owner) {
    platform::CurrentHelpService().ShowContents(owner, HelpFilePath);
}

void ShowHelpSearch(QWidget* owner) {
    platform::CurrentHelpService().ShowSearch(owner, HelpFilePath, QString());
}

void ShowHelpPopup(QWidget* owner, int32_t contextId) {
    platform::CurrentHelpService().ShowPopup(owner, HelpFilePath, contextId);
}
