/*
 * Lays out the squares of a log on a printer, band by band, in columns. Each copy gets a new
 * layout object, which prints the headings, works out the columns, and then for each chosen band
 * collects and sorts its squares, places them one by one and prints the totals. ColumnIndex and
 * RowTop hold the place of the next square; the start of a band and a page break both reset them.
 * Text is measured in the printer's current font, so a style has to be set before anything is
 * measured or centred with it.
 */
#include "trackingform.h"

#include "printsettings.h"

#include "logdata/logstate.h"
#include "platform/printer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// One square of the band being printed: the index of its entry, and for a
// square of up to four characters its case-folded characters packed in one
// number, whose order is the text order ignoring case.
struct ListedSquare {
    int entry = 0;
    bool packed = false;
    // The first character sits in the highest 16 bits in use and missing ones count as zero, so
    // "FN" sorts before "FN42". Read only while packed is true.
    uint64_t key = 0;
};

ListedSquare ListedSquareOf(int entry) {
    const QString& square = GridEntries[entry].Square;
    ListedSquare item{entry, square.size() <= 4, 0};
    for (const QChar c : square) {
        // A NUL would pack like the end of a shorter text, and a surrogate
        // folds only with its pair: those go to the full comparison.
        if (c.unicode() == 0 || c.isSurrogate())
            item.packed = false;
        item.key = (item.key << 16) | QChar::toCaseFolded(c.unicode());
    }
    if (item.packed)
        item.key <<= 16 * (4 - square.size());
    return item;
}

bool SortsBefore(const ListedSquare& a, const ListedSquare& b) {
    if (a.packed && b.packed)
        return a.key < b.key;
    return GridEntries[a.entry].Square.compare(GridEntries[b.entry].Square, Qt::CaseInsensitive) <
           0;
}

class TrackingFormLayout {
public:
    TrackingFormLayout(platform::Printer& printer, QString printDate)
        : p(printer), PrintDate(std::move(printDate)) {}

    void PrintCopy(int16_t bandIndex);

private:
    float Bottom() const { return p.ScaleTop() + p.ScaleHeight(); }
    void Centre(const QString& text) {
        p.SetCurrentX(CenterPrintX(p, text));
        p.Print(text);
    }
    void Rule() { p.Line(0.0f, p.CurrentY(), p.ScaleWidth(), p.CurrentY()); }

    void ComputeColumns();
    void ListBandGrids(int16_t band);
    void NextGridPosition();
    void StartNewPage();
    void PrintLogHeading();
    void PrintPageNumber();
    void PrintBandBlock(int16_t band);

    platform::Printer& p;
    const QString PrintDate;
    int16_t Columns = 1;
    int32_t ColumnWidth = 0;
    int16_t ColumnIndex = 0;
    int32_t RowTop = 0;
    int16_t VerifiedCount = 0;
    // The hidden sorted list: ascending, ignoring case.
    std::vector<ListedSquare> ComboInvisible;
};

void TrackingFormLayout::PrintCopy(int16_t bandIndex) {
    SetPrintStyle(p, 1);
    p.Print();
    SetPrintStyle(p, 3);
    Centre(PrintText(19));
    p.Print();
    PrintLogHeading();
    // The squares are printed at 12 points, so this style must be set before ComputeColumns
    // measures the sample text.
    SetPrintStyle(p, 2);
    ComputeColumns();

    // An index outside 0..BandCount prints no band, but the headings, the page number and the end
    // of the job still follow.
    if (bandIndex == 0) {
        for (int j = 1; j <= BandCount; ++j)
            PrintBandBlock(static_cast<int16_t>(j));
    } else if (bandIndex >= 1 && bandIndex <= BandCount) {
        PrintBandBlock(bandIndex);
    }

    PrintPageNumber();
    p.EndDoc();
}

// A band without squares still prints its name and a line of zero totals.
void TrackingFormLayout::PrintBandBlock(int16_t band) {
    ColumnIndex = 0;
    ListBandGrids(band);
    VerifiedCount = 0;

    Rule();
    p.Print();
    SetPrintStyle(p, 1);
    SetPrintStyle(p, 3);
    const QString& name = BandNames[static_cast<std::size_t>(band)];
    // The name needs more than four of its own text heights above the bottom edge, so that squares
    // can follow it on the same page.
    if (p.CurrentY() >= Bottom() - 4.0f * p.TextHeight(name)) {
        StartNewPage();
        // The page number and the heading on the new page leave plain 18 points, so the underline
        // must be set again.
        SetPrintStyle(p, 1);
        SetPrintStyle(p, 3);
    }
    Centre(name);

    RowTop = static_cast<int32_t>(std::nearbyint(p.CurrentY()));
    SetPrintStyle(p, 2);
    for (const ListedSquare& item : ComboInvisible) {
        NextGridPosition();
        QString text = GridEntries[item.entry].Square;
        if (GridEntries[item.entry].BandStatus[static_cast<std::size_t>(band)] ==
            BandStatusValue::Verified) {
            text += u'*';
            ++VerifiedCount;
        }
        // NextGridPosition sets the height tested here, so it has to run first. If the row is too
        // low, the position is taken again after the page break and the same square goes into the
        // first column of the new page.
        if (p.CurrentY() >= Bottom() - 2.0f * p.TextHeight(text)) {
            StartNewPage();
            // The new heading was printed at 18 points; without this the square and the following
            // row heights would use that size.
            SetPrintStyle(p, 2);
            NextGridPosition();
        }
        p.Print(text);
    }

    SetPrintStyle(p, 1);
    p.Print();
    const QString totals = QStringLiteral("Total Worked=%1     * Total QSL Verified =%2")
                               .arg(ComboInvisible.size())
                               .arg(VerifiedCount);
    if (p.CurrentY() >= Bottom() - 2.0f * p.TextHeight(totals)) {
        StartNewPage();
        SetPrintStyle(p, 1);
    }
    Centre(totals);
}

