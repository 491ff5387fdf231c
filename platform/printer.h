#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

// The printers of the system and the current one, addressed in twips in the
// coordinates of the printable area (origin at its top-left corner, y down).
// The numeric settings keep the classic printer-setting values.
namespace platform {

namespace PrinterValue {
inline constexpr int16_t Portrait = 1;
inline constexpr int16_t Landscape = 2;
inline constexpr int16_t PaperLetter = 1;
inline constexpr int16_t PaperLegal = 5;
inline constexpr int16_t QualityHigh = -4;
} // namespace PrinterValue

// One printer: its settings, measures and the drawing of a print job. The
// settings, the drawing position and the page count live here; a device
// supplies paper, text measures and the marks themselves. A refused setting or
// a device fault throws platform::ErrorNumber.
class Printer {
public:
    virtual ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    virtual QString DeviceName() const = 0;
    virtual QString Port() const = 0;
    virtual int FontCount() const = 0;
    // i from 0 to FontCount() - 1; another index throws ErrorNumber(5).
    virtual QString Fonts(int i) const = 0;

    QString FontName() const { return m_fontName; }
    void SetFontName(const QString& name);
    bool FontBold() const { return m_fontBold; }
    void SetFontBold(bool bold);
    bool FontUnderline() const { return m_fontUnderline; }
    void SetFontUnderline(bool underline);
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float points);
    int32_t ForeColor() const { return m_foreColor; }
    void SetForeColor(int32_t bgr);
    int16_t Copies() const { return m_copies; }
    void SetCopies(int16_t copies);
    int16_t Quality() const { return m_quality; }
    void SetQuality(int16_t quality);
    int16_t Orientation() const { return m_orientation; }
    void SetOrientation(int16_t orientation);
    int16_t PaperSize() const { return m_paperSize; }
    void SetPaperSize(int16_t paperSize);

    // Paper width in the present orientation, and the printable area.
    int32_t Width() const;
    float ScaleWidth() const;
    float ScaleHeight() const;
    float ScaleTop() const { return 0.0f; }
    // In the current font; the height is one line, line spacing included.
    float TextWidth(const QString& text) const;
    float TextHeight(const QString& text) const;

    float CurrentX() const { return m_currentX; }
    void SetCurrentX(float x) { m_currentX = x; }
    float CurrentY() const { return m_currentY; }
    void SetCurrentY(float y) { m_currentY = y; }
    int16_t Page() const { return m_page; }

    // Draws the text with its top-left corner at (CurrentX, CurrentY) and
    // ends the line; no text is a blank line.
    void Print(const QString& text = {});
    // A thin line in the fore colour.
    void Line(float x1, float y1, float x2, float y2);
    void NewPage();
    // Ends the job; the next output starts a new one at page 1. Nothing
    // happens when no job is open.
    void EndDoc();
    bool JobOpen() const { return m_jobOpen; }

    // The font the settings describe. The same settings give back the same
    // font object, so that what a device keeps per font (metrics, glyphs) is
    // found again instead of being resolved anew for every text.
    QFont CurrentFont() const;

protected:
    Printer() = default;

    // The whole sheet and the printable area within it, in twips, for the
    // given paper and orientation.
    struct Sheet {
        double paperWidth = 0;
        double paperHeight = 0;
        double printableWidth = 0;
        double printableHeight = 0;
    };
    virtual Sheet SheetFor(int16_t paperSize, int16_t orientation) const = 0;
    virtual double MeasureWidth(const QFont& font, const QString& text) const = 0;
    virtual double MeasureLineHeight(const QFont& font) const = 0;

    virtual void BeginJob() = 0;
    virtual void DrawText(double x, double y, const QString& text, const QFont& font,
                          int32_t bgr) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2, int32_t bgr) = 0;
    virtual void BeginNextPage() = 0;
    virtual void FinishJob() = 0;
    // A device that cannot take a setting at all ("Quality", "Orientation" ...).
    virtual bool RefusesSetting(const QString& /*name*/) const { return false; }

    // Paper for the standard sizes, portrait or landscape.
    static double PaperWidthTwips(int16_t paperSize, int16_t orientation);
    static double PaperHeightTwips(int16_t paperSize, int16_t orientation);

