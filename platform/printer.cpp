#include "printer.h"

#include "color.h"
#include "errornumber.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QLibrary>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRawFont>
#include <QSet>
#include <QStandardPaths>
#include <QTextLayout>
#include <QVarLengthArray>

#include <cups/cups.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace platform {

namespace {

constexpr double kInch = 1440.0;
// Printer errors in the classic runtime's numbering.
constexpr int kPrinterError = 482;

void Refuse() {
    throw ErrorNumber(Err::InvalidPropertyValue);
}

QPageSize::PageSizeId PageIdFor(int16_t paperSize) {
    return paperSize == PrinterValue::PaperLegal ? QPageSize::Legal : QPageSize::Letter;
}

QPageLayout::Orientation OrientationFor(int16_t orientation) {
    return orientation == PrinterValue::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

// ---------------------------------------------------------------- Printer

Printer::~Printer() = default;

void Printer::Check(const char* setting) const {
    if (RefusesSetting(QLatin1String(setting)))
        Refuse();
}

void Printer::SetFontBold(bool bold) {
    Check("FontBold");
    m_fontBold = bold;
    FontChanged();
}

void Printer::SetFontUnderline(bool underline) {
    Check("FontUnderline");
    m_fontUnderline = underline;
    FontChanged();
}

void Printer::SetFontName(const QString& name) {
    Check("FontName");
    if (name.trimmed().isEmpty())
        Refuse();
    m_fontName = name;
    FontChanged();
}

void Printer::SetFontSize(float points) {
    Check("FontSize");
    if (!(points > 0.0f && points <= 2160.0f))
        Refuse();
    m_fontSize = points;
    FontChanged();
}

void Printer::SetForeColor(int32_t bgr) {
    Check("ForeColor");
    if (bgr < 0 || bgr > 0xFFFFFF)
        Refuse();
    m_foreColor = bgr;
}

void Printer::SetCopies(int16_t copies) {
    Check("Copies");
    if (copies < 1)
        Refuse();
    m_copies = copies;
}

void Printer::SetQuality(int16_t quality) {
    Check("Quality");
    // -1 draft to -4 high, or a resolution in dots per inch.
    if (quality < -4 || quality == 0)
        Refuse();
    m_quality = quality;
}

void Printer::SetOrientation(int16_t orientation) {
    Check("Orientation");
    if (orientation != PrinterValue::Portrait && orientation != PrinterValue::Landscape)
        Refuse();
    if (m_jobOpen && orientation != m_orientation)
        Refuse();
    m_orientation = orientation;
}

void Printer::SetPaperSize(int16_t paperSize) {
    Check("PaperSize");
    if (paperSize != PrinterValue::PaperLetter && paperSize != PrinterValue::PaperLegal)
        Refuse();
    if (m_jobOpen && paperSize != m_paperSize)
        Refuse();
    m_paperSize = paperSize;
}

double Printer::PaperWidthTwips(int16_t paperSize, int16_t orientation) {
    const double longSide = paperSize == PrinterValue::PaperLegal ? 14.0 * kInch : 11.0 * kInch;
    return orientation == PrinterValue::Landscape ? longSide : 8.5 * kInch;
}

double Printer::PaperHeightTwips(int16_t paperSize, int16_t orientation) {
    const double longSide = paperSize == PrinterValue::PaperLegal ? 14.0 * kInch : 11.0 * kInch;
    return orientation == PrinterValue::Landscape ? 8.5 * kInch : longSide;
}

int32_t Printer::Width() const {
    return static_cast<int32_t>(std::lround(SheetFor(m_paperSize, m_orientation).paperWidth));
}

float Printer::ScaleWidth() const {
    return static_cast<float>(SheetFor(m_paperSize, m_orientation).printableWidth);
}

float Printer::ScaleHeight() const {
    return static_cast<float>(SheetFor(m_paperSize, m_orientation).printableHeight);
}

QFont Printer::CurrentFont() const {
    if (m_currentFont >= 0)
        return m_fonts[static_cast<std::size_t>(m_currentFont)].font;
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        const KnownFont& f = m_fonts[i];
        if (f.name == m_fontName && f.size == m_fontSize && f.bold == m_fontBold &&
            f.underline == m_fontUnderline) {
            m_currentFont = static_cast<int>(i);
            return f.font;
        }
    }
    // A form uses a handful of fonts; a long life of changing faces must not
    // grow the list without end.
    constexpr std::size_t kMaxFonts = 32;
    if (m_fonts.size() >= kMaxFonts)
        m_fonts.clear();
    QFont font(m_fontName);
    font.setPointSizeF(m_fontSize);
    font.setBold(m_fontBold);
    font.setUnderline(m_fontUnderline);
    m_fonts.push_back({m_fontName, m_fontSize, m_fontBold, m_fontUnderline, font});
    m_currentFont = static_cast<int>(m_fonts.size()) - 1;
    return font;
}

float Printer::TextWidth(const QString& text) const {
    return static_cast<float>(MeasureWidth(CurrentFont(), text));
}

float Printer::TextHeight(const QString& /*text*/) const {
    return static_cast<float>(MeasureLineHeight(CurrentFont()));
}

void Printer::EnsureJob() {
    if (m_jobOpen)
        return;
    BeginJob();
    m_jobOpen = true;
    m_page = 1;
}

void Printer::Print(const QString& text) {
    EnsureJob();
    const QFont font = CurrentFont();
    if (!text.isEmpty())
        DrawText(m_currentX, m_currentY, text, font, m_foreColor);
    m_currentX = 0.0f;
    m_currentY += static_cast<float>(MeasureLineHeight(font));
}

void Printer::Line(float x1, float y1, float x2, float y2) {
    EnsureJob();
    DrawLine(x1, y1, x2, y2, m_foreColor);
    m_currentX = x2;
    m_currentY = y2;
}

void Printer::NewPage() {
    EnsureJob();
    BeginNextPage();
    ++m_page;
    m_currentX = 0.0f;
    m_currentY = 0.0f;
}

void Printer::EndDoc() {
    if (!m_jobOpen)
        return;
    // The job counts as ended even when the device fails to finish it.
    m_jobOpen = false;
    m_page = 1;
    m_currentX = 0.0f;
    m_currentY = 0.0f;
    FinishJob();
}

// ---------------------------------------------------------------- Qt printers

namespace {

// The documents folder when there is one, else the home folder, as it is
// now. The system names a documents folder whether or not it exists; the
// printer never makes a folder of its own.
QString DocumentsFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

// libcups, opened the first time a queue's device is asked for: linked in,
// it and the libraries it brings would load at every start-up.
struct CupsCalls {
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
};

const CupsCalls& Cups() {
    static const CupsCalls calls = [] {
        CupsCalls c;
        QLibrary lib(QStringLiteral("cups"), 2);
        if (!lib.load())
            return c;
        c.getNamedDest = reinterpret_cast<decltype(c.getNamedDest)>(lib.resolve("cupsGetNamedDest"));
        c.getOption = reinterpret_cast<decltype(c.getOption)>(lib.resolve("cupsGetOption"));
        c.freeDests = reinterpret_cast<decltype(c.freeDests)>(lib.resolve("cupsFreeDests"));
        if (!c.getNamedDest || !c.getOption || !c.freeDests)
            c = {};
        return c;
    }();
    return calls;
}

// The device URI CUPS keeps for a queue ("name" or "name/instance"); empty
// when CUPS cannot say.
QString CupsDeviceUri(const QString& queue) {
    const CupsCalls& cups = Cups();
    if (!cups.getNamedDest)
        return {};
    const qsizetype slash = queue.indexOf(u'/');
    const QByteArray name = (slash < 0 ? queue : queue.left(slash)).toUtf8();
    const QByteArray instance = slash < 0 ? QByteArray() : queue.mid(slash + 1).toUtf8();
    cups_dest_t* dest = cups.getNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                          instance.isEmpty() ? nullptr : instance.constData());
    if (dest == nullptr)
        return {};
    const QString uri =
        QString::fromUtf8(cups.getOption("device-uri", dest->num_options, dest->options));
    cups.freeDests(1, dest);
    return uri;
}

// A CUPS printer or the PDF writer, through QPrinter and QPainter. Twips map
// to device pixels at the printer's resolution.
class QtPrinter final : public Printer {
public:
    // A null info makes the PDF printer writing into `folder`; an empty
    // folder follows the documents folder.
    QtPrinter(const QPrinterInfo& info, const QString& folder, const QString& firstFile)
        : m_info(info), m_folder(folder), m_firstFile(firstFile),
          m_printer(std::make_unique<QPrinter>(info, QPrinter::HighResolution)) {
        if (IsPdf()) {
            m_printer->setOutputFormat(QPrinter::PdfFormat);
            m_printer->setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
        }
        m_printer->setDocName(QStringLiteral("Tessarine Tracking Log"));
        m_printer->setFullPage(false);
        ApplyPage();
        m_twipsPerDot = kInch / m_printer->resolution();
    }

