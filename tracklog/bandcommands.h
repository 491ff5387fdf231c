#pragma once

class LogHost;

// The band menu's commands on the band selected in the toolbox. They keep a
// log between 1 and 10 bands with names unique (compared with case).
void AddBand(LogHost& host);
void DeleteBand(LogHost& host);
void ModifyBandName(LogHost& host);
