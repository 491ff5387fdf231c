#include "toolbox.h"

#include "frmtrack.h"

#include <QPointer>

namespace {
QPointer<frmTrack> g_toolbox;
}

frmTrack& Toolbox(LogHost& host) {
    if (!g_toolbox)
        g_toolbox = new frmTrack(host); // owned by the frame
    return *g_toolbox;
}

frmTrack* ExistingToolbox() {
    return g_toolbox.data();
}

void DestroyToolbox() {
    // The frame owns it, but a closed log's toolbox goes at once.
    frmTrack* toolbox = g_toolbox.data();
    g_toolbox.clear();
    delete toolbox;
}

void AlignToolbox() {
    if (frmTrack* toolbox = ExistingToolbox())
        toolbox->AlignToolbox();
}