    ~QtPrinter() override {
        if (m_painter.isActive())
            m_painter.end();
    }

    bool IsPdf() const { return m_info.isNull(); }
    QString LastFile() const { return m_lastFile; }

    // The queue as the system describes it now; the settings stay.
    void Renew(const QPrinterInfo& info) {
        m_info = info;
        m_deviceUri.reset();
    }

    QString DeviceName() const override {
        return IsPdf() ? QStringLiteral("PDF File") : m_info.printerName();
    }
    // Where the output goes: the folder, the queue's location, else its device.
    QString Port() const override {
        if (IsPdf())
            return QDir::toNativeSeparators(Folder());
        const QString location = m_info.location();
        if (!location.isEmpty())
            return location;
        if (!m_deviceUri)
            m_deviceUri = UriWithoutUserInfo(CupsDeviceUri(m_info.printerName()));
        return m_deviceUri->isEmpty() ? m_info.printerName() : *m_deviceUri;
    }
    int FontCount() const override { return static_cast<int>(Families().size()); }
    QString Fonts(int i) const override {
        const QStringList& families = Families();
        if (i < 0 || i >= families.size())
            throw ErrorNumber(Err::InvalidCall);
        return families.at(i);
    }

protected:
    Sheet SheetFor(int16_t paperSize, int16_t orientation) const override {
        // The layout asks for the printable area at every line; the page
        // layout behind it changes only when a job applies its paper.
        std::optional<Sheet>& known = m_sheets[SheetSlot(paperSize, orientation)];
        if (!known) {
            QPageLayout layout = m_printer->pageLayout();
            layout.setPageSize(QPageSize(PageIdFor(paperSize)));
            layout.setOrientation(OrientationFor(orientation));
            const QRectF paint = layout.paintRect(QPageLayout::Inch);
            known = Sheet{PaperWidthTwips(paperSize, orientation),
                          PaperHeightTwips(paperSize, orientation), paint.width() * kInch,
                          paint.height() * kInch};
        }
        return *known;
    }