private:
    void EnsureJob();
    void Check(const char* setting) const;
    // Forgets the current font; the next CurrentFont() looks it up again.
    void FontChanged() { m_currentFont = -1; }

    QString m_fontName = QStringLiteral("Arial");
    bool m_fontBold = false;
    bool m_fontUnderline = false;
    float m_fontSize = 12.0f;
    int32_t m_foreColor = 0;
    int16_t m_copies = 1;
    int16_t m_quality = PrinterValue::QualityHigh;
    int16_t m_orientation = PrinterValue::Portrait;
    int16_t m_paperSize = PrinterValue::PaperLetter;
    float m_currentX = 0.0f;
    float m_currentY = 0.0f;
    int16_t m_page = 1;
    bool m_jobOpen = false;
    // The fonts met so far, by the settings that made them, and which of
    // them the settings describe now.
    struct KnownFont {
        QString name;
        float size = 0;
        bool bold = false;
        bool underline = false;
        QFont font;
    };
    mutable std::vector<KnownFont> m_fonts;
    mutable int m_currentFont = -1;
};

// The collection of installed printers and which of them is current.
class PrinterService {
public:
    virtual ~PrinterService() = default;
    virtual int Count() const = 0;
    // i from 0 to Count() - 1.
    virtual QString DeviceName(int i) const = 0;
    // nullptr when there is no printer at all.
    virtual Printer* Current() = 0;
    // Makes member i current; another index throws ErrorNumber(5).
    virtual void SetCurrent(int i) = 0;

    // Reads the installed printers again: printers come and go while the
    // program runs. The current printer stays current while a printer of its
    // name is still installed.
    void Reload();

protected:
    // Replaces the members by the printers installed now, leaving any member
    // current; the collection's order is the system's.
    virtual void ReadInstalled() {}
};

// The system's printers (CUPS through Qt print support), then a PDF printer
// writing one file per job into a folder, so that a machine without printers
// can still print. The system's default printer is current at first, the PDF
// printer when there is none.
class SystemPrinters final : public PrinterService {
public:
    // An empty folder means the user's documents folder, or the home folder
    // when there is none.
    explicit SystemPrinters(const QString& pdfFolder = {});
    ~SystemPrinters() override;

    int Count() const override;
    QString DeviceName(int i) const override;
    Printer* Current() override;
    void SetCurrent(int i) override;

protected:
    void ReadInstalled() override;

private:
    std::vector<std::unique_ptr<Printer>> m_printers;
    int m_current = -1;
};

// The PDF printer alone: its port is the folder, each job becomes the next
// free "Tessarine Tracking Log.pdf", "Tessarine Tracking Log (2).pdf" ...
// there. No folder given means the documents folder when it exists, else the
// home folder, looked at again whenever the port is read and when a job
// starts. With a file given, the first job writes that file. A folder that is
// gone fails the job's start; none is made.
std::unique_ptr<Printer> MakePdfPrinter(const QString& folder, const QString& firstFile = {});
// The path of the file the PDF printer wrote last; empty for another printer.
QString LastPdfFile(const Printer& printer);

// A device URI as a printer's port may show it: without the user name and
// password its authority may hold.
QString UriWithoutUserInfo(const QString& uri);

// A font family's name without the " [foundry]" that the font database adds
// when more than one foundry serves the family.
QString PlainFamilyName(const QString& family);

// The service the program prints through: the installed one, or the system's
// printers, created on first use. Returns the previous installed one.
PrinterService* SetPrinterService(PrinterService* service);
PrinterService& Printers();
// The number of printers the program can print on.
int InstalledPrinterCount();

} // namespace platform
