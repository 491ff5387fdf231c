#include "maps/frmusgrid.h"
#include "maps/loggedplot.h"
#include "maps/mapstate.h"

#include "appstate/appstate.h"
#include "appstate/preferences.h"
#include "logdata/logstate.h"
#include "platform/picturebox.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTemporaryDir>

#include "tests/logdata/trktestutil.h"
#include "tests/maps/fakemaphost.h"

#include <benchmark/benchmark.h>

namespace {

frmUSGrid* g_us = nullptr;

// Every square of the North America picture, all verified on band 1.
void FillLog() {
    ClearGridEntries();
    for (int lat = 1800; lat < 5600; lat += 100)
        for (int lon = -13400; lon < -5400; lon += 200) {
            GridEntry e;
            e.SquareLat = float(lat);
            e.SquareLong = float(lon);
            e.BandStatus[1] = 2;
            AppendGridEntry(e);
        }
}

void BM_PlotLoggedGrids(benchmark::State& state) {
    FillLog();
    for (auto _ : state)
        PlotLoggedGrids();
    state.counters["squares"] = double(GridCount);
}

void BM_RepaintOverPlot(benchmark::State& state) {
    FillLog();
    PlotLoggedGrids();
    QImage target(g_us->Picture2()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        g_us->Picture2()->render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
}

// As the user meets it: a plot after a change, and the repaint of the map box
// that shows it. Argument 1: the first plot on a picture box given its picture
// afresh, as after loading; 0: a replot.
void PlotAndRepaint(benchmark::State& state) {
    platform::PictureBox& pic = *g_us->Picture2();
    const QImage picture = pic.Picture();
    const bool first = state.range(0) != 0;
    QImage target(pic.size(), QImage::Format_RGB32);
    PlotLoggedGrids();
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            pic.SetPicture(picture);
            state.ResumeTiming();
        }
        PlotLoggedGrids();
        pic.render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
    state.counters["squares"] = double(GridCount);
}

void BM_PlotAndRepaintNorthAmerica(benchmark::State& state) {
    FillLog();
    PlotAndRepaint(state);
}

// Every square of the world on 10 bands; band 1 draws two thirds of them, most
// off the North America picture.
void BM_PlotAndRepaintWholeWorld(benchmark::State& state) {
    InstallTrackLog(trktest::MakeLog(10, 32400));
    PlotAndRepaint(state);
}

BENCHMARK(BM_PlotLoggedGrids);
BENCHMARK(BM_RepaintOverPlot);
BENCHMARK(BM_PlotAndRepaintNorthAmerica)->ArgName("first")->Arg(0)->Arg(1);
BENCHMARK(BM_PlotAndRepaintWholeWorld)->ArgName("first")->Arg(0)->Arg(1);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    platform::UseSettingsFile(dir.filePath(QStringLiteral("Tessarine.ini")));
    DefaultOrigin = PositionClass(40.6F, -75.3F);
    DefaultDestination = PositionClass(51.5F, -0.12F);
    BandCount = 1;
    CurrentBand = 1;
    PlotMode = 1;
    FakeMapHost host;
    g_us = new frmUSGrid(host);
    g_us->Load();
    g_us->USInitialize();
    host.frame.show();
    g_us->SubWindow()->show();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::UseSettingsFile({});
    return 0;
}
