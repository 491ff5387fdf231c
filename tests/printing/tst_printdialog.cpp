#include "printtestlog.h"

#include "formservices/frmimage.h"
#include "platform/picturebutton.h"
#include "platform/printer.h"
#include "platform/testing/pdfprinteronly.h"
#include "platform/testing/recordingprinter.h"
#include "platform/testing/scripteddialogs.h"
#include "platform/testing/tempsettings.h"
#include "printing/frmprintlog.h"
#include "printing/printsettings.h"
#include "printing/progresspanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using platform::testing::PdfPrinterOnly;
using platform::testing::RecordingPrinter;
using platform::testing::RecordingPrinters;

class PrintDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void searchFillsTheControlsAndResetsThePrinter();
    void fillShowsTheShareOfItemsListed();
    void storedFontIsSelectedOrTheFirstOfTheList_data();
    void storedFontIsSelectedOrTheFirstOfTheList();
    void unlistableItemsAreSkipped();
    void choosingAnotherPrinterShowsItsPortAndKeepsTheFonts();
    void longPortIsCutInsideItsFrame();
    void eachOpeningReadsThePrintersAgain();
    void copiesStopAtOneAndTen();
    void printAppliesTheChoicesAndStoresTheFont();
    void printingTwicePrintsTwiceAndStoresEachTime();
    void refusedSettingsAndPrinterFaultsSayNothing();
    void printShowsWhereItGoes();
    void printThatCannotStartSaysSo();
    void cancelDuringTheSearchUnloadsWithoutStoring();
    void cancelPictureButtonUnloads();
    void withNoPrinterPrintDoesNothing();
    void windowSizesIncludeTheFrame_data();
    void windowSizesIncludeTheFrame();
    void thickFrameLeavesTheControlsInside_data();
    void thickFrameLeavesTheControlsInside();
    void pagePicturesLeaveTheOptionTextsWhole_data();
    void pagePicturesLeaveTheOptionTextsWhole();
    void fontListNamesEachFamilyOnce();

private:
    std::unique_ptr<frmPrintLog> OpenDialog();

    // One picture store serves the dialogs of all tests; each dialog is built from it.
    frmImage m_store;
    platform::testing::ScriptedDialogs m_dialogs;
    std::unique_ptr<platform::testing::TempSettings> m_settings;
    std::unique_ptr<RecordingPrinters> m_printers;
};

namespace {

QStringList Items(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Valid only while RecordingPrinters is installed and holds a printer: the cast is unchecked, and
// Current() is null when the list is empty.
RecordingPrinter& Current() {
    return static_cast<RecordingPrinter&>(*platform::Printers().Current());
}

// The dialog's own controls that show inside its window.
QList<QWidget*> ShownInside(const QDialog& dialog) {
    QList<QWidget*> out;
    // isVisibleTo asks whether the child would show if the dialog did, so this also works on a
    // dialog that is never shown. The geometry test drops controls that lie wholly outside the
    // current window size, such as below the lower edge while the window is still short. Controls
    // nested in a frame are not listed, only the frame.
    for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(&dialog) && child->geometry().intersects(dialog.rect()))
            out << child;
    return out;
}

} // namespace

void PrintDialogTest::init() {
    m_settings = std::make_unique<platform::testing::TempSettings>();
    m_printers = std::make_unique<RecordingPrinters>();
    m_dialogs.clear();
    // Each number is a square's status on the band at that place: 0 is not worked, 1 worked, 2
    // verified, which prints with a star. On 40m that gives FN42 and EM10*, and FN31 is left out.
    OpenTestLog({"20m", "40m", "80m"},
                {Square("FN42", {1, 1, 0}), Square("EM10", {0, 2, 0}), Square("FN31", {1, 0, 2})});
}

void PrintDialogTest::cleanup() {
    // Holds for every test here: no message may have come up, even after printer faults.
    QCOMPARE(m_dialogs.shown().size(), 0);
    // The dialog sets a busy cursor while it searches, so each way out of the search, cancelling
    // included, has to restore it.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    m_printers.reset();
    m_settings.reset();
}

