/*
 * Checks the printed form itself by running PrintGridLog against a recording printer and comparing
 * each text's position, size, page and job, then repeats the page count with real PDF files. The
 * log comes from globals filled by OpenTestLog or OpenFullLog, and the margins from the globals
 * PrintLeftMargin and PrintCenterX, which ResetPrinter and SetPrintMargins work out from the
 * printer. The order is therefore: set up the printer, compute the margins, load the log, print.
 * The expected numbers rest on the recording printer's fixed character widths and line heights.
 */
#include "printtestlog.h"

#include "engine/numformat.h"
#include "platform/errornumber.h"
#include "platform/printer.h"
#include "platform/testing/recordingprinter.h"
#include "printing/printsettings.h"
#include "printing/trackingform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using platform::testing::RecordingPrinter;

// The recording printer on Letter portrait: printable 11520 x 15120 twips;
// 12 points: 144 twips a character, 288 a line; 18 points: 216 and 432; 8
// points: 96 and 192. Six columns of 1920 twips from x 720.
class TrackingFormTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void oneBandPrintsItsBlockUnderTitleAndHeading();
    void titleIsCentredEvenWithoutCallsign_data();
    void titleIsCentredEvenWithoutCallsign();
    void squaresPrintSortedInColumnsAndRows();
    void squaresSortIgnoringCase_data();
    void squaresSortIgnoringCase();
    void allBandsGiveABlockEachInBandOrder();
    void squaresPastTheFootGoToANewPage();
    void blocksMoveToANewPage_data();
    void blocksMoveToANewPage();
    void everyPageEndsWithItsNumber();
    void fullLogsPrintToTheirLastSquare_data();
    void fullLogsPrintToTheirLastSquare();
    void copiesAreSeparateJobsWithOneDate();
    void landscapeLegalMarginsFollowThePaper();
    void printerFaultEndsThePrinting();
    void pdfPrinterWritesOneFilePerCopyWithItsPages();
    void generalDateLeavesMidnightOff();

private:
    // Shared by all tests, which is why init clears it.
    RecordingPrinter printer;
    // Passed in so that the heading is predictable. At 17 characters of 216 twips it is 3672 wide
    // and starts at 11520 - 3672 = 7848.
    const QString date = QStringLiteral("3/5/24 2:07:09 PM");
};

