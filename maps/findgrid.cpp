#include "findgrid.h"

#include "maphost.h"
#include "mapstate.h"
#include "mapwindow.h"

#include "appstate/preferences.h"
#include "engine/gridsquarerule.h"
#include "platform/msgbox.h"

#include <QLabel>

namespace {

// The upper-cased locator typed, or an empty text when the user gave up.
QString AskForLocator() {
    for (;;) {
        const QString answer = platform::InputBox(
            QStringLiteral("Input Maidenhead GridSquare to locate on current map"),
            QStringLiteral("Find Gridsquare"), QString());
        if (answer.isEmpty())
            return {};
        const QString upper = answer.toUpper();
        if (IsValidGridSquare(upper))
            return upper;
        platform::MsgBox(QStringLiteral("Gridsquare ") + upper + QStringLiteral(" is invalid") +
                             platform::CrLf + QStringLiteral("Try again?"),
                         QStringLiteral("Invalid Gridsquare"), platform::MsgStyle::Exclamation);
    }
}

} // namespace

void FindGridSquare(MapWindow& currentMap) {
    const QString locator = AskForLocator();
    if (locator.isEmpty())
        return;
    FindGridText = locator;
    // The path's read-outs go, even when the square then proves off the map.
    currentMap.Host().ClearBeamLabels();
    currentMap.LabelOrigin()->clear();
    currentMap.LabelDest()->clear();
    GridConverter.GridToPosition(FindGridText);
    currentMap.MapState() = 2;
    currentMap.PaintFindGrid(FindGridText);
}
