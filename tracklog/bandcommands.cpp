/*
 * Adds, deletes and renames the frequency bands of the log held in global state. A band is an
 * index from 1 to BandCount, used alike in BandNames and in the BandStatus of the grid entries, so
 * a change to the list has to keep both in step. Each command gets a valid answer from the user
 * before it changes anything. It then refills the toolbox's band list, selects a band there, sets
 * LogChanged and updates the menus.
 */
#include "bandcommands.h"

#include "frmtrack.h"
#include "logdata/cp1252.h"
#include "logdata/logstate.h"
#include "logmenus.h"
#include "toolbox.h"
#include "toolboxcombo.h"

#include "platform/msgbox.h"

#include <algorithm>

using namespace platform;

namespace {

// Searches indexes 1 to BandCount with the case-sensitive comparison of QString. The clamp bounds
// the search to MaxBands names, whatever BandCount holds.
bool BandNameInUse(const QString& name) {
    const auto first = BandNames.begin() + 1;
    return std::find(first, first + std::clamp<int16_t>(BandCount, 0, MaxBands), name) !=
           first + std::clamp<int16_t>(BandCount, 0, MaxBands);
}

} // namespace

// The log stores names in Windows-1252; a name with a character outside it
// would come back changed from the file.
bool BandNameStorable(const QString& name, const QString& deniedTitle, int style) {
    if (FitsCp1252(name))
        return true;
    MsgBox(QStringLiteral("Frequency band name holds a character that a Tessarine Tracking Log "
                          "cannot store. Try another!"),
           deniedTitle, style);
    return false;
}

void AddBand(LogHost& host) {
    if (BandCount >= MaxBands) {
        MsgBox(QStringLiteral("Only 10 frequency bands allowed in each Tessarine Tracking Log. "
                              "You must Delete a band before adding any new bands!"),
               QStringLiteral("Band Addition Denied"), MsgStyle::Critical);
        return;
    }
    QString name;
    // Asks again until the name can be stored and is new. An empty answer ends the command with
    // nothing changed.
    for (;;) {
        name = InputBox(QStringLiteral("Input description for new frequency band "),
                        QStringLiteral("Input New Frequency Band Name"),
                        QStringLiteral("New Band Name"));
        if (name.isEmpty())
            return;
        if (!BandNameStorable(name, QStringLiteral("Band Addition Denied"), MsgStyle::Critical))
            continue;
        if (!BandNameInUse(name))
            break;
        MsgBox(QStringLiteral("Frequency band name already in use. Try another!"),
               QStringLiteral("Duplicate Frequency Band Name"), MsgStyle::OkOnly);
    }
    // The new band takes the next index. Its status is reset in the grid entries before the
    // toolbox reads them, so its list of squares starts empty.
    ++BandCount;
    BandNames[static_cast<std::size_t>(BandCount)] = name;
    for (GridEntry& e : GridEntries)
        e.BandStatus[static_cast<std::size_t>(BandCount)] = BandStatusValue::NotWorked;
    frmTrack& toolbox = Toolbox(host);
    // The list must hold the new name before SelectBandByName looks for it.
    toolbox.FillBandCombo();
    toolbox.SelectBandByName(name);
    toolbox.UpdateGridCounts();
    LogChanged = true;
    SetLogMenus(host);
}

void DeleteBand(LogHost& host) {
    if (BandCount <= 1) {
        MsgBox(QStringLiteral("You must have atleast one frequency band in each Tessarine "
                              "Tracking Log. Add a new band or modify the name of the existing "
                              "band!"),
               QStringLiteral("Frequency Band Deletion Denied"), MsgStyle::Critical);
        return;
    }
    frmTrack& toolbox = Toolbox(host);
    // This is the band's index in BandNames, not its place in the sorted list.
    const int16_t k = toolbox.SelectedBand();
    if (k < 1 || k > BandCount)
        return;
    const QString name = toolbox.ComboBand()->currentText();
    if (MsgBox(QStringLiteral("Delete ") + name +
                   QStringLiteral(" from the list of frequency bands?"),
               QStringLiteral("Delete Frequency Band"),
               MsgStyle::OkCancel | MsgStyle::Question) != MsgResult::Ok)
        return;
    // The later bands move down one index, names and statuses alike; the
    // slot freed at the top holds no band.
    for (int j = k; j < BandCount; ++j) {
        BandNames[static_cast<std::size_t>(j)] = BandNames[static_cast<std::size_t>(j + 1)];
        for (GridEntry& e : GridEntries)
            e.BandStatus[static_cast<std::size_t>(j)] =
                e.BandStatus[static_cast<std::size_t>(j + 1)];
    }
    // BandCount is still the old top index here. Deleting band 2 of 4 moves 3 to 2 and 4 to 3,
    // clears slot 4 and only then lowers the count to 3.
    for (GridEntry& e : GridEntries)
        e.BandStatus[static_cast<std::size_t>(BandCount)] = BandStatusValue::NotWorked;
    BandNames[static_cast<std::size_t>(BandCount)].clear();
    --BandCount;
    toolbox.FillBandCombo();
    // The refill leaves no band selected. At least one band remains, so position 0 exists; it is
    // the first in sorted order, not necessarily band 1.
    toolbox.SelectBandAt(0);
    toolbox.UpdateGridCounts();
    LogChanged = true;
    SetLogMenus(host);
}

void ModifyBandName(LogHost& host) {
    frmTrack& toolbox = Toolbox(host);
    const int16_t k = toolbox.SelectedBand();
    if (k < 1 || k > BandCount)
        return;
    const QString present = BandNames[static_cast<std::size_t>(k)];
    QString name;
    for (;;) {
        name = InputBox(QStringLiteral("Input Modified Frequency Band Description "),
                        QStringLiteral("Modify Band Name"), present);
        // An unchanged name has to end the command here, because BandNameInUse below would find it
        // as a duplicate of itself.
        if (name.isEmpty() || name == present)
            return;
        if (!BandNameStorable(name, QStringLiteral("Band Name Modification Denied"),
                              MsgStyle::Exclamation))
            continue;
        if (!BandNameInUse(name))
            break;
        MsgBox(QStringLiteral("Duplicate frequency band name. Try another!"),
               QStringLiteral("Band Name Modification Denied"), MsgStyle::Exclamation);
    }
    // Statuses hang on the index, which renaming does not change, so only the name is written.
    BandNames[static_cast<std::size_t>(k)] = name;
    LogChanged = true;
    SetLogMenus(host);
    toolbox.FillBandCombo();
    toolbox.SelectBandAt(0);
}
