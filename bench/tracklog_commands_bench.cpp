// The log commands on the fullest logs, through the real frame and its menus,
// as the user meets them: each ends with the map painted. Run with
// QT_QPA_PLATFORM=offscreen.
#include "mainwindow/frmgrids.h"
#include "mainwindow/mainmenus.h"

#include "../tests/logdata/trktestutil.h"
#include "logdata/logstate.h"
#include "logdata/trkfile.h"
#include "maps/frmusgrid.h"
#include "maps/loggedplot.h"
#include "platform/msgbox.h"
#include "platform/picturebox.h"
#include "platform/settingsstore.h"
#include "platform/testing/scriptedfiledialog.h"
#include "tracklog/frmtrack.h"
#include "tracklog/toolbox.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>

namespace {

// Answers boxes from a queue, and any other box with its first button.
class QueuedDialogs final : public platform::DialogService {
public:
    std::deque<QString> inputs;

    int MsgBox(const QString&, const QString&, int style) override {
        return (style & 7) == platform::MsgStyle::YesNo ? platform::MsgResult::Yes
                                                        : platform::MsgResult::Ok;
    }
    QString InputBox(const QString&, const QString&, const QString&) override {
        if (inputs.empty())
            return {};
        QString t = inputs.front();
        inputs.pop_front();
        return t;
    }
};

enum class Kind { EverySquare = 0, FullLog = 1, AllButRR99 = 2 };

TrackLog MakeBenchLog(Kind kind) {
    switch (kind) {
    case Kind::EverySquare:
        return trktest::MakeLog(10, 32400);
    case Kind::FullLog:
        return trktest::MakeFullLog();
    case Kind::AllButRR99:
        break;
    }
    TrackLog log = trktest::MakeLog(10, 32400);
    log.Entries.pop_back();
    return log;
}

// A started frame with its file dialog scripted and a log file on disk.
class Session {
public:
    explicit Session(Kind kind) {
        platform::UseSettingsFile(m_dir.filePath(QStringLiteral("Tessarine.ini")));
        m_previousDialogs = platform::SetDialogService(&dialogs);
        m_path = m_dir.filePath(QStringLiteral("Full.trk"));
        WriteTrackLogFile(m_path, MakeBenchLog(kind));
        frame.Load();
    }
    ~Session() {
        LogChanged = false;
        if (LogOpen)
            Item("mnuClose")->trigger();
        frame.close();
        platform::SetDialogService(m_previousDialogs);
        platform::UseSettingsFile({});
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    QAction* Item(const char* name) const { return frame.Menus()->Item(QLatin1String(name)); }
    void Open() {
        files.QueueFile(m_path);
        Item("mnuOpen")->trigger();
    }
    void Paint() {
        frame.USGrid()->Picture2()->repaint();
        QCoreApplication::processEvents();
    }

    QTemporaryDir m_dir;
    QueuedDialogs dialogs;
    platform::testing::ScriptedFileDialog files;
    frmGrids frame;

private:
    platform::DialogService* m_previousDialogs = nullptr;
    QString m_path;
};

// File > Open from the chosen file to the filled toolbox, the caption and the
// painted plot. Arg: the log (0 every square, 1 with 367 repeats: 32,767).
void BM_OpenCommand(benchmark::State& state) {
    Session s(static_cast<Kind>(state.range(0)));
    for (auto _ : state) {
        s.Open();
        s.Paint();
        benchmark::DoNotOptimize(GridCount);
        state.PauseTiming();
        s.Item("mnuClose")->trigger();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A band chosen in the toolbox: the list refilled, the counts, the caption
// and the plot, painted. Alternates between two bands.
void BM_ChooseBand(benchmark::State& state) {
    Session s(static_cast<Kind>(state.range(0)));
    s.Open();
    frmTrack& toolbox = *ExistingToolbox();
    int position = 0;
    for (auto _ : state) {
        position = position == 0 ? 2 : 0;
        toolbox.SelectBandAt(position);
        s.Paint();
    }
}
BENCHMARK(BM_ChooseBand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Only the plot of the current band and its paint, to tell its share of the
// two commands above.
void BM_PlotAndPaint(benchmark::State& state) {
    Session s(static_cast<Kind>(state.range(0)));
    s.Open();
    for (auto _ : state) {
        PlotLoggedGrids();
        s.Paint();
    }
}
BENCHMARK(BM_PlotAndPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// "Gridsquare Worked" with a new square for a log of 32,399 squares: asked,
// confirmed, appended, listed, selected, counted, plotted and painted.
void BM_AddNewSquare(benchmark::State& state) {
    Session s(Kind::AllButRR99);
    s.Open();
    frmTrack& toolbox = *ExistingToolbox();
    for (auto _ : state) {
        s.dialogs.inputs.push_back(QStringLiteral("RR99"));
        s.Item("mpGridWorked")->trigger();
        s.Paint();
        state.PauseTiming();
        DeleteGridEntry(GridCount);
        LogUpdating = true;
        toolbox.FillGridCombo();
        LogUpdating = false;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddNewSquare)->Unit(benchmark::kMillisecond);

// File > Save of the open log: purge, encode, write, flush and rename.
void BM_SaveCommand(benchmark::State& state) {
    Session s(static_cast<Kind>(state.range(0)));
    s.Open();
    for (auto _ : state) {
        s.Item("mnuSave")->trigger();
        benchmark::DoNotOptimize(LogChanged);
    }
}
BENCHMARK(BM_SaveCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
