#include "squarecommands.h"

#include "frmtrack.h"
#include "logdata/logstate.h"
#include "loghost.h"
#include "logmenus.h"
#include "toolbox.h"
#include "toolboxcombo.h"

#include "engine/entryvalidation.h"
#include "maps/frmusgrid.h"
#include "platform/msgbox.h"

#include <QLabel>

using namespace platform;

namespace {

void MarkSelected(LogHost& host, int16_t status) {
    frmTrack& toolbox = Toolbox(host);
    const int16_t entry = toolbox.SelectedSquare();
    const int16_t band = toolbox.SelectedBand();
    if (entry >= 1 && entry <= GridCount && band >= 1 && band <= MaxBands)
        GridEntries[entry].BandStatus[static_cast<std::size_t>(band)] = status;
    toolbox.SelectOption(status);
}

} // namespace

GridEntry NewGridEntry(const QString& square) {
    GridEntry e;
    e.Square = square;
    const int field1 = square.at(0).unicode() - 74;
    const int field2 = square.at(1).unicode() - 74;
    const int digit3 = square.at(2).digitValue();
    const int digit4 = square.at(3).digitValue();
    e.SquareLong = static_cast<float>(100 * (field1 * 20 + digit3 * 2));
    e.SquareLat = static_cast<float>(100 * (field2 * 10 + digit4));
    return e;
}

void MarkGridWorked(LogHost& host) {
    MarkSelected(host, BandStatusValue::Worked);
}

void MarkGridVerified(LogHost& host) {
    MarkSelected(host, BandStatusValue::Verified);
}

void AddGridSquare(LogHost& host, int Mode) {
    frmTrack& toolbox = Toolbox(host);
    const QString band = toolbox.ComboBand()->currentText();
    const QString prompt = (Mode == 0 ? QStringLiteral("Input Gridsquare Worked on ")
                                      : QStringLiteral("Input Gridsquare QSL Verified on ")) +
                           band;
    const QString title = QStringLiteral("Input Maidenhead Gridsquare");

    QString text;
    if (MapPickPending) {
        const frmUSGrid* us = host.USGrid();
        text = us != nullptr ? us->TextGrid()->text() : QString();
        MapPickPending = false;
    } else {
        text = InputBox(prompt, title);
    }
    QString square;
    for (;;) {
        if (text.isEmpty())
            return;
        square = text.left(4).toUpper();
        if (ValidateGridSquare(square))
            break;
        text = InputBox(prompt, title);
    }

    if (MsgBox(QStringLiteral("Add ") + square + QStringLiteral(" to the list of Gridsquares") +
                   (Mode == 0 ? QStringLiteral(" Worked on ") : QStringLiteral(" Verified on ")) +
                   band + u'?',
               QStringLiteral("Add GridSquare"),
               MsgStyle::OkCancel | MsgStyle::Question) != MsgResult::Ok)
        return;

    const int16_t status = Mode == 0 ? BandStatusValue::Worked : BandStatusValue::Verified;
    for (int16_t i = 1; i <= GridCount; ++i) {
        if (GridEntries[i].Square != square)
            continue;
        if (!toolbox.HasGridEntry(i))
            toolbox.AddGridItem(square, i);
        // By the entry, not the text: a file may hold a square twice.
        toolbox.SelectGridEntry(i);
        toolbox.SelectOption(status);
        toolbox.ComboGrid()->update();
        toolbox.UpdateGridCounts();
        return;
    }

    const int16_t entry = AppendGridEntry(NewGridEntry(square));
    toolbox.AddGridItem(square, entry);
    LogUpdating = true;
    toolbox.SelectGridEntry(entry);
    LogUpdating = false;
    if (Mode == 0)
        MarkGridWorked(host);
    else
        MarkGridVerified(host);
    toolbox.UpdateGridCounts();
    LogChanged = true;
    SetLogMenus(host);
}