std::unique_ptr<frmPrintLog> PrintDialogTest::OpenDialog() {
    auto dialog = std::make_unique<frmPrintLog>(m_store);
    // Runs the search directly, without showing the dialog or turning the event loop, so the lists
    // are filled when this returns.
    dialog->Activate();
    return dialog;
}

void PrintDialogTest::searchFillsTheControlsAndResetsThePrinter() {
    m_printers->Add("Office Laser", "lpd://office", {"Times", "arial", "Courier"});
    m_printers->Add("Shack Inkjet", "usb://shack", {"Helvetica"});
    m_printers->SetCurrent(1);
    // Values unlike the defaults, so that the checks after the search prove the printer was really
    // reset.
    Current().SetFontSize(30.0f);
    Current().SetOrientation(platform::PrinterValue::Landscape);

    frmPrintLog dialog(m_store);
    QCOMPARE(dialog.windowTitle(), QString("Print Tracking Log-Summer Log"));
    QCOMPARE(dialog.FormHeightTwips(), 2300);
    // Sizes are in twips at 15 to the pixel with the remainder dropped: 5085 / 15 = 339 and 2300 /
    // 15 = 153.
    QCOMPARE(dialog.size(), QSize(5085 / 15, 2300 / 15));
    QCOMPARE(dialog.LabelWhere()->text(), QString("Where:"));
    QCOMPARE(dialog.SSPanelLooking()->geometry(), dialog.SSFrame1()->geometry());
    QCOMPARE(dialog.ImagePrint()->PictureName(), QString("ImagePrintUp"));
    QCOMPARE(dialog.ImageCancel()->PictureName(), QString("ImageCancelUp"));
    // The busy cursor is already on after construction; it lasts until the search in Activate is
    // over.
    QVERIFY(QApplication::overrideCursor() != nullptr);

    dialog.Activate();
    QCOMPARE(dialog.FormHeightTwips(), 3975);
    QVERIFY(dialog.SSPanelLooking()->isHidden());
    QCOMPARE(dialog.LabelLoading()->text(), QString("Searching For Fonts"));
    QCOMPARE(Items(dialog.ComboPrinters()), QStringList({"Office Laser", "Shack Inkjet"}));
    // The printer that was current beforehand is selected, not the first in the list, and filling
    // the combo box must not change which one is current.
    QCOMPARE(dialog.ComboPrinters()->currentText(), QString("Shack Inkjet"));
    QCOMPARE(m_printers->CurrentIndex(), 1);
    QCOMPARE(dialog.LabelWhere()->text(), QString("Where: usb://shack"));
    QCOMPARE(Items(dialog.ComboFonts()), QStringList({"Helvetica"}));
    QVERIFY(dialog.SSOptionOrientation(0)->isChecked());
    QVERIFY(dialog.SSOptionPaper(0)->isChecked());
    QCOMPARE(dialog.LabelCopies()->text(), QString("1"));
    QCOMPARE(dialog.Copies(), int16_t{1});
    QCOMPARE(Items(dialog.ComboBands()), QStringList({"All Bands", "20m", "40m", "80m"}));
    QCOMPARE(dialog.ComboBands()->currentIndex(), 0);

    // The reset sets Arial even though this printer lists only Helvetica, so the printer's font
    // and the combo box differ until Print applies the choice.
    QCOMPARE(Current().FontName(), QString("Arial"));
    QCOMPARE(Current().FontSize(), 12.0f);
    QCOMPARE(Current().Orientation(), platform::PrinterValue::Portrait);
    QCOMPARE(Current().PaperSize(), platform::PrinterValue::PaperLetter);
    QCOMPARE(Current().Quality(), platform::PrinterValue::QualityHigh);
    QCOMPARE(PrintLeftMargin, 720);
    QCOMPARE(PrintCenterX, 5760);
    QVERIFY(!dialog.CancelSearch());
}