    double MeasureWidth(const QFont& font, const QString& text) const override {
        return FontFor(font).metrics.horizontalAdvance(text) * m_twipsPerDot;
    }
    double MeasureLineHeight(const QFont& font) const override {
        return FontFor(font).lineSpacing * m_twipsPerDot;
    }

    void BeginJob() override {
        ApplyPage();
        m_printer->setCopyCount(Copies());
        m_twipsPerDot = kInch / m_printer->resolution();
        ForgetJob();
        QString file;
        if (IsPdf()) {
            file = NextPdfFile();
            m_printer->setOutputFileName(file);
        } else if (QPrinterInfo::printerInfo(m_info.printerName()).isNull()) {
            // A queue removed since it was listed would take the job and
            // lose it.
            throw ErrorNumber(kPrinterError);
        }
        if (!m_painter.begin(m_printer.get()))
            throw ErrorNumber(kPrinterError);
        m_lastFile = file;
    }

    void DrawText(double x, double y, const QString& text, const QFont& font,
                  int32_t bgr) override {
        FontData& data = FontFor(font);
        const QPointF baseline(Dots(x), Dots(y) + data.ascent);
        const QColor colour = FromBgr(bgr);
        if (font.underline() || font.strikeOut() || font.overline()) {
            // The decoration spans one text: drawn on its own.
            m_painter.setFont(font);
            m_painter.setPen(colour);
            m_painter.drawText(baseline, text);
            return;
        }
        // A text is shaped once per job and font; its glyphs join the page's
        // run of their face, drawn in one call when the page ends, so that a
        // page of squares costs a few draw calls instead of hundreds. Each
        // glyph sits on a whole device dot (1/1200 inch on the PDF printer),
        // where a printer puts it anyway, which keeps the page's description
        // short.
        auto shaped = data.shaped.constFind(text);
        if (shaped == data.shaped.cend())
            shaped = data.shaped.insert(text, Shape(text, font));
        for (const Piece& piece : *shaped) {
            PendingRun& run = Pending(piece.face, colour);
            for (qsizetype i = piece.first; i < piece.first + piece.count; ++i) {
                const QPointF at = m_offsets[static_cast<std::size_t>(i)] + baseline;
                run.glyphs.append(m_glyphs[static_cast<std::size_t>(i)]);
                run.positions.append(QPointF(std::round(at.x()), std::round(at.y())));
            }
        }
    }

