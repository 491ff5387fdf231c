/*
 * Keeps every text and line drawn in lists a test can search, and stands a set of such printers in
 * for the program's own. A job runs as BeginJob, then draws and BeginNextPage calls, then
 * FinishJob, and each record is stamped with its job and page as it is drawn. Faults set
 * beforehand surface as a thrown ErrorNumber. What Install and Uninstall queue takes effect only
 * in ReadInstalled.
 */
#include "recordingprinter.h"

#include "../errornumber.h"

namespace platform::testing {

RecordingPrinter::RecordingPrinter(QString name, QString port, QStringList fonts)
    : m_name(std::move(name)), m_port(std::move(port)), m_fonts(std::move(fonts)) {}

QString RecordingPrinter::Port() const {
    if (m_portFails)
        throw ErrorNumber(Err::InvalidCall);
    return m_port;
}

int RecordingPrinter::FontCount() const {
    return static_cast<int>(m_fonts.size());
}

QString RecordingPrinter::Fonts(int i) const {
    if (i < 0 || i >= m_fonts.size() || m_failingFonts.contains(i))
        throw ErrorNumber(Err::InvalidCall);
    return m_fonts.at(i);
}

// Jobs count from 1 but the vector from 0, so job 2 reads element 1; a job that never began has 0
// pages.
int RecordingPrinter::pages(int job) const {
    if (job < 1 || job > static_cast<int>(m_pages.size()))
        return 0;
    return m_pages[static_cast<std::size_t>(job - 1)];
}

QList<RecordingPrinter::Text> RecordingPrinter::textsOf(int job, int page) const {
    QList<Text> out;
    for (const Text& t : m_texts)
        if (t.job == job && (page == 0 || t.page == page))
            out.append(t);
    return out;
}

// The pointer leads into m_texts, so it holds only until the next text is drawn or clear() runs.
const RecordingPrinter::Text* RecordingPrinter::find(const QString& text, int job) const {
    for (const Text& t : m_texts)
        if (t.job == job && t.text == text)
            return &t;
    return nullptr;
}

void RecordingPrinter::clear() {
    m_texts.clear();
    m_lines.clear();
    m_pages.clear();
    m_jobs = 0;
    m_finished = 0;
}

Printer::Sheet RecordingPrinter::SheetFor(int16_t paperSize, int16_t orientation) const {
    const double w = PaperWidthTwips(paperSize, orientation);
    const double h = PaperHeightTwips(paperSize, orientation);
    return {w, h, w - 2 * Margin, h - 2 * Margin};
}

double RecordingPrinter::MeasureWidth(const QFont& font, const QString& text) const {
    // Three characters at 10 points measure 3 * 10 * 12 = 360 twips.
    return static_cast<double>(text.size()) * font.pointSizeF() * CharWidthPerPoint;
}

double RecordingPrinter::MeasureLineHeight(const QFont& font) const {
    return font.pointSizeF() * LineHeightPerPoint;
}

void RecordingPrinter::BeginJob() {
    if (m_beginFails) {
        // Dropped before the throw, so one job fails and the next can start; the failed one takes
        // no number and no entry in m_pages.
        m_beginFails = false;
        throw ErrorNumber(482);
    }
    ++m_jobs;
    m_pages.push_back(1);
}

void RecordingPrinter::DrawText(double x, double y, const QString& text, const QFont& font,
                                int32_t /*bgr*/) {
    // Texts are counted only while a failing number is set. With 2, the second text throws
    // unrecorded and the third is recorded, the count having passed the number.
    if (m_failOnText > 0 && ++m_textsDrawn == m_failOnText)
        throw ErrorNumber(482);
    m_texts.append({m_jobs, Page(), static_cast<float>(x), static_cast<float>(y), text,
                    font.family(), static_cast<float>(font.pointSizeF()), font.underline()});
}

void RecordingPrinter::DrawLine(double x1, double y1, double x2, double y2, int32_t /*bgr*/) {
    m_lines.append({m_jobs, Page(), static_cast<float>(x1), static_cast<float>(y1),
                    static_cast<float>(x2), static_cast<float>(y2)});
}

void RecordingPrinter::BeginNextPage() {
    // Needs a job begun since the last clear(), as back() on an empty vector is undefined.
    ++m_pages.back();
}

void RecordingPrinter::FinishJob() {
    ++m_finished;
}

RecordingPrinters::RecordingPrinters() : m_previous(SetPrinterService(this)) {}

RecordingPrinters::~RecordingPrinters() {
    SetPrinterService(m_previous);
}

RecordingPrinter& RecordingPrinters::Add(const QString& name, const QString& port,
                                         const QStringList& fonts) {
    m_printers.push_back(std::make_unique<RecordingPrinter>(name, port, fonts));
    if (m_current < 0)
        m_current = 0;
    return *m_printers.back();
}

RecordingPrinter& RecordingPrinters::Install(const QString& name, const QString& port,
                                             const QStringList& fonts) {
    m_installed.push_back(std::make_unique<RecordingPrinter>(name, port, fonts));
    return *m_installed.back();
}

void RecordingPrinters::Uninstall(const QString& name) {
    m_uninstalled << name;
}

void RecordingPrinters::ReadInstalled() {
    ++m_reads;
    // Removals come before additions, so a printer uninstalled and then installed again under the
    // same name stays, as the new one.
    for (const QString& name : std::as_const(m_uninstalled))
        std::erase_if(m_printers, [&](const auto& p) { return p->DeviceName() == name; });
    m_uninstalled.clear();
    // Only the pointer moves, so the reference Install returned still leads to the same printer.
    for (auto& printer : m_installed)
        m_printers.push_back(std::move(printer));
    m_installed.clear();
    // As a system would: its first printer, whichever was current.
    m_current = m_printers.empty() ? -1 : 0;
}

QString RecordingPrinters::DeviceName(int i) const {
    if (i < 0 || i >= Count() || m_failingNames.contains(i))
        throw ErrorNumber(Err::InvalidCall);
    return m_printers[static_cast<std::size_t>(i)]->DeviceName();
}

Printer* RecordingPrinters::Current() {
    return m_current < 0 ? nullptr : m_printers[static_cast<std::size_t>(m_current)].get();
}

void RecordingPrinters::SetCurrent(int i) {
    if (i < 0 || i >= Count())
        throw ErrorNumber(Err::InvalidCall);
    m_current = i;
}

} // namespace platform::testing