void PrintDialogTest::fillShowsTheShareOfItemsListed() {
    m_printers->Add("Only", "LPT1:", {"D", "C", "B", "A"});
    frmPrintLog dialog(m_store);
    QList<int> fills;
    // The two zeros in a row below are the reset and the first font's 0 of 4, so the signal has to
    // come with every assignment, even of an unchanged value. Fonts two to four then give 25, 50
    // and 75.
    connect(dialog.SSPanelLooking(), &ProgressPanel::FloodPercentChanged, this,
            [&](int p) { fills << p; });
    dialog.Activate();
    // The printer's fill after its only item, a reset, then each font's
    // share before it is listed.
    QCOMPARE(fills, QList<int>({100, 0, 0, 25, 50, 75}));
    QCOMPARE(Items(dialog.ComboFonts()), QStringList({"A", "B", "C", "D"}));
}

void PrintDialogTest::storedFontIsSelectedOrTheFirstOfTheList_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("selected");
    // A null string stands for a key that was never written; the empty string in the last row is a
    // key written with no text. The first falls back to Arial, the second to the head of the
    // sorted list, Algerian.
    QTest::newRow("absent key gives Arial") << QString() << "Arial";
    QTest::newRow("stored font in the list") << "Courier"
                                             << "Courier";
    QTest::newRow("stored font the printer lacks") << "Wingdings"
                                                   << "Algerian";
    // The bracketed part is ignored in the search, and Print then stores the plain family name in
    // its place.
    QTest::newRow("stored name with a foundry finds its family") << "Courier [urw]"
                                                                 << "Courier";
    QTest::newRow("empty stored name") << ""
                                       << "Algerian";
}

void PrintDialogTest::storedFontIsSelectedOrTheFirstOfTheList() {
    QFETCH(QString, stored);
    QFETCH(QString, selected);
    m_printers->Add("P", "LPT1:", {"Times", "Courier", "Arial", "Algerian"});
    if (!stored.isNull())
        platform::SaveSetting("Prefs", "Font", stored);
    auto dialog = OpenDialog();
    QCOMPARE(dialog->ComboFonts()->currentText(), selected);
    // Nothing is repaired on reading.
    QCOMPARE(m_settings->get("Prefs", "Font"), stored.isNull() ? QString("<absent>") : stored);
    dialog->Print();
    QCOMPARE(m_settings->get("Prefs", "Font"), selected);
}

void PrintDialogTest::unlistableItemsAreSkipped() {
    m_printers->Add("First", "one:");
    m_printers->Add("Broken", "two:");
    m_printers->Add("Third", "three:", {"B", "X", "A"});
    m_printers->FailName(1);
    // Printer 2 ends up in row 1 of the combo box because printer 1 is skipped. The selection must
    // therefore go by the printer's own index; using the row number would pick the wrong one.
    m_printers->SetCurrent(2);
    m_printers->At(2).FailFont(1);
    auto dialog = OpenDialog();
    QCOMPARE(Items(dialog->ComboPrinters()), QStringList({"First", "Third"}));
    QCOMPARE(dialog->ComboPrinters()->currentText(), QString("Third"));
    QCOMPARE(Items(dialog->ComboFonts()), QStringList({"A", "B"}));

    // A port that cannot be shown selects the first printer instead.
    m_printers->At(0).FailPort();
    // The first printer's port fails as well, so the fallback has to succeed without showing a
    // port.
    m_printers->At(2).FailPort();
    auto second = OpenDialog();
    QCOMPARE(second->ComboPrinters()->currentText(), QString("First"));
    QCOMPARE(m_printers->CurrentIndex(), 0);
}