    void DrawLine(double x1, double y1, double x2, double y2, int32_t bgr) override {
        m_painter.setPen(QPen(FromBgr(bgr), 0));
        m_painter.drawLine(QPointF(Dots(x1), Dots(y1)), QPointF(Dots(x2), Dots(y2)));
    }

    void BeginNextPage() override {
        FlushPage();
        if (!m_printer->newPage())
            throw ErrorNumber(kPrinterError);
    }

    void FinishJob() override {
        if (m_painter.isActive())
            FlushPage();
        ForgetJob();
        if (m_painter.isActive() && !m_painter.end())
            throw ErrorNumber(kPrinterError);
    }

private:
    static const QStringList& Families() {
        static const QStringList families = [] {
            // A family that several foundries serve comes once per foundry,
            // as "Name [foundry]"; the system's font chooser shows it once,
            // by its name.
            QStringList list;
            QSet<QString> seen;
            for (const QString& family : QFontDatabase::families()) {
                const QString name = PlainFamilyName(family);
                if (!seen.contains(name)) {
                    seen.insert(name);
                    list.append(name);
                }
            }
            // The classic faces a log's settings name are served by
            // metric-compatible ones here (Liberation); offer them by their
            // own names, as the system resolves them.
            for (const QString& classic :
                 {QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                  QStringLiteral("Courier New")}) {
                const QString served = QFontInfo(QFont(classic)).family();
                if (!list.contains(classic) && served.startsWith(QLatin1String("Liberation")))
                    list.append(classic);
            }
            return list;
        }();
        return families;
    }

    // A stretch of a shaped text in one face: glyphs and their places from
    // the text's baseline origin, kept in m_glyphs and m_offsets.
    struct Piece {
        int face = 0;
        qsizetype first = 0;
        qsizetype count = 0;
    };

    // What a job keeps per font: its metrics and the shapes of its texts.
    struct FontData {
        QFont font;
        QFontMetricsF metrics;
        double ascent = 0;
        double lineSpacing = 0;
        QHash<QString, QVarLengthArray<Piece, 1>> shaped;
        // Reused for every text of the font.
        std::unique_ptr<QTextLayout> layout;
    };

    // Glyphs of one face and colour waiting for the end of the page.
    struct PendingRun {
        int face = 0;
        QColor colour;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };

    FontData& FontFor(const QFont& font) const {
        // Few fonts per form: the last one used is nearly always asked again.
        for (auto it = m_fonts.rbegin(); it != m_fonts.rend(); ++it)
            if (it->font == font)
                return *it;
        QFontMetricsF metrics(font, m_printer.get());
        m_fonts.push_back({font, metrics, metrics.ascent(), metrics.lineSpacing(), {}, {}});
        return m_fonts.back();
    }

