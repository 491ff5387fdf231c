#include "maps/frmusgrid.h"
#include "maps/loggedplot.h"
#include "maps/mapstate.h"

#include "appstate/appstate.h"
#include "appstate/preferences.h"
#include "logdata/logstate.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTemporaryDir>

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

BENCHMARK(BM_PlotLoggedGrids);
BENCHMARK(BM_RepaintOverPlot);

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
