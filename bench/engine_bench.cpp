/*
 * Times the great-circle, locator and position-text calculations one at a time. Inputs are
 * prepared before each timed loop, and DoNotOptimize keeps the results in use so the compiler
 * cannot drop the work. The two course benchmarks differ in their end points and in the argument
 * given to CalculateCourseDistance; the path one also reports its number of points.
 */
#include "engine/greatcircleclass.h"
#include "engine/positiontext.h"

#include <benchmark/benchmark.h>

namespace {

// Degrees, with west and south negative: -75.3 is 75 18.0 W.
GreatCircleClass Between(float lat1, float lon1, float lat2, float lon2) {
    GreatCircleClass g;
    g.SetOriginLat(lat1);
    g.SetOriginLong(lon1);
    g.SetDestLat(lat2);
    g.SetDestLong(lon2);
    return g;
}

void BM_CourseDistance(benchmark::State& state) {
    GreatCircleClass g = Between(40.6F, -75.3F, 51.5F, -0.12F);
    for (auto _ : state) {
        g.CalculateCourseDistance(1);
        benchmark::DoNotOptimize(g.InitialCourse());
    }
}
BENCHMARK(BM_CourseDistance);

// The longest chain, 181 points: antipodal ends 180 degrees of longitude apart,
// every point computed on the circle through the vertex.
void BM_CourseDistancePath(benchmark::State& state) {
    // 0.5 - (-179.5) = 180 degrees; one point per degree with both ends counted makes 181.
    GreatCircleClass g = Between(40.0F, -179.5F, -40.0F, 0.5F);
    for (auto _ : state) {
        // The release stands inside the loop, so its cost is part of the measured time.
        g.ReleaseColPoints();
        g.CalculateCourseDistance(3);
        benchmark::DoNotOptimize(g.colPoints().data());
    }
    state.counters["points"] = static_cast<double>(g.colPoints().size());
}
BENCHMARK(BM_CourseDistancePath);

void BM_CalculateGridSquare(benchmark::State& state) {
    GreatCircleClass g;
    for (auto _ : state)
        benchmark::DoNotOptimize(g.CalculateGridSquare(40.6F, -75.3F));
}
BENCHMARK(BM_CalculateGridSquare);

void BM_GridToPosition(benchmark::State& state) {
    GreatCircleClass g;
    // The square that holds 40.6 N 75.3 W, the position used in the benchmark above.
    const QString grid = QStringLiteral("FN20IO");
    for (auto _ : state) {
        g.GridToPosition(grid);
        benchmark::DoNotOptimize(g.Latitude());
    }
}
BENCHMARK(BM_GridToPosition);

void BM_ParsePosition(benchmark::State& state) {
    const QString text = QStringLiteral("075 18.0 W");
    for (auto _ : state)
        benchmark::DoNotOptimize(ParsePosition(text));
}
BENCHMARK(BM_ParsePosition);

void BM_FormatLatitude(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatLatitude(40.6F));
}
BENCHMARK(BM_FormatLatitude);

} // namespace

BENCHMARK_MAIN();
