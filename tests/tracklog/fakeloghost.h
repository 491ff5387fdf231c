/*
 * Stands in for the program's main window so that the log commands can run in a test. FakeLogHost
 * answers the LogHost interface with real Qt menus, actions and an MDI area, and counts the calls
 * whose effect a test wants to see. The popup actions call the same command functions as the
 * program, with this object as their host. The free functions work on the program-wide log
 * variables: ResetLogState clears them between tests, and OpenLogInMemory fills them and shows a
 * toolbox without touching the disk. A host must exist before a log is opened this way, and its
 * destructor removes the toolbox.
 */
#pragma once

#include "logdata/logstate.h"
#include "logdata/trackdata.h"
#include "tracklog/bandcommands.h"
#include "tracklog/frmtrack.h"
#include "tracklog/loghost.h"
#include "tracklog/logmenus.h"
#include "tracklog/squarecommands.h"
#include "tracklog/toolbox.h"

#include "formservices/frmimage.h"
#include "platform/filedialog.h"

#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>

#include <array>

// A frame for the log: its log menu items by name (all hidden, as designed),
// the three popups wired to the log's commands as the frame wires them, a
// printer count, the picture store and the file dialog, and a record of the
// captions and focus returns.
class FakeLogHost final : public LogHost {
public:
    FakeLogHost() {
        frame.resize(900, 650);
        mdi = new QMdiArea(&frame);
        frame.setCentralWidget(mdi);
        for (const char* name :
             {"mnuClose", "mnuLine", "mnuPrintLog", "mnuLine0", "mnuSave", "mnuSaveAs", "mnuLine4",
              "mnuRollup", "mnuWorked", "mnuVerified"}) {
            auto* a = new QAction(QString::fromLatin1(name), &frame);
            a->setObjectName(QString::fromLatin1(name));
            a->setVisible(false);
            items.insert(a->objectName(), a);
        }
        items["mnuRollup"]->setCheckable(true);
        // The frame is the context object of each connection, so a popup command stops being
        // reachable once the frame is gone. The lambda takes the action as auto because each entry
        // passes a different closure type.
        const auto add = [this](QMenu* menu, const char* name, const char* caption, auto action) {
            QAction* a = menu->addAction(QString::fromLatin1(caption));
            a->setObjectName(QString::fromLatin1(name));
            QObject::connect(a, &QAction::triggered, &frame, action);
        };
        for (int i = 0; i < 3; ++i) {
            pops[i] = new QMenu(&frame);
            pops[i]->setObjectName(QStringLiteral("mnuPop(%1)").arg(i));
        }
        add(pops[0], "mpAlign", "&Align", [] { AlignToolbox(); });
        add(pops[0], "mpClose", "&Hide", [this] {
            if (frmTrack* t = ExistingToolbox())
                t->hide();
            // The check mark is cleared even when no toolbox exists, so the menu item cannot stay
            // checked over a missing window.
            items["mnuRollup"]->setChecked(false);
        });
        add(pops[1], "mpBandAdd", "Add New Band", [this] { AddBand(*this); });
        add(pops[1], "mpBandDelete", "Delete Band", [this] { DeleteBand(*this); });
        add(pops[1], "mpBandModify", "Modify Band Name", [this] { ModifyBandName(*this); });
        add(pops[1], "mnuCancel1", "Cancel", [] {});
        add(pops[2], "mpGridWorked", "Gridsquare Worked", [this] { AddGridSquare(*this, 0); });
        add(pops[2], "mpGridVerified", "Gridsquare Verified", [this] { AddGridSquare(*this, 1); });
        add(pops[2], "mnuCancel2", "Cancel", [] { MapPickPending = false; });
    }
    // A destructor body runs before the members are destroyed, so the toolbox goes while the
    // frame, menus and picture store are still there.
    ~FakeLogHost() override { DestroyToolbox(); }

    QAction* MenuItem(const QString& name) const override { return items.value(name); }
    QMenu* PopMenu(int index) const override { return pops.at(index); }
    void SetMainCaption() override {
        caption = MainCaptionText(ToolboxBandText());
        frame.setWindowTitle(caption);
        ++captionCalls;
    }
    int PrinterCount() const override { return printers; }
    // The interface method is const but hands out a widget that callers may change, which is why
    // the cast is needed.
    QWidget* FrameWindow() const override { return const_cast<QMainWindow*>(&frame); }
    QMdiArea* MdiArea() const override { return mdi; }
    frmUSGrid* USGrid() const override { return us; }
    const frmImage& PictureStore() const override { return images; }
    platform::CommonDialog& CommonDialog1() override { return dialog; }
    void FocusFrame() override { ++focusReturns; }

    // The visible log items, in the table's order.
    QStringList VisibleItems() const {
        QStringList out;
        for (const char* name : {"mnuClose", "mnuLine", "mnuPrintLog", "mnuLine0", "mnuSave",
                                 "mnuSaveAs", "mnuLine4", "mnuRollup", "mnuWorked", "mnuVerified"})
            if (items.value(QString::fromLatin1(name))->isVisible())
                out << QString::fromLatin1(name);
        return out;
    }

    // The frame is the Qt parent of the MDI area, the actions and the popups and deletes them. The
    // pointers in mdi, items and pops are only borrowed.
    QMainWindow frame;
    QMdiArea* mdi = nullptr;
    QHash<QString, QAction*> items;
    std::array<QMenu*, 3> pops{};
    frmImage images;
    platform::CommonDialog dialog;
    frmUSGrid* us = nullptr;
    int printers = 1;
    QString caption;
    int captionCalls = 0;
    int focusReturns = 0;
};

// Program-wide log state back to start-up values.
inline void ResetLogState() {
    // The toolbox is removed first, while the bands and entries it was filled from still exist.
    DestroyToolbox();
    ClearGridEntries();
    BandCount = 0;
    BandNames.fill(QString());
    LogPath.clear();
    LogTitle.clear();
    PrevLogPath.clear();
    PrevLogTitle.clear();
    LogChanged = false;
    LogOpen = false;
    LogUntitled = false;
    LogUpdating = false;
    MapPickPending = false;
    // Band numbers start at 1, so the start-up value is 1 even though BandCount is 0.
    CurrentBand = 1;
    PlotCaption.clear();
}

// An open, titled, unchanged log as Open leaves it, without the file.
inline frmTrack& OpenLogInMemory(FakeLogHost& host, TrackLog log) {
    InstallTrackLog(std::move(log));
    LogOpen = true;
    LogUntitled = false;
    LogChanged = false;
    LogTitle = QStringLiteral("Contest");
    // LogUpdating stays set while the band list is filled and the first band selected, and is
    // cleared before the toolbox is shown, the state the Open tests also expect at the end.
    LogUpdating = true;
    frmTrack& toolbox = Toolbox(host);
    toolbox.FillBandCombo();
    toolbox.SelectBandAt(0);
    LogUpdating = false;
    toolbox.show();
    return toolbox;
}

inline TrackLog MakeTrackLog(std::vector<QString> bands, std::vector<GridEntry> entries = {}) {
    TrackLog log;
    log.BandNames = std::move(bands);
    log.Entries = std::move(entries);
    return log;
}

inline GridEntry MakeEntry(const QString& square, std::initializer_list<int16_t> statuses) {
    GridEntry e = NewGridEntry(square);
    // Slot 0 of BandStatus is skipped because bands count from 1: MakeEntry("FN42", {1, 2}) sets
    // BandStatus[1] to 1 and BandStatus[2] to 2.
    std::size_t k = 1;
    for (int16_t s : statuses)
        e.BandStatus[k++] = s;
    return e;
}
