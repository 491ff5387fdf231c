/*
 * Checks the print dialog on a real screen by holding what the screen shows against what the
 * widgets draw themselves, and the window's outer frame against sizes in twips. Each test puts its
 * printer service in place before it builds the dialog, shows the dialog and waits for a form
 * height of 3975 twips before it measures the final layout. The first test also looks in earlier,
 * through a hook that runs when the printer's name is asked for. The other two swap the face used
 * for "Arial", and the cleanup after each row takes that swap out again.
 */
#include "screengrab.h"

#include "appstate/appstate.h"
#include "formservices/frmimage.h"
#include "platform/printer.h"
#include "platform/testing/recordingprinter.h"
#include "platform/testing/tempsettings.h"
#include "printing/frmprintlog.h"
#include "printing/progresspanel.h"

#include <QFontDatabase>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

// One recording printer; `whileListed` runs once, while the dialog's search
// is listing it, with the dialog at its search height.
class WatchedPrinters final : public platform::PrinterService {
public:
    // The members are built in the order they are declared, so the printer is ready before this
    // object is installed as the service. The service it displaces is kept for the destructor to
    // put back.
    WatchedPrinters() : m_previous(platform::SetPrinterService(this)) {}
    ~WatchedPrinters() override { platform::SetPrinterService(m_previous); }
    WatchedPrinters(const WatchedPrinters&) = delete;
    WatchedPrinters& operator=(const WatchedPrinters&) = delete;

    int Count() const override { return 1; }
    QString DeviceName(int) const override {
        // The hook is emptied before it runs. It waits in the event loop, and another request for
        // the name during that wait must not start it again. Being changed in a const method is
        // why it is mutable.
        if (whileListed)
            std::exchange(whileListed, nullptr)();
        return m_printer.DeviceName();
    }
    platform::Printer* Current() override { return &m_printer; }
    void SetCurrent(int) override {}

    mutable std::function<void()> whileListed;

private:
    platform::testing::RecordingPrinter m_printer{
        QStringLiteral("Shack Laser"), QStringLiteral("usb://shack"), {QStringLiteral("Arial")}};
    platform::PrinterService* m_previous;
};

// Outer size in pixels, window frame included. At 96 dpi a pixel is 15 twips, so 5085 by 3975
// twips make 339 by 265 pixels.
QSize OuterSize(int heightTwips) {
    return {TwipsToPixelsX(5085), TwipsToPixelsY(heightTwips)};
}

// Pixels that differ more than rounding between two pictures of one size.
int Differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    // Only grey levels are compared: 120 against 128 passes as equal, 120 against 129 counts. Two
    // colours of the same grey do not differ here.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 8;
    return count;
}

// Whether a page picture shows a line of print inside its border.
bool ShowsPrint(const QLabel& picture) {
    const QImage image = picture.pixmap().toImage();
    // The image is in device pixels, so the border to skip grows with the ratio: 2 pixels at 1.0,
    // 3 at 1.5. The first pixel inside it is taken as the paper's grey, and one pixel more than 8
    // levels away from it is enough for print.
    const int inset = static_cast<int>(std::ceil(2 * image.devicePixelRatio()));
    const int paper = qGray(image.pixel(inset, inset));
    for (int y = inset; y < image.height() - inset; ++y)
        for (int x = inset; x < image.width() - inset; ++x)
            if (std::abs(qGray(image.pixel(x, y)) - paper) > 8)
                return true;
    return false;
}

} // namespace

// The print dialog under a real window manager, whose frame takes its share
// of the form's outer sizes.
class DesktopPrintTest : public QObject {
    Q_OBJECT
private slots:
    void framedWindowKeepsItsOuterSizes();
    void pagePicturesStandRightOfTheirCaptions_data();
    void pagePicturesStandRightOfTheirCaptions();
    void captionsAndPicturesShowWhole_data();
    void captionsAndPicturesShowWhole();
    void cleanup();
};