    // The glyphs of the text as drawing the text itself would set them.
    QVarLengthArray<Piece, 1> Shape(const QString& text, const QFont& font) {
        FontData& data = FontFor(font);
        if (!data.layout) {
            data.layout = std::make_unique<QTextLayout>(QString(), font, m_printer.get());
            // Else the line's layout drops its glyphs and asking for them
            // shapes the text a second time.
            data.layout->setCacheEnabled(true);
        }
        QTextLayout& layout = *data.layout;
        layout.setText(text);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const QPointF toBaseline(0, -line.ascent());
        QVarLengthArray<Piece, 1> pieces;
        for (const QGlyphRun& run : line.glyphRuns()) {
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            pieces.append(
                {FaceIndex(run.rawFont()), static_cast<qsizetype>(m_glyphs.size()), glyphs.size()});
            for (qsizetype i = 0; i < glyphs.size(); ++i) {
                m_glyphs.push_back(glyphs[i]);
                m_offsets.push_back(positions[i] + toBaseline);
            }
        }
        return pieces;
    }

    int FaceIndex(const QRawFont& face) {
        for (std::size_t i = 0; i < m_faces.size(); ++i)
            if (m_faces[i] == face)
                return static_cast<int>(i);
        m_faces.push_back(face);
        return static_cast<int>(m_faces.size()) - 1;
    }

    PendingRun& Pending(int face, const QColor& colour) {
        for (PendingRun& run : m_pending)
            if (run.face == face && run.colour == colour)
                return run;
        m_pending.push_back({face, colour, {}, {}});
        return m_pending.back();
    }

    void FlushPage() {
        for (const PendingRun& pending : m_pending) {
            QGlyphRun run;
            run.setRawFont(m_faces[static_cast<std::size_t>(pending.face)]);
            run.setGlyphIndexes(pending.glyphs);
            run.setPositions(pending.positions);
            m_painter.setPen(pending.colour);
            m_painter.drawGlyphRun(QPointF(0, 0), run);
        }
        m_pending.clear();
    }

    // Drops what one job kept: its fonts' metrics, faces and shapes.
    void ForgetJob() {
        m_fonts.clear();
        m_faces.clear();
        m_glyphs.clear();
        m_offsets.clear();
        m_pending.clear();
    }

    double Dots(double twips) const { return twips / m_twipsPerDot; }

    static std::size_t SheetSlot(int16_t paperSize, int16_t orientation) {
        return (paperSize == PrinterValue::PaperLegal ? 2 : 0) +
               (orientation == PrinterValue::Landscape ? 1 : 0);
    }

    void ApplyPage() {
        m_printer->setPageSize(QPageSize(PageIdFor(PaperSize())));
        m_printer->setPageOrientation(OrientationFor(Orientation()));
        // The printer may have moved its margins with the paper.
        m_sheets = {};
    }

    QString Folder() const { return m_folder.isEmpty() ? DocumentsFolder() : m_folder; }

    QString NextPdfFile() {
        if (!m_firstFile.isEmpty()) {
            QString file = m_firstFile;
            m_firstFile.clear();
            return file;
        }
        const QDir dir(Folder());
        const QString base = QStringLiteral("Tessarine Tracking Log");
        QString name = base + QStringLiteral(".pdf");
        for (int n = 2; QFileInfo::exists(dir.filePath(name)); ++n)
            name = QStringLiteral("%1 (%2).pdf").arg(base).arg(n);
        return dir.filePath(name);
    }

    QPrinterInfo m_info;
    // Read once per listing of the printers.
    mutable std::optional<QString> m_deviceUri;
    QString m_folder;
    QString m_firstFile;
    QString m_lastFile;
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    double m_twipsPerDot = kInch / 1200.0;
    mutable std::array<std::optional<Sheet>, 4> m_sheets;
    // The fonts of the job so far: a form uses a handful.
    mutable std::vector<FontData> m_fonts;
    std::vector<QRawFont> m_faces;
    std::vector<quint32> m_glyphs;
    std::vector<QPointF> m_offsets;
    std::vector<PendingRun> m_pending;
};

PrinterService* g_installed = nullptr;

} // namespace

QString PlainFamilyName(const QString& family) {
    if (!family.endsWith(u']'))
        return family;
    const qsizetype open = family.lastIndexOf(QLatin1String(" ["));
    return open > 0 ? family.left(open) : family;
}

std::unique_ptr<Printer> MakePdfPrinter(const QString& folder, const QString& firstFile) {
    return std::make_unique<QtPrinter>(QPrinterInfo(), folder, firstFile);
}

