#pragma once

class LogHost;
class frmTrack;

// The one Grid Log Toolbox, which belongs to the open log: created hidden at
// its first use, owned by the frame, destroyed when the log closes.
frmTrack& Toolbox(LogHost& host);
// The toolbox, or nullptr when there is none.
frmTrack* ExistingToolbox();
void DestroyToolbox();

// The toolbox menu's "&Align": over the corner of the active map's picture.
void AlignToolbox();
