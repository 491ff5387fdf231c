// Start-up to the first painted map, against an empty Qt main window shown
// and painted the same way. Run with QT_QPA_PLATFORM=offscreen.
#include "mainwindow/frmgrids.h"

#include "maps/frmusgrid.h"
#include "platform/msgbox.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QMainWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Answers every box with its first button: the exit question's Yes.
class YesDialogs final : public platform::DialogService {
public:
    int MsgBox(const QString&, const QString&, int style) override {
        // The mask keeps the low three bits, which select the buttons, so higher bits in style do
        // not affect the comparison.
        return (style & 7) == platform::MsgStyle::YesNo ? platform::MsgResult::Yes
                                                        : platform::MsgResult::Ok;
    }
    QString InputBox(const QString&, const QString&, const QString&) override { return {}; }
};

// A new window on each pass, so construction and destruction count here as they do for the frame
// below.
void BM_EmptyMainWindow(benchmark::State& state) {
    for (auto _ : state) {
        QMainWindow w;
        w.resize(640, 411);
        w.show();
        // repaint paints at once, without waiting for the event loop; processEvents then handles
        // what showing the window has queued.
        w.repaint();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w.isVisible());
    }
}
BENCHMARK(BM_EmptyMainWindow)->Unit(benchmark::kMillisecond);

void BM_StartupToFirstPaintedMap(benchmark::State& state) {
    QTemporaryDir dir;
    platform::UseSettingsFile(dir.filePath(QStringLiteral("Tessarine.ini")));
    YesDialogs dialogs;
    platform::SetDialogService(&dialogs);
    for (auto _ : state) {
        frmGrids frame;
        frame.Load();
        frame.USGrid()->Picture2()->repaint();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(frame.isVisible());
        // Closing belongs to shut-down and is not timed. YesDialogs answers the exit question,
        // which would otherwise wait for a user.
        state.PauseTiming();
        frame.close();
        state.ResumeTiming();
    }
    // The service is a local object, so it is unregistered before it is destroyed and no pointer
    // to it remains.
    platform::SetDialogService(nullptr);
    platform::UseSettingsFile({});
}
BENCHMARK(BM_StartupToFirstPaintedMap)->Unit(benchmark::kMillisecond);

} // namespace
