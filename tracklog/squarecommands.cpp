/*
 * Adds squares to the open log and marks them worked or verified on the toolbox's selected band.
 * AddGridSquare gets a square from the map or the user, validates it, and either reselects its
 * present entry or appends a new one. The toolbox's selection decides which entry and band a
 * status goes to, so a square has to be listed and selected before it is marked.
 */
#include "squarecommands.h"

#include "frmtrack.h"
#include "logdata/logstate.h"
#include "loghost.h"
#include "logmenus.h"
#include "toolbox.h"
#include "toolboxcombo.h"

#include "engine/entryvalidation.h"
#include "maps/frmusgrid.h"
#include "maps/loggedplot.h"
#include "platform/msgbox.h"

#include <QLabel>

using namespace platform;

namespace {

// The status value also serves as the index of the option to show. It is stored directly because
// SelectOption runs nothing when that option is already shown. Entries and bands count from 1, so
// the 0 of an empty selection fails the range test and nothing is stored.
void MarkSelected(LogHost& host, int16_t status) {
    frmTrack& toolbox = Toolbox(host);
    const int16_t entry = toolbox.SelectedSquare();
    const int16_t band = toolbox.SelectedBand();
    if (entry >= 1 && entry <= GridCount && band >= 1 && band <= MaxBands)
        GridEntries[entry].BandStatus[static_cast<std::size_t>(band)] = status;
    toolbox.SelectOption(status);
}

} // namespace

// Needs four upper-case characters that passed ValidateGridSquare. 74 is the code of "J", the
// field whose corner lies at 0 degrees. For "FN31", F gives -4 and N gives 4, so the longitude is
// 100 * (-80 + 6) = -7400 and the latitude 100 * (40 + 1) = 4100.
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

// Needs a selected band, because UpdateGridCounts may be called only then.
void AddGridSquare(LogHost& host, int Mode) {
    frmTrack& toolbox = Toolbox(host);
    const QString band = toolbox.ComboBand()->currentText();
    const QString prompt = (Mode == 0 ? QStringLiteral("Input Gridsquare Worked on ")
                                      : QStringLiteral("Input Gridsquare QSL Verified on ")) +
                           band;
    const QString title = QStringLiteral("Input Maidenhead Gridsquare");

    QString text;
    // A map pick is used once. If its text is not a valid square, the loop below turns to the
    // input box.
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
        // Only the first four characters count: "fn31pr" becomes "FN31".
        square = text.left(4).toUpper();
        if (ValidateGridSquare(square))
            break;
        text = InputBox(prompt, title);
    }

    int existing = 0;
    for (int i = 1; i <= GridCount && existing == 0; ++i)
        if (GridEntries[i].Square == square)
            existing = i;
    // The file's square count is 16 bits wide: a full log takes no new square.
    if (existing == 0 && GridEntries.full()) {
        MsgBox(QStringLiteral("The Tracking Log is full") + CrLf + square +
                   QStringLiteral(" cannot be added"),
               QStringLiteral("Add GridSquare"), MsgStyle::OkOnly | MsgStyle::Exclamation);
        return;
    }

    if (MsgBox(QStringLiteral("Add ") + square + QStringLiteral(" to the list of Gridsquares") +
                   (Mode == 0 ? QStringLiteral(" Worked on ") : QStringLiteral(" Verified on ")) +
                   band + u'?',
               QStringLiteral("Add GridSquare"),
               MsgStyle::OkCancel | MsgStyle::Question) != MsgResult::Ok)
        return;

    const int16_t status = Mode == 0 ? BandStatusValue::Worked : BandStatusValue::Verified;
    if (existing != 0) {
        // The first entry of the square: a file may hold a square twice.
        const auto i = static_cast<int16_t>(existing);
        // An entry can be in the log without being in the list. It is added first, since
        // SelectGridEntry fails for an unlisted entry and the status would then not go to this
        // square.
        if (!toolbox.HasGridEntry(i))
            toolbox.AddGridItem(square, i);
        toolbox.SelectGridEntry(i);
        toolbox.SelectOption(status);
        toolbox.ComboGrid()->update();
        toolbox.UpdateGridCounts();
        return;
    }

    const int16_t entry = AppendGridEntry(NewGridEntry(square));
    toolbox.AddGridItem(square, entry);
    // The new entry has no status yet, so its selection runs with LogUpdating set; marking follows
    // once updating has ended.
    LogUpdating = true;
    toolbox.SelectGridEntry(entry);
    EndLogUpdating();
    if (Mode == 0)
        MarkGridWorked(host);
    else
        MarkGridVerified(host);
    toolbox.UpdateGridCounts();
    // Set here because the selection above ran while changes were not being marked.
    LogChanged = true;
    SetLogMenus(host);
}