// Substitutions hold for the whole process. This runs after failed and skipped rows too, so the
// next row starts without them.
void DesktopPrintTest::cleanup() {
    QFont::removeSubstitutions(QStringLiteral("Arial"));
}

void DesktopPrintTest::framedWindowKeepsItsOuterSizes() {
    const frmImage store;
    const platform::testing::TempSettings settings;
    // Declared before the dialog and so destroyed after it: the dialog must not outlive the
    // service or the printer that Current hands out.
    WatchedPrinters printers;
    frmPrintLog dialog(store);
    bool searched = false;
    printers.whileListed = [&] {
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The window manager adds its frame some time after the window is shown. Until then the
        // margins are null and the outer size cannot be judged.
        QTRY_VERIFY(!dialog.windowHandle()->frameMargins().isNull());
        QTRY_COMPARE(ScreenFrame(dialog).size(), OuterSize(2300));
        // Inside the frame the search panel is all that shows.
        for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(&dialog) && child->geometry().intersects(dialog.rect()))
                QVERIFY2(dialog.SSPanelLooking()->geometry().contains(child->geometry()),
                         qPrintable(child->objectName()));
        // A failed check inside the lambda returns from the lambda alone. This flag, set last,
        // tells the test that the hook ran and got through all its checks.
        searched = true;
    };
    dialog.show();
    QTRY_COMPARE(dialog.FormHeightTwips(), 3975);
    QVERIFY(searched);
    QTRY_COMPARE(ScreenFrame(dialog).size(), OuterSize(3975));
    // The client area is what the frame leaves: with margins of 1 at the sides and bottom and 24
    // on top, 339 by 265 outside gives 337 by 240 inside.
    QCOMPARE(dialog.size(), OuterSize(3975).shrunkBy(dialog.windowHandle()->frameMargins()));
    // Centred by its outer size.
    const QRect screen = dialog.screen()->geometry();
    // The whole screen counts, not just the area free of panels. On 1280 by 1024 at 96 dpi the
    // corner belongs at (470, 379), halves being dropped.
    QTRY_COMPARE(ScreenFrame(dialog).topLeft(),
                 QPoint((screen.width() - OuterSize(3975).width()) / 2,
                        (screen.height() - OuterSize(3975).height()) / 2));
    dialog.reject();
}

void DesktopPrintTest::pagePicturesStandRightOfTheirCaptions_data() {
    // The face a machine gives for "Arial": substituted before the dialog is
    // built, or reaching its options only after their first layout.
    QTest::addColumn<QString>("substitute");
    // A row fills at most one of the two columns; the test joins them to get the one face it
    // expects.
    QTest::addColumn<QString>("later");
    QTest::newRow("Arial as this machine gives it") << QString() << QString();
    QTest::newRow("DejaVu Sans for Arial") << QStringLiteral("DejaVu Sans") << QString();
    QTest::newRow("Liberation Serif for Arial") << QStringLiteral("Liberation Serif") << QString();
    QTest::newRow("DejaVu Sans after the layout") << QString() << QStringLiteral("DejaVu Sans");
}