QString LastPdfFile(const Printer& printer) {
    const auto* qt = dynamic_cast<const QtPrinter*>(&printer);
    return qt != nullptr && qt->IsPdf() ? qt->LastFile() : QString();
}

// ---------------------------------------------------------------- the collection

QString UriWithoutUserInfo(const QString& uri) {
    // "scheme://user:password@host/..."; the authority ends at the first
    // slash, and a password may itself hold an "@".
    const qsizetype start = uri.indexOf(QLatin1String("://"));
    if (start < 0)
        return uri;
    const qsizetype authority = start + 3;
    qsizetype end = uri.indexOf(u'/', authority);
    if (end < 0)
        end = uri.size();
    const qsizetype at = uri.lastIndexOf(u'@', end - 1);
    if (at < authority)
        return uri;
    return uri.left(authority) + uri.mid(at + 1);
}

void PrinterService::Reload() {
    QString current;
    try {
        if (const Printer* printer = Current())
            current = printer->DeviceName();
    } catch (const ErrorNumber&) {
    }
    ReadInstalled();
    if (current.isEmpty())
        return;
    for (int i = 0; i < Count(); ++i) {
        try {
            if (DeviceName(i) == current) {
                SetCurrent(i);
                return;
            }
        } catch (const ErrorNumber&) {
        }
    }
}

SystemPrinters::SystemPrinters(const QString& pdfFolder) {
    m_printers.push_back(MakePdfPrinter(pdfFolder));
    ReadInstalled();
}

void SystemPrinters::ReadInstalled() {
    // The PDF printer stays last; a queue still installed keeps its printer
    // and settings, so only a new queue costs a printer set-up.
    std::unique_ptr<Printer> pdf = std::move(m_printers.back());
    m_printers.pop_back();
    std::vector<std::unique_ptr<Printer>> read;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    m_current = -1;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        if (info.isNull())
            continue;
        const auto known = std::find_if(m_printers.begin(), m_printers.end(), [&](const auto& p) {
            return p && p->DeviceName() == info.printerName();
        });
        if (known != m_printers.end()) {
            static_cast<QtPrinter&>(**known).Renew(info);
            read.push_back(std::move(*known));
        } else {
            read.push_back(std::make_unique<QtPrinter>(info, QString(), QString()));
        }
        if (m_current < 0 && info.printerName() == defaultName)
            m_current = static_cast<int>(read.size()) - 1;
    }
    read.push_back(std::move(pdf));
    m_printers = std::move(read);
    if (m_current < 0)
        m_current = static_cast<int>(m_printers.size()) - 1;
}

SystemPrinters::~SystemPrinters() = default;

int SystemPrinters::Count() const {
    return static_cast<int>(m_printers.size());
}

QString SystemPrinters::DeviceName(int i) const {
    if (i < 0 || i >= Count())
        throw ErrorNumber(Err::InvalidCall);
    return m_printers[static_cast<std::size_t>(i)]->DeviceName();
}

Printer* SystemPrinters::Current() {
    return m_current < 0 ? nullptr : m_printers[static_cast<std::size_t>(m_current)].get();
}

void SystemPrinters::SetCurrent(int i) {
    if (i < 0 || i >= Count())
        throw ErrorNumber(Err::InvalidCall);
    m_current = i;
}

PrinterService* SetPrinterService(PrinterService* service) {
    PrinterService* previous = g_installed;
    g_installed = service;
    return previous;
}

namespace {

// QPrinter must go before the application does, so the system's collection
// is released by the application's clean-up, not at static destruction.
std::unique_ptr<SystemPrinters>& SystemInstance() {
    static std::unique_ptr<SystemPrinters> instance;
    return instance;
}

} // namespace

PrinterService& Printers() {
    if (g_installed != nullptr)
        return *g_installed;
    auto& system = SystemInstance();
    if (!system) {
        system = std::make_unique<SystemPrinters>();
        qAddPostRoutine([] { SystemInstance().reset(); });
    }
    return *system;
}

int InstalledPrinterCount() {
    return Printers().Count();
}

} // namespace platform