namespace {

QStringList TextsOf(const QList<RecordingPrinter::Text>& texts) {
    QStringList out;
    for (const auto& t : texts)
        out << t.text;
    return out;
}

int PdfPages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 turns each byte into one character, so the binary parts of the file pass through
    // without upsetting the search.
    const QString data = QString::fromLatin1(f.readAll());
    // Counts page objects; the lookahead leaves out the /Pages nodes that group them, which would
    // otherwise be added to the total.
    return static_cast<int>(data.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

} // namespace

void TrackingFormTest::init() {
    printer.clear();
    // Also brings the global margins back to Letter portrait, which the landscape test would
    // otherwise leave changed for the tests after it.
    ResetPrinter(printer);
}

void TrackingFormTest::oneBandPrintsItsBlockUnderTitleAndHeading() {
    OpenTestLog({"20m", "40m", "80m"}, {Square("FN42", {1, 1, 0}), Square("EM10", {0, 2, 0}),
                                        Square("FN31", {0, 1, 1}), Square("AA00", {1, 0, 1})});
    QCOMPARE(PrintLeftMargin, 720);
    QCOMPARE(PrintCenterX, 5760);
    // One copy of band 2, where 0 would mean all bands. AA00 has status 0 there and is left out;
    // the other three count as worked, and EM10 with its 2 also as verified.
    PrintGridLog(printer, 1, 2, date);

    QCOMPARE(printer.jobs(), 1);
    QCOMPARE(printer.pages(1), 1);
    const QString totals = "Total Worked=3     * Total QSL Verified =1";
    QCOMPARE(TextsOf(printer.texts()),
             QStringList({"Tessarine Tracking Log for K1ABC", "Summer Log", date, "40m", "EM10*",
                          "FN31", "FN42", totals, " Page 1"}));

    const auto* title = printer.find("Tessarine Tracking Log for K1ABC");
    QCOMPARE(title->y, 432.0f);
    QCOMPARE(title->fontSize, 18.0f);
    QVERIFY(title->underline);
    const auto* logTitle = printer.find("Summer Log");
    QCOMPARE(logTitle->x, 720.0f);
    // The title at 432 takes one 18-point line to 864 and a blank one follows, so the heading
    // stands at 1296 and the rule one line lower at 1728.
    QCOMPARE(logTitle->y, 1296.0f);
    QVERIFY(!logTitle->underline);
    const auto* when = printer.find(date);
    QCOMPARE(when->y, 1296.0f);
    // The date is set flush right: its start plus its width reaches the edge of the printable
    // area.
    QCOMPARE(when->x + date.size() * 216.0f, 11520.0f);

    // The rule across the page under the heading, then a 12-point blank.
    QCOMPARE(printer.lines().size(), 1);
    const auto& rule = printer.lines().first();
    QCOMPARE(QList<float>({rule.x1, rule.y1, rule.x2, rule.y2}),
             QList<float>({0.0f, 1728.0f, 11520.0f, 1728.0f}));
    const auto* band = printer.find("40m");
    // The rule at 1728 plus the 288 of the blank line. The name then takes 432, which puts the
    // first row of squares at 2448.
    QCOMPARE(band->y, 2016.0f);
    QCOMPARE(band->x, static_cast<float>(5760 - 3 * 216 / 2));
    QVERIFY(band->underline);

    const auto* total = printer.find(totals);
    // One row of squares and a gap of 432 below the first row's 2448, so 3168.
    QCOMPARE(total->y, 2448.0f + 288.0f + 432.0f);
    QCOMPARE(total->fontSize, 18.0f);
    QVERIFY(!total->underline);
    QCOMPARE(printer.finishedJobs(), 1);
}

void TrackingFormTest::titleIsCentredEvenWithoutCallsign_data() {
    QTest::addColumn<QString>("callsign");
    QTest::addColumn<QString>("title");
    QTest::newRow("callsign named") << "K1ABC"
                                    << "Tessarine Tracking Log for K1ABC";
    QTest::newRow("empty callsign ends in a blank") << ""
                                                    << "Tessarine Tracking Log for ";
}

void TrackingFormTest::titleIsCentredEvenWithoutCallsign() {
    QFETCH(QString, callsign);
    QFETCH(QString, title);
    OpenTestLog({"20m"}, {}, "Log", callsign);
    PrintGridLog(printer, 1, 0, date);
    const auto* t = printer.find(title);
    QVERIFY(t != nullptr);
    // The blank at the end counts towards the width: 27 characters give 5760 - 2916 = 2844, and
    // the 32 with the callsign give 2304.
    QCOMPARE(t->x, static_cast<float>(std::nearbyint(5760 - title.size() * 216 / 2.0)));
}

void TrackingFormTest::squaresPrintSortedInColumnsAndRows() {
    // Seven squares: a full row of six and one in the first column below.
    OpenTestLog({"20m"},
                {Square("FN42", {1}), Square("EM10", {1}), Square("FN31", {2}), Square("DM79", {1}),
                 Square("CN87", {1}), Square("FM18", {2}), Square("BL11", {1})});
    PrintGridLog(printer, 1, 1, date);
    const QStringList order = {"BL11", "CN87", "DM79", "EM10", "FM18*", "FN31*", "FN42"};
    // The seventh square, FN42 with index 6, wraps to column 0 of the second row: x 720, y 2448 +
    // 288 = 2736.
    for (int i = 0; i < order.size(); ++i) {
        const auto* t = printer.find(order[i]);
        QVERIFY2(t != nullptr, qPrintable(order[i]));
        QCOMPARE(t->x, static_cast<float>(720 + (i % 6) * 1920));
        QCOMPARE(t->y, static_cast<float>(2448 + (i / 6) * 288));
        QCOMPARE(t->fontSize, 12.0f);
    }
    QVERIFY(printer.find("Total Worked=7     * Total QSL Verified =2") != nullptr);
}

void TrackingFormTest::squaresSortIgnoringCase_data() {
    QTest::addColumn<QStringList>("logged");
    QTest::addColumn<QStringList>("printed");
    // Fn31 and FN31 are equal when case is ignored and keep the order in which they were logged,
    // so the sort has to be stable.
    QTest::newRow("cases interleave") << QStringList{"fn42", "EM10", "Fn31", "FN31"}
                                      << QStringList{"EM10", "Fn31", "FN31", "fn42"};
    QTest::newRow("a shorter text first")
        << QStringList{"FN40", "FN4", "F"} << QStringList{"F", "FN4", "FN40"};
    // Length counts, not just the text up to a NUL. A comparison that stopped at the NUL would
    // call the last two equal and leave them in logged order, with the longer one first.
    QTest::newRow("a NUL after the end of a shorter text")
        << QStringList{"FN40", QString("FN4") + QChar(0), "FN4"}
        << QStringList{"FN4", QString("FN4") + QChar(0), "FN40"};
    // The accented letters come after Z, by character value; an order that follows a language's
    // rules would put them next to A.
    QTest::newRow("beyond ASCII, folded")
        << QStringList{QStringLiteral(u"\u00E4B00"), "ZZ00", QStringLiteral(u"\u00C4A00")}
        << QStringList{"ZZ00", QStringLiteral(u"\u00C4A00"), QStringLiteral(u"\u00E4B00")};
    // The fourth character decides before length does, so fn41zz precedes FN42, which in turn
    // precedes its own extension.
    QTest::newRow("longer than a square")
        << QStringList{"FN42A", "FN42", "fn41zz"} << QStringList{"fn41zz", "FN42", "FN42A"};
}

void TrackingFormTest::squaresSortIgnoringCase() {
    QFETCH(QStringList, logged);
    QFETCH(QStringList, printed);
    std::vector<GridEntry> entries;
    for (const QString& square : logged)
        entries.push_back(Square(square, {1}));
    OpenTestLog({"20m"}, entries);
    PrintGridLog(printer, 1, 1, date);
    // Skips the title, the log's name, the date and the band name. With status 1 no star is added,
    // so the texts compare as logged.
    QCOMPARE(TextsOf(printer.textsOf(1)).mid(4, printed.size()), printed);
}

void TrackingFormTest::allBandsGiveABlockEachInBandOrder() {
    OpenTestLog({"20m", "40m", "80m"}, {Square("FN42", {1, 0, 0}), Square("EM10", {2, 0, 1})});
    PrintGridLog(printer, 1, 0, date);
    const QStringList texts = TextsOf(printer.texts());
    // A band without squares still prints its name and zero totals, and EM10 carries the star on
    // 20m only, since its status is 2 there and 1 on 80m.
    QCOMPARE(texts.mid(3),
             QStringList({"20m", "EM10*", "FN42", "Total Worked=2     * Total QSL Verified =1",
                          "40m", "Total Worked=0     * Total QSL Verified =0", "80m", "EM10",
                          "Total Worked=1     * Total QSL Verified =0", " Page 1"}));
    // A rule opens every block; after the first the blank line is 18 points.
    QCOMPARE(printer.lines().size(), 3);
    QCOMPARE(printer.find("40m")->y, printer.lines().at(1).y1 + 432.0f);
    QCOMPARE(printer.find("20m")->y, printer.lines().at(0).y1 + 288.0f);
}

void TrackingFormTest::squaresPastTheFootGoToANewPage() {
    // 42 rows of six fit above 15120 - 2 * 288; the 253rd square starts page 2.
    OpenTestLog({"20m"}, ManySquares(300, 1));
    // Row 41, counted from 0, starts at 2448 + 41 * 288 = 14256. Row 42 would start at 14544,
    // exactly the limit, and a row must start above it, so 42 * 6 = 252 squares stay on page 1.
    PrintGridLog(printer, 1, 1, date);
    QCOMPARE(printer.pages(1), 2);
    const auto page1 = printer.textsOf(1, 1);
    const auto page2 = printer.textsOf(1, 2);
    // The last text on a page is its number, so the last square is the one before.
    QCOMPARE(page1.at(page1.size() - 2).text, ManySquares(252, 1).back().Square);
    QCOMPARE(page1.at(page1.size() - 2).y, 2448.0f + 41 * 288.0f);

    // Page 2: an 8-point blank, the heading, a rule, an 18-point blank.
    QCOMPARE(TextsOf(page2).mid(0, 3),
             QStringList({"Summer Log", date, ManySquares(253, 1).back().Square}));
    QCOMPARE(page2.at(0).y, 192.0f);
    QCOMPARE(page2.at(1).y, 192.0f);
    QCOMPARE(page2.at(2).x, 720.0f);
    // The blank of 192 and the heading's 432 lead to the rule at 624; another 432 gives 1056,
    // where whatever continues on a new page begins.
    QCOMPARE(page2.at(2).y, 192.0f + 432.0f + 432.0f);
    QCOMPARE(printer.lines().last().y1, 624.0f);
    QCOMPARE(printer.lines().last().page, 2);
    QVERIFY(!TextsOf(page2).contains("Tessarine Tracking Log for K1ABC"));
    // Only squares are set in 12 points, so the size picks them out from headings, totals and page
    // numbers.
    for (const auto& t : printer.texts())
        if (t.fontSize == 12.0f)
            QVERIFY(t.y < 15120.0f - 2 * 288.0f);
}

void TrackingFormTest::blocksMoveToANewPage_data() {
    QTest::addColumn<int>("squares");
    QTest::addColumn<QString>("moved");
    QTest::addColumn<int>("page");
    // Band 2's name starts at 3744 + 288 * rows; it must lie above 15120 - 4 * 432.
    QTest::newRow("band name still fits") << 198 << "40m" << 1;
    QTest::newRow("band name moves, its rule stays") << 204 << "40m" << 2;
    // The totals start at 2880 + 288 * rows; they must lie above 15120 - 2 * 432.
    QTest::newRow("totals still fit") << 234 << "Total Worked=234     * Total QSL Verified =0" << 1;
    QTest::newRow("totals move") << 240 << "Total Worked=240     * Total QSL Verified =0" << 2;
}

void TrackingFormTest::blocksMoveToANewPage() {
    QFETCH(int, squares);
    QFETCH(QString, moved);
    QFETCH(int, page);
    OpenTestLog({"20m", "40m"}, ManySquares(squares, 1));
    PrintGridLog(printer, 1, 0, date);
    const auto* t = printer.find(moved);
    QVERIFY(t != nullptr);
    QCOMPARE(t->page, page);
    if (page == 2) {
        // The same start that squares get after a page break: below the blank, the repeated
        // heading and the gap.
        QCOMPARE(t->y, 1056.0f);
        QCOMPARE(t->fontSize, 18.0f);
    }
    if (moved == "40m" && page == 2) {
        // The block's rule and blank line stay at the foot of page 1.
        QCOMPARE(printer.lines().at(1).page, 1);
        // The rule lies one totals line below the totals, 3312 + 288 * rows, which is 13104 for
        // the 34 rows of 204 squares.
        QCOMPARE(printer.lines().at(1).y1, 3312.0f + 288 * 34);
        QVERIFY(t->underline);
    }
}

void TrackingFormTest::everyPageEndsWithItsNumber() {
    OpenTestLog({"20m", "40m"}, ManySquares(600, 2));
    // Works the second band as well, so that both blocks run over page ends. Band 1 alone would
    // need just three pages for its 600 squares: 252, then 47 rows or 282, then 66.
    for (auto& e : GridEntries)
        e.BandStatus[2] = 1;
    PrintGridLog(printer, 1, 0, date);
    const int pages = printer.pages(1);
    QVERIFY(pages >= 4);
    for (int n = 1; n <= pages; ++n) {
        const auto texts = printer.textsOf(1, n);
        const auto& last = texts.last();
        const QString number = QStringLiteral(" Page %1").arg(n);
        QCOMPARE(last.text, number);
        // The number takes the last 8-point line of the page, at 14928, below the limits that
        // squares and totals keep to.
        QCOMPARE(last.y, 15120.0f - 192.0f);
        QCOMPARE(last.fontSize, 8.0f);
        QVERIFY(!last.underline);
        // The leading blank is part of the width: " Page 1" has 7 characters, 672 twips, and
        // starts at 5424.
        QCOMPARE(last.x, static_cast<float>(std::nearbyint(5760 - number.size() * 96 / 2.0)));
    }
}

void TrackingFormTest::fullLogsPrintToTheirLastSquare_data() {
    QTest::addColumn<int>("repeats");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("bandOneTotals");
    QTest::addColumn<QString>("bandTenTotals");
    // MakeLog works square i on band k unless (i + k) % 3 == 0, verified
    // when it is 2: band 1 opens with AA00, band 10 ends with RR98 verified.
    QTest::newRow("32,400 distinct squares")
        << 0 << 768 << "Total Worked=21600     * Total QSL Verified =10800"
        << "Total Worked=21600     * Total QSL Verified =10800";
    // 32767 is the largest value a signed 16-bit integer holds, so a counter of that width must
    // not step past it.
    QTest::newRow("32,767 entries, the first 367 repeated")
        << 367 << 776 << "Total Worked=21845     * Total QSL Verified =10922"
        << "Total Worked=21845     * Total QSL Verified =10922";
}

void TrackingFormTest::fullLogsPrintToTheirLastSquare() {
    QFETCH(int, repeats);
    QFETCH(int, pages);
    QFETCH(QString, bandOneTotals);
    QFETCH(QString, bandTenTotals);
    // Repeated squares are not merged: each entry prints and counts, so AA00 appears twice in a
    // row when there are repeats.
    OpenFullLog(repeats);
    QCOMPARE(int{GridCount}, 32400 + repeats);
    PrintGridLog(printer, 1, 0, date);

    QCOMPARE(printer.jobs(), 1);
    QCOMPARE(printer.finishedJobs(), 1);
    QCOMPARE(printer.pages(1), pages);
    const QList<RecordingPrinter::Text>& texts = printer.texts();
    QCOMPARE(texts.last().text, QStringLiteral(" Page %1").arg(pages));
    const auto* bandOne = printer.find("B1");
    // find returns a pointer into the same list, so the difference is the index of the band name,
    // and the first square comes right after it.
    const qsizetype first = bandOne - texts.constData() + 1;
    QCOMPARE(texts.at(first).text, QString("AA00"));
    QCOMPARE(texts.at(first + 1).text, repeats > 0 ? QString("AA00") : QString("AA01*"));
    // The log ends with the last square, the totals and the page number. RR98 is square 32398, and
    // (32398 + 10) % 3 = 2, so it is verified; RR99 gives 0 and is not worked on band 10.
    QCOMPARE(texts.at(texts.size() - 3).text, QString("RR98*"));
    QCOMPARE(texts.at(texts.size() - 2).text, bandTenTotals);
    QVERIFY(printer.find(bandOneTotals) != nullptr);
}

void TrackingFormTest::copiesAreSeparateJobsWithOneDate() {
    OpenTestLog({"20m"}, ManySquares(300, 2));
    // Without a date argument the time is taken once for the whole call, so that the copies and
    // their later pages agree even if the clock moves on.
    PrintGridLog(printer, 3, 0);
    QCOMPARE(printer.jobs(), 3);
    QCOMPARE(printer.finishedJobs(), 3);
    const QString firstDate = printer.textsOf(1).at(2).text;
    QVERIFY(!firstDate.isEmpty());
    for (int job = 1; job <= 3; ++job) {
        const auto texts = printer.textsOf(job);
        QCOMPARE(printer.pages(job), 2);
        QCOMPARE(texts.first().text, QString("Tessarine Tracking Log for K1ABC"));
        QCOMPARE(texts.first().page, 1);
        QCOMPARE(texts.at(2).text, firstDate);
        // Page 2 has no title, so the date is its second text and not its third.
        QCOMPARE(printer.textsOf(job, 2).at(1).text, firstDate);
    }
}

void TrackingFormTest::landscapeLegalMarginsFollowThePaper() {
    printer.SetOrientation(platform::PrinterValue::Landscape);
    printer.SetPaperSize(platform::PrinterValue::PaperLegal);
    // The margins are plain globals that do not follow the printer, so they have to be worked out
    // again after each change of paper or orientation.
    SetPrintMargins(printer);
    QCOMPARE(PrintLeftMargin, 1186);
    QCOMPARE(PrintCenterX, (20160 - 720) / 2);
    printer.SetPaperSize(platform::PrinterValue::PaperLetter);
    SetPrintMargins(printer);
    QCOMPARE(PrintLeftMargin, 932);

    // Columns: whole part of 15120 / 1728 = 8, each 1890 twips wide.
    OpenTestLog({"20m"}, ManySquares(9, 1));
    PrintGridLog(printer, 1, 1, date);
    // The eighth square still fits in the row, at 932 + 13230 = 14162; the ninth goes back to the
    // left margin.
    QCOMPARE(printer.find("AA07")->x, static_cast<float>(932 + 7 * 1890));
    QCOMPARE(printer.find("AA08")->x, 932.0f);
}

void TrackingFormTest::printerFaultEndsThePrinting() {
    OpenTestLog({"20m"}, ManySquares(10, 1));
    // The title, the log's name, the date and the band name get through; the first square fails.
    printer.FailOnText(5);
    // The error leaves PrintGridLog, and the second copy is never begun. The dialog's Print is the
    // place where such errors are swallowed.
    QVERIFY_THROWS_EXCEPTION(platform::ErrorNumber, PrintGridLog(printer, 2, 0, date));
    QCOMPARE(printer.jobs(), 1);
    QCOMPARE(printer.texts().size(), 4);
}

void TrackingFormTest::pdfPrinterWritesOneFilePerCopyWithItsPages() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto pdf = platform::MakePdfPrinter(dir.path());
    QCOMPARE(pdf->DeviceName(), QString("PDF File"));
    QCOMPARE(pdf->Port(), QDir::toNativeSeparators(dir.path()));
    QVERIFY(pdf->FontCount() > 0);
    ResetPrinter(*pdf);
    QCOMPARE(PrintLeftMargin, 720);
    QCOMPARE(PrintCenterX, 5760);

