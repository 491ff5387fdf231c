#pragma once

class LogHost;
class QString;

// The band menu's commands on the band selected in the toolbox. They keep a
// log between 1 and 10 bands with names unique (compared with case).
void AddBand(LogHost& host);
void DeleteBand(LogHost& host);
void ModifyBandName(LogHost& host);

// False, after telling the user under `deniedTitle`, when the log's file
// could not store the name as typed.
bool BandNameStorable(const QString& name, const QString& deniedTitle, int style);
