#pragma once

#include <QString>

class LogHost;

// Shows the frame's log items while a log is open and hides them otherwise;
// Save only for a log that has a name, Print only when a printer exists.
void SetLogMenus(LogHost& host);

// The frame's caption: "Tessarine-" with the log's title, plot mode and the
// band named by the toolbox's band list, or with the callsign when no log is
// open. Sets PlotCaption while a log is open.
QString MainCaptionText(const QString& comboBandText);

// The text of the toolbox's band list; empty while there is no toolbox.
QString ToolboxBandText();