void PrintDialogTest::choosingAnotherPrinterShowsItsPortAndKeepsTheFonts() {
    m_printers->Add("Office Laser", "lpd://office", {"Times"});
    m_printers->Add("Shack Inkjet", "usb://shack", {"Helvetica", "Courier"});
    auto dialog = OpenDialog();
    QCOMPARE(dialog->LabelWhere()->text(), QString("Where: lpd://office"));
    // A mark on the printer that is not yet current: a reset on selection would put it back to 12.
    m_printers->At(1).SetFontSize(30.0f);
    dialog->ComboPrinters()->setCurrentIndex(1);
    QCOMPARE(m_printers->CurrentIndex(), 1);
    QCOMPARE(dialog->LabelWhere()->text(), QString("Where: usb://shack"));
    QCOMPARE(Items(dialog->ComboFonts()), QStringList({"Times"}));
    // The newly chosen printer is not reset; only Print sets it up.
    QCOMPARE(m_printers->At(1).FontSize(), 30.0f);
    dialog->Print();
    QCOMPARE(m_printers->At(1).jobs(), 1);
    QCOMPARE(m_printers->At(0).jobs(), 0);
    // The font list still comes from the first printer, so Print asks the second for Times, which
    // is not among its own fonts.
    QCOMPARE(m_printers->At(1).FontName(), QString("Times"));
}

void PrintDialogTest::longPortIsCutInsideItsFrame() {
    const QString uri = "dnssd://Brother%20HL-L2350DW%20series%20%5B3c2af4a1b2c3%5D._ipp._tcp"
                        ".local/?uuid=e3248000-80ce-11db-8000-3c2af4a1b2c3";
    m_printers->Add("Brother", uri);
    m_printers->Add("Shack Inkjet", "usb://shack");
    auto dialog = OpenDialog();
    const QLabel* where = dialog->LabelWhere();
    const QString text = where->text();
    QVERIFY2(text.startsWith("Where: dnssd://Brother") && text.contains(QChar(0x2026)) &&
                 text.endsWith("3c2af4a1b2c3"),
             qPrintable(text));
    QVERIFY2(where->geometry().right() < dialog->SSFrame1()->contentsRect().right(),
             qPrintable(QString("ends at %1").arg(where->geometry().right())));
    // A short port, chosen afterwards, shows whole again.
    dialog->ComboPrinters()->setCurrentIndex(1);
    QCOMPARE(where->text(), QString("Where: usb://shack"));
}

void PrintDialogTest::eachOpeningReadsThePrintersAgain() {
    m_printers->Add("Office Laser", "lpd://office");
    m_printers->Add("Shack Inkjet", "usb://shack");
    m_printers->Add("Radio Room", "socket://radio:9100");
    m_printers->SetCurrent(2);
    QCOMPARE(Items(OpenDialog()->ComboPrinters()),
             QStringList({"Office Laser", "Shack Inkjet", "Radio Room"}));

    // Installed and removed while the program runs.
    m_printers->Install("Club Station", "ipp://club/printers/q");
    m_printers->Uninstall("Office Laser");
    auto dialog = OpenDialog();
    QCOMPARE(Items(dialog->ComboPrinters()),
             QStringList({"Shack Inkjet", "Radio Room", "Club Station"}));
    QCOMPARE(dialog->ComboPrinters()->currentText(), QString("Radio Room"));
    QCOMPARE(m_printers->CurrentIndex(), 1);
    QCOMPARE(dialog->LabelWhere()->text(), QString("Where: socket://radio:9100"));

    // The current printer gone: the first one listed.
    m_printers->Uninstall("Radio Room");
    dialog = OpenDialog();
    QCOMPARE(Items(dialog->ComboPrinters()), QStringList({"Shack Inkjet", "Club Station"}));
    QCOMPARE(dialog->ComboPrinters()->currentText(), QString("Shack Inkjet"));
    QCOMPARE(dialog->LabelWhere()->text(), QString("Where: usb://shack"));
    QCOMPARE(m_printers->reads(), 3);
}

void PrintDialogTest::copiesStopAtOneAndTen() {
    m_printers->Add("P", "LPT1:");
    auto dialog = OpenDialog();
    QScrollBar* bar = dialog->VScrollCopies();
    // The bar runs backwards: its value is the number of copies negated, so the up arrow lowers
    // the value and adds a copy. Twelve steps from 1 would give 13, but the range ends at 10.
    for (int i = 0; i < 12; ++i)
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub); // the up arrow
    QCOMPARE(dialog->Copies(), int16_t{10});
    QCOMPARE(dialog->LabelCopies()->text(), QString("10"));
    QCOMPARE(bar->value(), bar->minimum());
    // A page step is also one copy, so 10 becomes 9 and not 1.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd); // the track below the thumb
    QCOMPARE(dialog->LabelCopies()->text(), QString("9"));
    for (int i = 0; i < 12; ++i)
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(dialog->Copies(), int16_t{1});
    QCOMPARE(dialog->LabelCopies()->text(), QString("1"));
}