    // With real metrics a few hundred squares take more than one page.
    OpenTestLog({"20m", "40m"}, ManySquares(400, 1));
    // Two copies of band 1 become two files. Fonts have their real widths here, so the test
    // compares page counts and not positions.
    PrintGridLog(*pdf, 2, 1, date);
    const QString first = dir.filePath("Tessarine Tracking Log.pdf");
    const QString second = dir.filePath("Tessarine Tracking Log (2).pdf");
    QCOMPARE(platform::LastPdfFile(*pdf), second);
    const int pages = PdfPages(first);
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    QCOMPARE(PdfPages(second), pages);
    QVERIFY(!pdf->JobOpen());
    // Ending a job takes the page counter back to 1, ready for the next one.
    QCOMPARE(pdf->Page(), int16_t{1});
}

void TrackingFormTest::generalDateLeavesMidnightOff() {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QDate day(2024, 3, 5);
    const QString shortDate = us.toString(day, QLocale::ShortFormat);
    const QString afternoon = FormatGeneralDate(QDateTime(day, QTime(14, 7, 9, 450)), us);
    // The date is compared with the locale's own short form, and the time and the PM apart, so
    // that the character between those two may differ with the locale data.
    QVERIFY2(afternoon.startsWith(shortDate + u' ') && afternoon.contains("2:07:09"),
             qPrintable(afternoon));
    QVERIFY2(afternoon.endsWith("PM"), qPrintable(afternoon));
    // Fractions of a second are ignored: 300 ms past midnight still counts as midnight and gives
    // the date alone, while one full second brings the time back as 12:00:01.
    QCOMPARE(FormatGeneralDate(QDateTime(day, QTime(0, 0, 0, 300)), us), shortDate);
    QVERIFY(FormatGeneralDate(QDateTime(day, QTime(0, 0, 1)), us).contains("12:00:01"));
}

QTEST_MAIN(TrackingFormTest)
#include "tst_trackingform.moc"
