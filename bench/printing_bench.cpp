/*
 * Times printing a full log in two ways: through the print dialog to a PDF file, and as layout
 * alone on a printer that records its output. Both begin with OpenFullLog, because the log and
 * callsign are global state and not arguments. Page counts are reported with the times, so a
 * change in the amount of output shows up beside a change in speed.
 */
#include "printing/frmprintlog.h"
#include "printing/printsettings.h"
#include "printing/trackingform.h"

#include "appstate/preferences.h"
#include "formservices/frmimage.h"
#include "logdata/logstate.h"
#include "platform/printer.h"
#include "platform/settingsstore.h"
#include "platform/testing/pdfprinteronly.h"
#include "platform/testing/recordingprinter.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "tests/logdata/trktestutil.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void OpenFullLog() {
    InstallTrackLog(trktest::MakeLog(10, 32400));
    LogTitle = QStringLiteral("Every Square");
    LogOpen = true;
    Callsign = QStringLiteral("K1ABC");
}

// The Print command of the dialog as the user presses it: every band of the
// full log to the PDF printer, one file.
void BM_PrintFullLogToPdf(benchmark::State& state) {
    OpenFullLog();
    QTemporaryDir dir;
    // The service and the image store are declared before the dialog and so outlive it.
    platform::testing::PdfPrinterOnly service(dir.path());
    const frmImage store;
    frmPrintLog dialog(store);
    dialog.Activate();
    qint64 bytes = 0;
    qsizetype pages = 0;
    for (auto _ : state) {
        dialog.Print();
        // Measuring and deleting the file is kept out of the print time.
        state.PauseTiming();
        const QString file = platform::LastPdfFile(*service.Current());
        QFile pdf(file);
        // If the file cannot be opened, the counters keep the values of the pass before, or 0.
        if (pdf.open(QIODevice::ReadOnly)) {
            const QByteArray data = pdf.readAll();
            bytes = data.size();
            // Counts page objects by their text. The newline in the pattern keeps out "/Type
            // /Pages", the node of the page tree.
            pages = data.count("/Type /Page\n");
        }
        pdf.close();
        QFile::remove(file);
        state.ResumeTiming();
    }
    state.counters["squares"] = double(GridCount);
    state.counters["pages"] = double(pages);
    state.counters["pdf_bytes"] = double(bytes);
}
// Three fixed iterations in three repetitions make nine prints, in place of a count chosen by the
// library.
BENCHMARK(BM_PrintFullLogToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

// The layout alone: the same form on the recording printer.
void BM_LayOutFullLog(benchmark::State& state) {
    OpenFullLog();
    platform::testing::RecordingPrinter printer;
    ResetPrinter(printer);
    // A fixed text, so that each pass lays out the same characters.
    const QString date = QStringLiteral("3/5/24 2:07:09 PM");
    for (auto _ : state) {
        // Cleared on each pass, so the page count after the loop is that of one form.
        printer.clear();
        PrintGridLog(printer, 1, 0, date);
        benchmark::DoNotOptimize(printer.texts().size());
    }
    state.counters["pages"] = double(printer.pages(1));
}
BENCHMARK(BM_LayOutFullLog)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Both variables must be set before QApplication starts the platform plugin that reads them.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype");
    QApplication app(argc, argv);
    QTemporaryDir settings;
    platform::UseSettingsFile(settings.filePath(QStringLiteral("Tessarine.ini")));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::UseSettingsFile({});
    return 0;
}