void PrintDialogTest::printAppliesTheChoicesAndStoresTheFont() {
    m_printers->Add("P", "LPT1:", {"Times", "Courier"});
    auto dialog = OpenDialog();
    dialog->SSOptionOrientation(1)->setChecked(true);
    dialog->SSOptionPaper(1)->setChecked(true);
    // The list is sorted, so index 1 is Times although it was added first.
    dialog->ComboFonts()->setCurrentIndex(1);
    // Index 0 is "All Bands", so the index equals the band number and 2 means 40m.
    dialog->ComboBands()->setCurrentIndex(2);
    // Minus two stands for two copies.
    dialog->VScrollCopies()->setValue(-2);
    // Copies are made as separate jobs, so Print has to set the printer's own count back to 1;
    // with 4 left in place, two jobs would come out as eight copies.
    Current().SetCopies(4);

    dialog->Print();
    RecordingPrinter& p = Current();
    QCOMPARE(p.Copies(), int16_t{1});
    QCOMPARE(p.Orientation(), platform::PrinterValue::Landscape);
    QCOMPARE(p.PaperSize(), platform::PrinterValue::PaperLegal);
    QCOMPARE(p.FontName(), QString("Times"));
    QCOMPARE(PrintLeftMargin, 1186);
    // Legal paper on its side is 14 inches, 20160 twips, wide. Less 720 that cannot be printed on,
    // that leaves 19440, with its centre at 9720.
    QCOMPARE(PrintCenterX, (20160 - 720) / 2);
    QCOMPARE(m_settings->get("Prefs", "Font"), QString("Times"));

    // Two copies of band 2 only.
    QCOMPARE(p.jobs(), 2);
    for (int job = 1; job <= 2; ++job) {
        QStringList texts;
        for (const auto& t : p.textsOf(job))
            texts << t.text;
        QVERIFY(texts.contains("40m"));
        QVERIFY(!texts.contains("20m") && !texts.contains("80m"));
        QVERIFY(texts.contains("EM10*"));
        QCOMPARE(p.textsOf(job).first().fontName, QString("Times"));
    }
}

void PrintDialogTest::printingTwicePrintsTwiceAndStoresEachTime() {
    m_printers->Add("P", "LPT1:", {"Arial", "Times"});
    auto dialog = OpenDialog();
    dialog->Print();
    // Overwrites what the first Print stored, so finding Times afterwards proves the second one
    // wrote again.
    platform::SaveSetting("Prefs", "Font", "Other");
    dialog->ComboFonts()->setCurrentIndex(1);
    dialog->Print();
    QCOMPARE(Current().jobs(), 2);
    QCOMPARE(m_settings->get("Prefs", "Font"), QString("Times"));
    QCOMPARE(Current().textsOf(2).first().fontName, QString("Times"));
}

void PrintDialogTest::refusedSettingsAndPrinterFaultsSayNothing() {
    RecordingPrinter& p = m_printers->Add("P", "LPT1:", {"Arial"});
    // The printer turns these settings down; opening and printing go on, and the orientation stays
    // Portrait although Landscape is chosen below.
    p.Refuse("Orientation");
    p.Refuse("Quality");
    auto dialog = OpenDialog();
    dialog->SSOptionOrientation(1)->setChecked(true);
    // Strikes at the third text of the first job, the date in the heading. Print swallows the
    // error, and the fault does not recur in the second job.
    p.FailOnText(3);
    dialog->Print();
    QCOMPARE(p.Orientation(), platform::PrinterValue::Portrait);
    // The job cut short is ended; the next Print starts a whole new one.
    QCOMPARE(p.jobs(), 1);
    QCOMPARE(p.finishedJobs(), 1);
    QVERIFY(!p.JobOpen());
    dialog->Print();
    QCOMPARE(p.jobs(), 2);
    QCOMPARE(p.textsOf(2).first().text, QString("Tessarine Tracking Log for K1ABC"));
    QVERIFY(p.find(" Page 1", 2) != nullptr);
}

