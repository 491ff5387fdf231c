/*
 * Drives frmPrintLog through its printer search in a real window and checks the outer size at both
 * heights, 2300 twips while searching and 3975 afterwards. WatchedPrinters installs itself as the
 * printer service, so the dialog's request for a device name runs the test's hook in the middle of
 * the search. The service is installed before the dialog is built and outlives it, by the order of
 * the locals.
 */
#include "appstate/appstate.h"
#include "formservices/frmimage.h"
#include "platform/printer.h"
#include "platform/testing/recordingprinter.h"
#include "platform/testing/tempsettings.h"
#include "printing/frmprintlog.h"
#include "printing/progresspanel.h"

#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <functional>

namespace {

// One recording printer; `whileListed` runs once, while the dialog's search
// is listing it, with the dialog at its search height.
class WatchedPrinters final : public platform::PrinterService {
public:
    WatchedPrinters() : m_previous(platform::SetPrinterService(this)) {}
    ~WatchedPrinters() override { platform::SetPrinterService(m_previous); }
    WatchedPrinters(const WatchedPrinters&) = delete;
    WatchedPrinters& operator=(const WatchedPrinters&) = delete;

    int Count() const override { return 1; }
    QString DeviceName(int) const override {
        // The hook is cleared before it is called: it waits in the event loop, and a further
        // request for the name in that time must not start it again.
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

QSize OuterSize(int heightTwips) {
    return {TwipsToPixelsX(5085), TwipsToPixelsY(heightTwips)};
}

} // namespace

// The print dialog under a real window manager, whose frame takes its share
// of the form's outer sizes.
class DesktopPrintTest : public QObject {
    Q_OBJECT
private slots:
    void framedWindowKeepsItsOuterSizes();
};

void DesktopPrintTest::framedWindowKeepsItsOuterSizes() {
    const frmImage store;
    const platform::testing::TempSettings settings;
    WatchedPrinters printers;
    frmPrintLog dialog(store);
    bool searched = false;
    printers.whileListed = [&] {
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // A window manager may add the frame after the window is exposed, so the margins are
        // polled before an outer size is compared.
        QTRY_VERIFY(!dialog.windowHandle()->frameMargins().isNull());
        QTRY_COMPARE(dialog.frameGeometry().size(), OuterSize(2300));
        // Inside the frame the search panel is all that shows.
        for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(&dialog) && child->geometry().intersects(dialog.rect()))
                QVERIFY2(dialog.SSPanelLooking()->geometry().contains(child->geometry()),
                         qPrintable(child->objectName()));
        searched = true;
    };
    dialog.show();
    QTRY_COMPARE(dialog.FormHeightTwips(), 3975);
    // A failed check inside the hook returns from the lambda alone; the flag then stays false, as
    // it does if the hook never ran.
    QVERIFY(searched);
    QTRY_COMPARE(dialog.frameGeometry().size(), OuterSize(3975));
    // The client area is what the frame leaves: at 15 twips to the pixel the outer size is 339 by
    // 265, and margins of 4 left, 30 top, 4 right and 4 bottom leave 331 by 231.
    QCOMPARE(dialog.size(), OuterSize(3975).shrunkBy(dialog.windowHandle()->frameMargins()));
    // Centred by its outer size.
    const QRect screen = dialog.screen()->geometry();
    QTRY_COMPARE(dialog.frameGeometry().topLeft(),
                 QPoint((screen.width() - OuterSize(3975).width()) / 2,
                        (screen.height() - OuterSize(3975).height()) / 2));
    dialog.reject();
}

QTEST_MAIN(DesktopPrintTest)
#include "tst_desktop_print.moc"
