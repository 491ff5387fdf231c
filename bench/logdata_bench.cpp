/*
 * Times the track log codec in memory, then the same work through a file on disk. The benchmarks
 * share one large synthetic log, which Log builds on its first call and hands out by reference.
 * Codec throughput is worked out from the encoded size. A file call that returns anything but 0
 * ends its benchmark with an error, so failed passes give no figure.
 */
#include "logdata/trkcodec.h"
#include "logdata/trkfile.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Every 4-character square on 10 bands: 32,400 entries, about 1 MB.
TrackLog FullLog() {
    TrackLog log;
    for (int k = 1; k <= 10; ++k)
        log.BandNames.push_back(QStringLiteral("Band %1").arg(k));
    // 18 * 18 letter pairs with 100 digit pairs each give the 32,400 entries.
    for (int f1 = 0; f1 < 18; ++f1) {
        for (int f2 = 0; f2 < 18; ++f2) {
            for (int d = 0; d < 100; ++d) {
                GridEntry e;
                // d splits into its tens and units digits: f1 = 5, f2 = 13 and d = 20 spell FN20.
                const QChar square[4] = {QChar(u'A' + f1), QChar(u'A' + f2), QChar(u'0' + d / 10),
                                         QChar(u'0' + d % 10)};
                e.Square = QString(square, 4);
                // Hundredths of a degree at the south-west corner. FN20 gives -18000 + 10000 + 400
                // = -7600, or 76 W, and a latitude of -9000 + 13000 + 0 = 4000, or 40 N.
                e.SquareLong = static_cast<float>(-18000 + f1 * 2000 + d / 10 * 200);
                e.SquareLat = static_cast<float>(-9000 + f2 * 1000 + d % 10 * 100);
                // Statuses cycle through 0, 1 and 2 over the bands: d = 20 gives 0 on band 1 and 1
                // on band 2. Slot 0 is not written here.
                for (int k = 1; k <= 10; ++k)
                    e.BandStatus[static_cast<std::size_t>(k)] = static_cast<int16_t>((d + k) % 3);
                log.Entries.push_back(e);
            }
        }
    }
    return log;
}

const TrackLog& Log() {
    static const TrackLog log = FullLog();
    return log;
}

void BM_DecodeTrackLog(benchmark::State& state) {
    // Encoded ahead of the loop, so that only decoding is timed.
    const QByteArray bytes = EncodeTrackLog(Log());
    for (auto _ : state) {
        auto log = DecodeTrackLog(bytes);
        benchmark::DoNotOptimize(log);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeTrackLog)->Unit(benchmark::kMillisecond);

void BM_EncodeTrackLog(benchmark::State& state) {
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = EncodeTrackLog(Log());
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_EncodeTrackLog)->Unit(benchmark::kMillisecond);

// Encode, write a temporary file, fsync it and rename it over the old one.
void BM_WriteTrackLogFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.trk"));
    for (auto _ : state) {
        // The first pass creates the file and later passes replace it.
        if (WriteTrackLogFile(path, Log()) != 0) {
            state.SkipWithError("write failed");
            break;
        }
    }
}
BENCHMARK(BM_WriteTrackLogFile)->Unit(benchmark::kMillisecond);

// Open, read and decode the file.
void BM_ReadTrackLogFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.trk"));
    if (WriteTrackLogFile(path, Log()) != 0) {
        state.SkipWithError("write failed");
        return;
    }
    for (auto _ : state) {
        // A new log for each pass, so every read fills an empty one.
        TrackLog log;
        if (ReadTrackLogFile(path, log) != 0) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(log);
    }
}
BENCHMARK(BM_ReadTrackLogFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