void PrintDialogTest::printShowsWhereItGoes() {
    RecordingPrinter& p = m_printers->Add("P", "LPT1:", {"Arial"});
    auto dialog = OpenDialog();
    p.SetPort("LPT2:");
    dialog->Print();
    QCOMPARE(dialog->LabelWhere()->text(), QString("Where: LPT2:"));
    QCOMPARE(p.jobs(), 1);
}

void PrintDialogTest::printThatCannotStartSaysSo() {
    // A printer that takes no job (a queue removed meanwhile) ...
    RecordingPrinter& p = m_printers->Add("Gone", "ipp://host/printers/gone", {"Arial"});
    auto dialog = OpenDialog();
    p.FailBegin();
    dialog->Print();
    QCOMPARE(p.jobs(), 0);
    QCOMPARE(m_dialogs.shown().size(), 1);
    QCOMPARE(m_dialogs.shown().at(0).text,
             QString("Unable to print on Gone\r\nWhere: ipp://host/printers/gone"));
    QCOMPARE(m_dialogs.shown().at(0).title, QString("Print Tracking Log"));
    QCOMPARE(m_dialogs.shown().at(0).style,
             platform::MsgStyle::OkOnly + platform::MsgStyle::Exclamation);
    m_dialogs.clear();
    dialog->Print();
    QCOMPARE(p.jobs(), 1);
    QCOMPARE(m_dialogs.shown().size(), 0);

    // ... and a PDF folder that went after it was chosen.
    QTemporaryDir home;
    const QString folder = QDir(home.path()).filePath("Documents");
    QVERIFY(QDir(home.path()).mkdir("Documents"));
    PdfPrinterOnly pdf(folder);
    dialog = OpenDialog();
    QVERIFY(QDir(home.path()).rmdir("Documents"));
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    dialog->Print();
    QCOMPARE(m_dialogs.shown().size(), 1);
    QCOMPARE(m_dialogs.shown().at(0).text,
             "Unable to print on PDF File\r\nWhere: " + QDir::toNativeSeparators(folder));
    QVERIFY(QDir(home.path()).isEmpty());
    m_dialogs.clear();
}

void PrintDialogTest::cancelDuringTheSearchUnloadsWithoutStoring() {
    m_printers->Add("First", "one:", {"A", "B"});
    m_printers->Add("Second", "two:");
    frmPrintLog dialog(m_store);
    dialog.show();
    // The press is handled while the search lets events through after the
    // first printer; the queued search of the first show then does nothing.
    QTimer::singleShot(0, dialog.SSCommandExit(), &QPushButton::click);
    // The timer's click is already waiting, so it is handled in the middle of this call, after
    // "First" is listed and before "Second". Activate must then stop without touching the fonts or
    // bands.
    dialog.Activate();
    QVERIFY(dialog.CancelSearch());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(Items(dialog.ComboPrinters()), QStringList({"First"}));
    QCOMPARE(dialog.ComboFonts()->count(), 0);
    QCOMPARE(dialog.ComboBands()->count(), 0);
    QCOMPARE(m_settings->get("Prefs", "Font"), QString("<absent>"));
    QCOMPARE(Current().jobs(), 0);
    // Runs the search queued by show() while the dialog still exists. It must see the cancelled
    // state and leave the lists and the cursor alone.
    QCoreApplication::processEvents();
}

