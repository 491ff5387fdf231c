/*
 * Sends synthetic mouse events to a PictureButton and compares the signals it emits, in order,
 * with an expected list. A Recorder attached to the button turns each signal into a short text, so
 * that order and mouse button are checked in one comparison. The last test looks at the size hint
 * and the painted pixels instead.
 */
#include "platform/picturebutton.h"

#include <QSignalSpy>
#include <QtTest>

using platform::PictureButton;

class PictureButtonTest : public QObject {
    Q_OBJECT
private slots:
    void pressReleaseClickInOrder();
    void clickNeedsLeftButtonReleasedInside_data();
    void clickNeedsLeftButtonReleasedInside();
    void doubleClickGivesDblClickNotSecondClick();
    void disabledTakesNoMouseEvents();
    void borderAddsToSizeHint();
};

namespace {

// Each entry ends in the number of the Qt button: left is 1, right 2 and middle 4, so a right
// press reads "down2". The lambdas hold this object's address, so it must stay in place while the
// button can still emit.
struct Recorder {
    explicit Recorder(PictureButton& b) {
        QObject::connect(&b, &PictureButton::MouseDown, &b, [this](Qt::MouseButton m) {
            events << QStringLiteral("down%1").arg(int(m));
        });
        QObject::connect(&b, &PictureButton::MouseUp, &b, [this](Qt::MouseButton m) {
            events << QStringLiteral("up%1").arg(int(m));
        });
        QObject::connect(&b, &PictureButton::Click, &b, [this] { events << "click"; });
        QObject::connect(&b, &PictureButton::DblClick, &b, [this] { events << "dblclick"; });
    }
    QStringList events;
};

} // namespace

void PictureButtonTest::pressReleaseClickInOrder() {
    PictureButton b;
    b.resize(32, 32);
    b.show();
    Recorder r(b);
    QTest::mouseClick(&b, Qt::LeftButton);
    QCOMPARE(r.events, QStringList({"down1", "up1", "click"}));
}

// In these rows a press and a release are both reported but no click follows, either for the wrong
// button or for the wrong place.
void PictureButtonTest::clickNeedsLeftButtonReleasedInside_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("right button: no click")
        << int(Qt::RightButton) << QPoint(5, 5) << QStringList({"down2", "up2"});
    QTest::newRow("middle button: no click")
        << int(Qt::MiddleButton) << QPoint(5, 5) << QStringList({"down4", "up4"});
    // The button is 32 pixels wide, so x = 60 lies beyond its right edge; the release still
    // arrives as "up1".
    QTest::newRow("left released outside: no click")
        << int(Qt::LeftButton) << QPoint(60, 5) << QStringList({"down1", "up1"});
}

void PictureButtonTest::clickNeedsLeftButtonReleasedInside() {
    QFETCH(int, button);
    QFETCH(QPoint, releaseAt);
    QFETCH(QStringList, events);
    PictureButton b;
    b.resize(32, 32);
    b.show();
    Recorder r(b);
    const auto mb = static_cast<Qt::MouseButton>(button);
    QTest::mousePress(&b, mb, {}, QPoint(5, 5));
    QTest::mouseRelease(&b, mb, {}, releaseAt);
    QCOMPARE(r.events, events);
}

void PictureButtonTest::doubleClickGivesDblClickNotSecondClick() {
    PictureButton b;
    b.resize(32, 32);
    b.show();
    Recorder r(b);
    // What the platform delivers for a double click: press, release, double
    // click, release.
    QTest::mouseClick(&b, Qt::LeftButton);
    QTest::mouseDClick(&b, Qt::LeftButton);
    QTest::mouseRelease(&b, Qt::LeftButton);
    // The second press appears as "dblclick" alone, without a "down1", and the release after it
    // gives "up1" but no second "click".
    QCOMPARE(r.events, QStringList({"down1", "up1", "click", "dblclick", "up1"}));
}

void PictureButtonTest::disabledTakesNoMouseEvents() {
    PictureButton b;
    b.resize(32, 32);
    b.show();
    b.setEnabled(false);
    Recorder r(b);
    QTest::mouseClick(&b, Qt::LeftButton);
    QTest::mouseDClick(&b, Qt::LeftButton);
    QVERIFY(r.events.isEmpty());
}

void PictureButtonTest::borderAddsToSizeHint() {
    PictureButton b;
    QPixmap pm(64, 40);
    pm.fill(Qt::red);
    b.SetPicture(pm);
    QCOMPARE(b.sizeHint(), QSize(64, 40));
    b.SetBorder(true);
    // The border takes one pixel on each side: 64 + 2 by 40 + 2.
    QCOMPARE(b.sizeHint(), QSize(66, 42));
    // The border is drawn in black around the picture.
    b.resize(b.sizeHint());
    const QImage shot = b.grab().toImage();
    // Pixel (0, 0) belongs to the border and (1, 1) is the first of the picture, which also pins
    // the border's thickness to one pixel.
    QCOMPARE(QColor(shot.pixel(0, 0)), QColor(Qt::black));
    QCOMPARE(QColor(shot.pixel(1, 1)), QColor(Qt::red));
}

QTEST_MAIN(PictureButtonTest)
#include "tst_picturebutton.moc"
