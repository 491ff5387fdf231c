/*
 * Times drawing a great circle, repainting a map box and laying out a map window, using real
 * windows on Qt's offscreen platform. main builds the host and both windows before any benchmark
 * runs, and the benchmarks reach the windows through the global pointers. The North America and
 * world versions go through the same helpers, so their figures can be compared.
 */
#include "maps/frmusgrid.h"
#include "maps/frmworldgrid.h"
#include "maps/greatcirclepath.h"
#include "maps/maplayout.h"
#include "maps/mapstate.h"

#include "appstate/preferences.h"
#include "platform/settingsstore.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>

#include "tests/maps/fakemaphost.h"

#include <benchmark/benchmark.h>

namespace {

FakeMapHost* g_host = nullptr;
frmUSGrid* g_us = nullptr;
frmWorldGrid* g_world = nullptr;

// 40 N 100 W to 35 N 80 E: 180 whole degrees apart, 181 path points.
void DrawLongPath(MapWindow& w) {
    // Positions are hundredths of a degree, latitude before longitude: 8000 - (-10000) = 18000, or
    // 180 degrees.
    DrawGreatCircle(w, *w.CircleSlot(), 4000, -10000, 3500, 8000, w.Traits().dotRadius,
                    w.Traits().ringRadius);
}

// The path is drawn once before the loop, so the time is that of rendering the box into an image
// of its own size.
void RepaintOverlay(benchmark::State& state, MapWindow& w) {
    DrawLongPath(w);
    w.MapState() = 1;
    QImage target(w.Picture2()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        w.Picture2()->render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
    state.counters["points"] = double(w.CircleSlot()->colPoints().size());
}

void BM_DrawGreatCircleUS(benchmark::State& state) {
    for (auto _ : state)
        DrawLongPath(*g_us);
    state.counters["points"] = double(USGreatCircle->colPoints().size());
}
void BM_DrawGreatCircleWorld(benchmark::State& state) {
    for (auto _ : state)
        DrawLongPath(*g_world);
}
void BM_RepaintUS(benchmark::State& state) {
    RepaintOverlay(state, *g_us);
}
void BM_RepaintWorld(benchmark::State& state) {
    RepaintOverlay(state, *g_world);
}

// Works on a fixed input without a window, which separates the cost of the calculation from that
// of BM_LayoutWindow.
void BM_LayoutArithmetic(benchmark::State& state) {
    MapLayoutInput in;
    in.innerWidth = 9000;
    in.innerHeight = 6000;
    in.boxWidthPixels = 747;
    in.boxHeightPixels = 411;
    in.hValue = 1000;
    in.hMax = 2830;
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeMapLayout(in));
}

void BM_LayoutWindow(benchmark::State& state) {
    for (auto _ : state)
        g_us->Layout();
}

BENCHMARK(BM_DrawGreatCircleUS);
BENCHMARK(BM_DrawGreatCircleWorld);
BENCHMARK(BM_RepaintUS);
BENCHMARK(BM_RepaintWorld);
BENCHMARK(BM_LayoutArithmetic);
BENCHMARK(BM_LayoutWindow);

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is constructed, since that is when the platform plugin is
    // chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Redirected before the windows load, so that settings they use come from the temporary file.
    platform::UseSettingsFile(dir.filePath(QStringLiteral("Tessarine.ini")));
    DefaultOrigin = PositionClass(40.6F, -75.3F);
    DefaultDestination = PositionClass(51.5F, -0.12F);
    FakeMapHost host;
    g_host = &host;
    g_world = new frmWorldGrid(host);
    g_world->Load();
    g_us = new frmUSGrid(host);
    g_us->Load();
    host.frame.show();
    g_us->SubWindow()->show();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Moves the store off the temporary file before dir deletes its directory at the end of main.
    platform::UseSettingsFile({});
    return 0;
}