void PrintDialogTest::cancelPictureButtonUnloads() {
    m_printers->Add("P", "LPT1:", {"Arial"});
    frmPrintLog dialog(m_store);
    dialog.show();
    // Showing the dialog only queues the search; this turns the event loop until the window has
    // grown to its full height, which marks the end of the search.
    QTRY_COMPARE(dialog.FormHeightTwips(), 3975);
    // The press only swaps the picture; the release is what closes the dialog.
    QTest::mousePress(dialog.ImageCancel(), Qt::LeftButton);
    QCOMPARE(dialog.ImageCancel()->PictureName(), QString("ImageCancelDwn"));
    QTest::mouseRelease(dialog.ImageCancel(), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(m_settings->get("Prefs", "Font"), QString("<absent>"));
    QCOMPARE(Current().jobs(), 0);
}

void PrintDialogTest::withNoPrinterPrintDoesNothing() {
    // Confirms that the recording set has replaced the machine's real printers, so the result does
    // not depend on where the test runs.
    QCOMPARE(platform::InstalledPrinterCount(), 0);
    auto dialog = OpenDialog();
    QCOMPARE(dialog->ComboPrinters()->count(), 0);
    QCOMPARE(dialog->ComboFonts()->count(), 0);
    // Has to return before it stores a font or uses the current printer, which is null here.
    dialog->Print();
    QCOMPARE(m_settings->get("Prefs", "Font"), QString("<absent>"));
    QVERIFY(platform::Printers().Current() == nullptr);
}

void PrintDialogTest::windowSizesIncludeTheFrame_data() {
    QTest::addColumn<QMargins>("frame");
    QTest::newRow("no frame") << QMargins();
    QTest::newRow("classic dialog frame") << QMargins(3, 22, 3, 3);
    QTest::newRow("thin title bar") << QMargins(1, 20, 1, 1);
}

void PrintDialogTest::windowSizesIncludeTheFrame() {
    // 5085 x 2300 and 5085 x 3975 twips are the window's outer sizes: the
    // frame takes its share, and the frame is what is centred.
    QFETCH(QMargins, frame);
    m_printers->Add("P", "LPT1:", {"Arial"});
    frmPrintLog dialog(m_store);
    // The dialog is never shown, so no window system gives it a frame; the margins are handed in
    // instead, and size and position must follow at once.
    dialog.SetFrameMargins(frame);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const auto check = [&](int heightTwips) {
        const QSize outer(5085 / 15, heightTwips / 15);
        // With the classic frame the outer 339 x 153 leaves 339 - 6 = 333 by 153 - 25 = 128
        // inside.
        QCOMPARE(dialog.size(), outer.shrunkBy(frame));
        QCOMPARE(dialog.pos(), QPoint((screen.width() - outer.width()) / 2,
                                      (screen.height() - outer.height()) / 2));
    };
    check(2300);
    // While searching, what shows inside is the search panel alone.
    for (const QWidget* shown : ShownInside(dialog))
        QVERIFY2(dialog.SSPanelLooking()->geometry().contains(shown->geometry()),
                 qPrintable(shown->objectName()));

    dialog.Activate();
    check(3975);
    QStringList ready;
    for (const QWidget* shown : ShownInside(dialog))
        ready << shown->objectName();
    // The order of the children is that of their creation, so the names are sorted to compare as a
    // set.
    ready.sort();
    QCOMPARE(ready,
             QStringList({"ComboBands", "CopyLabel", "ImageCancel", "ImagePrint", "LabelCopies",
                          "SSFrame1", "SSFrame2", "SSFrame3", "VScrollCopies"}));
    // ShownInside accepts a control that is partly cut off; this asks that each one lies wholly
    // within the window.
    for (const QString& name : ready)
        QVERIFY2(dialog.rect().contains(dialog.findChild<QWidget*>(name)->geometry()),
                 qPrintable(name));
}

void PrintDialogTest::thickFrameLeavesTheControlsInside_data() {
    QTest::addColumn<QMargins>("frame");
    QTest::newRow("no frame") << QMargins();
    QTest::newRow("60 px all round") << QMargins(60, 60, 60, 60);
    QTest::newRow("frame with its shadow") << QMargins(38, 59, 38, 38);
}

void PrintDialogTest::thickFrameLeavesTheControlsInside() {
    // A frame thicker than the outer sizes allow for grows the window
    // instead of cutting its controls off; it is still centred whole.
    QFETCH(QMargins, frame);
    m_printers->Add("P", "LPT1:", {"Arial"});
    frmPrintLog dialog(m_store);
    dialog.SetFrameMargins(frame);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const auto check = [&](const QList<QWidget*>& controls) {
        for (const QWidget* control : controls)
            QVERIFY2(dialog.rect().contains(control->geometry()),
                     qPrintable(control->objectName()));
        const QSize framed = dialog.size().grownBy(frame);
        QCOMPARE(dialog.pos(), QPoint((screen.width() - framed.width()) / 2,
                                      (screen.height() - framed.height()) / 2));
    };
    check({dialog.SSPanelLooking()});
    dialog.Activate();
    QList<QWidget*> ready;
    for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(&dialog))
            ready << child;
    QCOMPARE(ready.size(), 9);
    check(ready);
}

