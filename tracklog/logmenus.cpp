/*
 * Derives the log menu items and the frame caption from the shared log state, so callers must
 * update LogOpen, LogUntitled and LogTitle first. The band text is passed in by the caller and can
 * be taken from the toolbox without creating one.
 */
#include "logmenus.h"

#include "logdata/logstate.h"
#include "loghost.h"
#include "toolbox.h"
#include "toolboxcombo.h"

#include "appstate/appstate.h"
#include "appstate/preferences.h"
#include "frmtrack.h"

#include <QAction>
#include <QComboBox>

namespace {

void Show(LogHost& host, const char* name, bool visible) {
    if (QAction* item = host.MenuItem(QLatin1String(name)))
        item->setVisible(visible);
}

} // namespace

void SetLogMenus(LogHost& host) {
    // Without a printer the print item never shows.
    if (host.PrinterCount() > 0) {
        Show(host, "mnuPrintLog", LogOpen);
        Show(host, "mnuLine", LogOpen);
    }
    for (const char* name :
         {"mnuClose", "mnuLine0", "mnuSaveAs", "mnuLine4", "mnuRollup", "mnuWorked", "mnuVerified"})
        Show(host, name, LogOpen);
    // An untitled log can be written only through Save As, which asks for a name.
    Show(host, "mnuSave", LogOpen && !LogUntitled);
}

QString MainCaptionText(const QString& comboBandText) {
    if (!LogOpen)
        return QStringLiteral("Tessarine-") + Callsign;
    const QString mode = PlotMode == 2   ? QStringLiteral("-QSL Verified")
                         : PlotMode == 1 ? QStringLiteral("-Worked")
                                         : QString();
    // With title "HF", band "20M" and PlotMode 1 the caption is "Tessarine-HF-Worked on 20M"; with
    // PlotMode 0 it is "Tessarine-HF on 20M".
    PlotCaption = mode + QStringLiteral(" on ") + comboBandText;
    return QStringLiteral("Tessarine-") + LogTitle + PlotCaption;
}

QString ToolboxBandText() {
    const frmTrack* toolbox = ExistingToolbox();
    return toolbox != nullptr ? toolbox->ComboBand()->currentText() : QString();
}