void TrackingFormLayout::ComputeColumns() {
    // A column is two sample texts wide. For a page 11000 wide and a text of 900, across is 11000
    // / 1800 = 6.1, which gives 6 columns of 1833 each.
    const float across = p.ScaleWidth() / (2.0f * p.TextWidth(QStringLiteral("MMMMM*")));
    // A page too narrow for two square widths still gets one column.
    Columns = std::max<int16_t>(1, static_cast<int16_t>(std::trunc(across)));
    ColumnWidth = static_cast<int32_t>(std::nearbyint(p.ScaleWidth() / Columns));
}

void TrackingFormLayout::ListBandGrids(int16_t band) {
    ComboInvisible.clear();
    // Entries count from 1. Status 0 leaves a square out of this band's list, and every other
    // status puts it in.
    for (int i = 1; i <= GridCount; ++i)
        if (GridEntries[i].BandStatus[static_cast<std::size_t>(band)] != 0)
            ComboInvisible.push_back(ListedSquareOf(i));
    // Squares that differ only in case compare as equal; the stable sort keeps them in the order
    // of their entries.
    std::stable_sort(ComboInvisible.begin(), ComboInvisible.end(), SortsBefore);
}

// Moves the printer to the next free cell. The row changes on the call after the last column, not
// on the last column itself, so a full last row is not followed by an empty one. With 6 columns,
// the seventh call starts again at the left, one text height lower.
void TrackingFormLayout::NextGridPosition() {
    if (ColumnIndex == Columns) {
        ColumnIndex = 0;
        RowTop =
            static_cast<int32_t>(std::nearbyint(RowTop + p.TextHeight(QStringLiteral("MMMM*"))));
    }
    p.SetCurrentX(static_cast<float>(PrintLeftMargin + ColumnIndex * ColumnWidth));
    p.SetCurrentY(static_cast<float>(RowTop));
    ++ColumnIndex;
}

// The number of the old page must be printed before NewPage. Afterwards the style is 18 points
// plain and RowTop lies below the rule, so a caller sets its own style again before it prints.
void TrackingFormLayout::StartNewPage() {
    PrintPageNumber();
    p.NewPage();
    p.Print();
    ColumnIndex = 0;
    PrintLogHeading();
    Rule();
    p.Print();
    RowTop = static_cast<int32_t>(std::nearbyint(p.CurrentY()));
}

void TrackingFormLayout::PrintLogHeading() {
    SetPrintStyle(p, 1);
    const float top = p.CurrentY();
    p.SetCurrentX(static_cast<float>(PrintLeftMargin));
    p.Print(PrintText(21));
    // The date ends flush with the right edge, on the title's line.
    p.SetCurrentY(top);
    p.SetCurrentX(p.ScaleWidth() - p.TextWidth(PrintDate));
    p.Print(PrintDate);
}

// Leaves the printer at 8 points, without underline and at the foot of the page, so it comes last
// on a page.
void TrackingFormLayout::PrintPageNumber() {
    p.SetFontUnderline(false);
    p.SetFontSize(8.0f);
    const QString text = QStringLiteral(" Page %1").arg(p.Page());
    p.SetCurrentX(CenterPrintX(p, text));
    p.SetCurrentY(p.ScaleTop() + p.ScaleHeight() - p.TextHeight(text));
    p.Print(text);
}

} // namespace

// The time is read once here, so all copies carry the same date text even when printing takes
// long.
void PrintGridLog(platform::Printer& printer, int16_t copies, int16_t bandIndex) {
    PrintGridLog(printer, copies, bandIndex, PrintText(20));
}

void PrintGridLog(platform::Printer& printer, int16_t copies, int16_t bandIndex,
                  const QString& printDate) {
    // Zero or fewer copies print nothing. A new layout for each copy starts with fresh columns and
    // counts.
    for (int copy = 1; copy <= copies; ++copy) {
        TrackingFormLayout layout(printer, printDate);
        layout.PrintCopy(bandIndex);
    }
}