void PrintDialogTest::pagePicturesLeaveTheOptionTextsWhole_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("picture");
    QTest::newRow("Portrait beside the upright page") << 0 << "Image2";
    QTest::newRow("Landscape beside the page on its side") << 1 << "Image1";
}

void PrintDialogTest::pagePicturesLeaveTheOptionTextsWhole() {
    QFETCH(int, option);
    QFETCH(QString, picture);
    const auto dialog = OpenDialog();
    const QRadioButton* button = dialog->SSOptionOrientation(option);
    const auto* frame = qobject_cast<QWidget*>(button->parent());
    const auto* page = frame->findChild<QLabel*>(picture);
    const auto* other = frame->findChild<QLabel*>(option == 0 ? "Image1" : "Image2");

    // Where the option's text ends, measured in its own font.
    QStyleOptionButton style;
    style.initFrom(button);
    style.text = button->text();
    // The style decides how much room the round indicator takes, so the text's left edge is asked
    // for and not assumed.
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, button);
    const int textRight = button->x() + contents.left() +
                          QFontMetrics(button->font()).horizontalAdvance(button->text());
    // QRect::right() is the last pixel inside the rectangle while textRight is the first one after
    // the text, hence the + 1: a button at x 10 and 50 wide has right() 59, and its text may end
    // at 60.
    QVERIFY2(textRight <= button->geometry().right() + 1, qPrintable(button->text()));
    QVERIFY2(textRight <= page->x(), qPrintable(QString("%1 > %2").arg(textRight).arg(page->x())));
    QVERIFY(button->geometry().right() < page->x());
    QVERIFY(!page->geometry().intersects(other->geometry()));
    QVERIFY(frame->rect().contains(page->geometry()));
    QVERIFY(!page->pixmap().isNull());
}

void PrintDialogTest::fontListNamesEachFamilyOnce() {
    // The PDF printer offers the system's families, each once, by the name
    // the system's font chooser shows, and the classic faces by their names.
    QTemporaryDir dir;
    // Takes the place of the recording printers while it is in scope. It is declared after the
    // directory it writes to and before the dialog, so it is destroyed between the two.
    PdfPrinterOnly pdf(dir.path());
    auto dialog = OpenDialog();
    const QStringList fonts = Items(dialog->ComboFonts());
    // More than the three classic names, so some of the system's own families must be there too.
    QVERIFY(fonts.size() > 3);
    // A bracket would be a foundry suffix as in "Courier [urw]", which the list must not show.
    for (const QString& font : fonts)
        QVERIFY2(!font.contains(u'['), qPrintable(font));
    // A set drops duplicates, so equal sizes mean no name occurs twice.
    QCOMPARE(QSet<QString>(fonts.begin(), fonts.end()).size(), fonts.size());
    for (const char* classic : {"Arial", "Times New Roman", "Courier New"})
        QVERIFY2(fonts.contains(QLatin1String(classic)), classic);
    QCOMPARE(dialog->ComboFonts()->currentText(), QString("Arial"));
}

// Creates the application object that widgets need and runs the slots. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(PrintDialogTest)
#include "tst_printdialog.moc"
