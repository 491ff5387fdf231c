/*
 * Opens a real popup menu from a small widget, delivers one mouse event to it while it is open,
 * and checks how the result describes the press. Each row sets the event type, the button and the
 * place, and the opener state that must be reported for them.
 */
#include "platform/popupmenu.h"

#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest>

using Opener = platform::PopupResult::Opener;

Q_DECLARE_METATYPE(platform::PopupResult::Opener)

// The real popup: while it is open it is handed every press, also those on
// the control that opened it.
class PopupMenuTest : public QObject {
    Q_OBJECT
private slots:
    void pressWhileOpen_data();
    void pressWhileOpen();
};

void PopupMenuTest::pressWhileOpen_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("onOpener");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("opener");
    QTest::newRow("second click of a double click on the opener")
        << int(QEvent::MouseButtonDblClick) << true << int(Qt::LeftButton)
        << int(Opener::DoubleClicked);
    QTest::newRow("a lone press on the opener")
        << int(QEvent::MouseButtonPress) << true << int(Qt::LeftButton) << int(Opener::Pressed);
    QTest::newRow("the right button on the opener")
        << int(QEvent::MouseButtonPress) << true << int(Qt::RightButton) << int(Opener::NotPressed);
    QTest::newRow("a press elsewhere")
        << int(QEvent::MouseButtonPress) << false << int(Qt::LeftButton) << int(Opener::NotPressed);
}

void PopupMenuTest::pressWhileOpen() {
    QFETCH(int, type);
    QFETCH(bool, onOpener);
    QFETCH(int, button);
    QFETCH(int, opener);
    QWidget window;
    // The opener fills only the top left 20 by 20 of this window, so the point (150, 80) used
    // below is in the window but off the opener.
    window.setGeometry(300, 300, 200, 100);
    QWidget box(&window);
    box.setGeometry(0, 0, 20, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMenu menu;
    menu.addAction(QStringLiteral("&Align"));
    menu.addAction(QStringLiteral("&Hide"));

    const QPoint at =
        onOpener ? box.mapToGlobal(QPoint(10, 10)) : window.mapToGlobal(QPoint(150, 80));
    const auto b = static_cast<Qt::MouseButton>(button);
    // Set up beforehand because PopupMenuFrom returns only when the menu is closed; the timer
    // fires within that wait, while the locals captured by reference are still alive.
    QTimer::singleShot(50, &menu, [&] {
        QMouseEvent e(static_cast<QEvent::Type>(type), menu.mapFromGlobal(at), at, b, b, {});
        QApplication::sendEvent(&menu, &e);
        menu.close(); // in case the press did not close it
    });
    // The menu opens at the lower edge of the opener, which is 20 pixels high, so it does not
    // start on top of it.
    const platform::PopupResult result =
        platform::PopupMenuFrom(menu, box.mapToGlobal(QPoint(0, 20)), box);
    // None of the presses lands on an entry, so nothing may be chosen.
    QCOMPARE(result.chosen, nullptr);
    QCOMPARE(int(result.opener), opener);
    QVERIFY(!menu.isVisible());
}

QTEST_MAIN(PopupMenuTest)
#include "tst_popupmenu.moc"
