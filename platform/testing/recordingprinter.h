#pragma once

#include "../printer.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::testing {

// A printer that records where every text and line lands, with plain metrics
// so a test can work positions out by hand: a character is 0.6 of the font
// size wide (12 twips per point), a line is 1.2 of it high (24 twips per
// point), and the printable area lies a quarter inch inside every edge.
class RecordingPrinter final : public Printer {
public:
    struct Text {
        int job = 0; // from 1
        int page = 0;
        float x = 0;
        float y = 0;
        QString text;
        QString fontName;
        float fontSize = 0;
        bool underline = false;
    };
    struct Mark {
        int job = 0;
        int page = 0;
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };

    explicit RecordingPrinter(QString name = QStringLiteral("Recorder"),
                              QString port = QStringLiteral("LPT1:"), QStringList fonts = {});

    QString DeviceName() const override { return m_name; }
    QString Port() const override;
    int FontCount() const override;
    QString Fonts(int i) const override;

    // Faults to act out: the font at index i cannot be listed, the port cannot
    // be read, and the n-th text printed (from 1, over the printer's life)
    // raises a printer error.
    void FailFont(int i) { m_failingFonts.insert(i); }
    void FailPort() { m_portFails = true; }
    void SetPort(const QString& port) { m_port = port; }
    void FailOnText(int n) { m_failOnText = n; }
    // The next job cannot start: a printer error before anything is printed.
    void FailBegin() { m_beginFails = true; }
    // A setting the device refuses: "Orientation", "PaperSize", "FontName", ...
    void Refuse(const QString& setting) { m_refused.insert(setting); }
    bool Refuses(const QString& setting) const { return m_refused.contains(setting); }

    const QList<Text>& texts() const { return m_texts; }
    const QList<Mark>& lines() const { return m_lines; }
    int jobs() const { return m_jobs; }
    int finishedJobs() const { return m_finished; }
    // Pages of job j (from 1).
    int pages(int job) const;
    // The texts of one job, or of one page of it, in the order printed.
    QList<Text> textsOf(int job, int page = 0) const;
    const Text* find(const QString& text, int job = 1) const;
    void clear();

    static constexpr double CharWidthPerPoint = 12.0;
    static constexpr double LineHeightPerPoint = 24.0;
    static constexpr double Margin = 360.0;

protected:
    Sheet SheetFor(int16_t paperSize, int16_t orientation) const override;
    double MeasureWidth(const QFont& font, const QString& text) const override;
    double MeasureLineHeight(const QFont& font) const override;
    void BeginJob() override;
    void DrawText(double x, double y, const QString& text, const QFont& font, int32_t bgr) override;
    void DrawLine(double x1, double y1, double x2, double y2, int32_t bgr) override;
    void BeginNextPage() override;
    void FinishJob() override;
    bool RefusesSetting(const QString& name) const override { return m_refused.contains(name); }

private:
    QString m_name;
    QString m_port;
    QStringList m_fonts;
    QSet<int> m_failingFonts;
    QSet<QString> m_refused;
    bool m_portFails = false;
    bool m_beginFails = false;
    int m_failOnText = 0;
    int m_textsDrawn = 0;
    QList<Text> m_texts;
    QList<Mark> m_lines;
    std::vector<int> m_pages;
    int m_jobs = 0;
    int m_finished = 0;
};

// A collection of recording printers, the first current unless told.
class RecordingPrinters final : public PrinterService {
public:
    RecordingPrinters();
    ~RecordingPrinters() override;
    RecordingPrinters(const RecordingPrinters&) = delete;
    RecordingPrinters& operator=(const RecordingPrinters&) = delete;

    RecordingPrinter& Add(const QString& name, const QString& port, const QStringList& fonts = {});
    RecordingPrinter& At(int i) { return *m_printers.at(static_cast<std::size_t>(i)); }
    int CurrentIndex() const { return m_current; }
    // A device name that cannot be read (the collection skips nothing itself).
    void FailName(int i) { m_failingNames.insert(i); }
    // Printers installed or removed in the system; the collection shows the
    // change once it reads the installed printers again, and the first
    // printer is current after each reading.
    RecordingPrinter& Install(const QString& name, const QString& port,
                              const QStringList& fonts = {});
    void Uninstall(const QString& name);
    int reads() const { return m_reads; }

    int Count() const override { return static_cast<int>(m_printers.size()); }
    QString DeviceName(int i) const override;
    Printer* Current() override;
    void SetCurrent(int i) override;

protected:
    void ReadInstalled() override;

private:
    PrinterService* m_previous = nullptr;
    std::vector<std::unique_ptr<RecordingPrinter>> m_printers;
    QSet<int> m_failingNames;
    int m_current = -1;
    std::vector<std::unique_ptr<RecordingPrinter>> m_installed;
    QStringList m_uninstalled;
    int m_reads = 0;
};

} // namespace platform::testing