void DesktopPrintTest::pagePicturesStandRightOfTheirCaptions() {
    QFETCH(QString, substitute);
    QFETCH(QString, later);
    // Without the face Qt would quietly fall back to another, and the row would pass or fail for
    // the wrong font.
    for (const QString& face : {substitute, later})
        if (!face.isEmpty() && !QFontDatabase::hasFamily(face))
            QSKIP(qPrintable(face + QStringLiteral(" is not installed")));
    if (!substitute.isEmpty())
        QFont::insertSubstitution(QStringLiteral("Arial"), substitute);
    const frmImage store;
    const platform::testing::TempSettings settings;
    WatchedPrinters printers;
    frmPrintLog dialog(store);
    if (!later.isEmpty()) {
        QFont font = dialog.font();
        // Only the family changes; the copy keeps the dialog's size and weight. Children inherit
        // it unless they set a family of their own, which the check on each option's font would
        // show.
        font.setFamilies({later});
        dialog.setFont(font);
    }
    dialog.show();
    QTRY_COMPARE(dialog.FormHeightTwips(), 3975);
    // The order matters: option 0 goes with Image2 and option 1 with Image1.
    const std::array<const char*, 2> pictures{"Image2", "Image1"};
    for (int i = 0; i < 2; ++i) {
        QRadioButton* option = dialog.SSOptionOrientation(i);
        const auto* picture = option->parentWidget()->findChild<QLabel*>(pictures.at(i));
        if (!substitute.isEmpty() || !later.isEmpty())
            QCOMPARE(QFontInfo(option->font()).family(), substitute + later);
        const int inkRight = CaptionInkRight(*option);
        const QString where = QStringLiteral("%1 ends at %2, its area at %3, its picture at %4")
                                  .arg(option->text())
                                  .arg(option->x() + inkRight)
                                  .arg(option->geometry().right())
                                  .arg(picture->x());
        // Drawn whole in its own area, and the picture right of it.
        QVERIFY2(inkRight < option->width(), qPrintable(where));
        // The drawn text is what must stop short of the picture, not the option's area. With the
        // option at 10, 80 wide, ink ending at 60 and the picture at 75, both checks pass (60 <
        // 80, 70 < 75) although the area runs on to 89.
        QVERIFY2(option->x() + inkRight < picture->x(), qPrintable(where));
        // And so on screen: nothing covers the option.
        const QImage own = option->grab().toImage();
        QTRY_COMPARE(Differing(GrabScreen(*option), own), 0);
    }
    dialog.reject();
}

void DesktopPrintTest::captionsAndPicturesShowWhole_data() {
    QTest::addColumn<QString>("substitute");
    QTest::newRow("Arial as this machine gives it") << QString();
    QTest::newRow("DejaVu Sans for Arial") << QStringLiteral("DejaVu Sans");
    QTest::newRow("URW Bookman for Arial") << QStringLiteral("URW Bookman");
}

void DesktopPrintTest::captionsAndPicturesShowWhole() {
    // A wider face moves and grows what its captions need, the window too.
    QFETCH(QString, substitute);
    if (!substitute.isEmpty()) {
        if (!QFontDatabase::hasFamily(substitute))
            QSKIP(qPrintable(substitute + QStringLiteral(" is not installed")));
        QFont::insertSubstitution(QStringLiteral("Arial"), substitute);
    }
    const frmImage store;
    const platform::testing::TempSettings settings;
    WatchedPrinters printers;
    frmPrintLog dialog(store);
    dialog.show();
    QTRY_COMPARE(dialog.FormHeightTwips(), 3975);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Nothing covers or cuts them: the screen shows the texts as drawn.
    QStringList cut;
    // The list is filled anew on each try, so the message names the captions still missing at the
    // last one.
    QTRY_VERIFY2((cut = CaptionsNotShown(dialog)).isEmpty(), qPrintable(cut.join(u' ')));
    for (const char* name : {"Image2", "Image1"}) {
        const auto* picture = dialog.findChild<QLabel*>(QLatin1String(name));
        QVERIFY(picture);
        const QWidget* frame = picture->parentWidget();
        // Both rectangles are in the frame's coordinates. The contents leave out its border, so a
        // picture reaching into the border fails.
        QVERIFY2(frame->contentsRect().contains(picture->geometry()), name);
        QVERIFY2(ShowsPrint(*picture), name);
    }
    // Centred by its outer size, grown or not.
    const QRect screen = dialog.screen()->geometry();
    QRect outer;
    // A wider face may have grown the window, so its size is measured instead of computed. One
    // reading per try serves both size and corner, and a null one is tried again.
    QTRY_VERIFY(!(outer = ScreenFrame(dialog)).isNull() &&
                outer.topLeft() == QPoint((screen.width() - outer.width()) / 2,
                                          (screen.height() - outer.height()) / 2));
    dialog.reject();
}

QTEST_MAIN(DesktopPrintTest)
#include "tst_desktop_print.moc"
