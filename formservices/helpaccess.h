#pragma once

#include <cstdint>

class QWidget;

// The program's ways into its help file, named by HelpFilePath at each call.
// None reports anything: the help viewer shows its own troubles.
void ShowHelpContents(QWidget* owner);
// Opens the keyword search with an empty keyword field.
void ShowHelpSearch(QWidget* owner);
void ShowHelpPopup(QWidget* owner, int32_t contextId);
