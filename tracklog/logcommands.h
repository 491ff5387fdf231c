#pragma once

#include <QString>

class LogHost;

// The File menu's log commands. Each runs to its end on the UI thread,
// dialogs and message boxes included; outcomes are read from the log's flags
// (LogOpen still set after CloseGridLog: not closed; LogChanged still set
// after a save: not written).

// File > New Grid Log.
void NewGridLog(LogHost& host);
// File > Open Grid Log: closes an open log first and opens only if that closed it.
void OpenCommand(LogHost& host);
// Asks for a file and reads it as the new open log; only while no log is open.
void OpenGridLog(LogHost& host);
// File > Close Grid Log, with the question to save a changed log.
void CloseGridLog(LogHost& host);
// File > Save Grid Log: keeps the present path and title to fall back on, then saves.
void SaveCommand(LogHost& host);
// Writes the open log to LogPath. The caller has set PrevLogPath and PrevLogTitle.
void SaveGridLog(LogHost& host);
// File > Save Grid Log As..., also for a log that was never saved.
void SaveGridLogAs(LogHost& host);

// A log's title from the file's name without its folder: the part before the
// first ".", and of that what follows the first "\".
QString LogTitleFromFileTitle(const QString& fileTitle);
