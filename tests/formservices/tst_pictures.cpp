/*
 * Checks the button pictures, the buttons that show them, the window icon and the globe picture.
 * The slots share one picture store, so a picture drawn for one slot may already be there for the
 * next, and no slot may count on an empty store. The button slots bind a button to the store under
 * a base name, send it mouse events and read back which picture it shows; the picture slots
 * compare pixels, sizes and densities directly.
 */
#include "formservices/buttonpictures.h"
#include "formservices/frmimage.h"
#include "formservices/globepicture.h"
#include "formservices/picturebuttons.h"

#include "platform/errornumber.h"
#include "platform/picturebutton.h"

#include <QtTest>

using platform::PictureButton;

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void storeHoldsEveryPictureAtItsSize_data();
    void storeHoldsEveryPictureAtItsSize();
    void pressedAndDisabledDifferFromRaised_data();
    void pressedAndDisabledDifferFromRaised();
    void raisedAndPressedBevelsAreOpposite();
    void unknownNameIsMissingFile();
    void buttonShowsPressedWhileHeldAndRunsActionAfterRelease();
    void buttonWithoutPressedPictureFailsAtSetUp();
    void disabledEditButtonShowsDisAndDoesNothing();
    void windowIconIsDrawnAtEverySize();
    void globePictureFollowsEachRequest_data();
    void globePictureFollowsEachRequest();

private:
    // Lives as long as the test object, which QTEST_MAIN creates after the application object that
    // pixmaps need.
    frmImage m_store;
};

void PicturesTest::storeHoldsEveryPictureAtItsSize_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // Sizes at density 1. The test derives the pixel size at density 2 from them, for example 64
    // by 80 high-density pixels for neither axis alone but 128 by 80 for a dialog button.
    const QSize bar(32, 32), dialog(64, 40), roll(20, 20);
    for (const char* n : {"ImageWorldUp", "ImageWorldDwn", "ImageUSUp", "ImageUSDwn", "ImageEditUp",
                          "ImageEditDwn", "ImageEditDis", "ImageExitUp", "ImageExitDwn"})
        QTest::newRow(n) << QString(n) << bar;
    for (const char* n : {"ImageOKUp", "ImageOKDwn", "ImageCancelUp", "ImageCancelDwn",
                          "ImagePrintUp", "ImagePrintDwn"})
        QTest::newRow(n) << QString(n) << dialog;
    // The roll pictures don't end in Up or Dwn like the others, which a later test uses to provoke
    // a failed set-up.
    for (const char* n : {"ImageRollUU", "ImageRollUD", "ImageRollDU", "ImageRollDD"})
        QTest::newRow(n) << QString(n) << roll;
}

void PicturesTest::storeHoldsEveryPictureAtItsSize() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QVERIFY(m_store.HasPicture(name));
    const QPixmap normal = m_store.Picture(name);
    QCOMPARE(normal.size(), size);
    QCOMPARE(normal.devicePixelRatio(), 1.0);
    // Density 2 doubles the pixels but not the logical size: a 32 by 32 picture has 64 by 64
    // pixels and still measures 32 by 32 on the form.
    const QPixmap crisp = m_store.Picture(name, 2.0);
    QCOMPARE(crisp.size(), size * 2);
    QCOMPARE(crisp.deviceIndependentSize().toSize(), size);
    // Drawn on first use and kept: the same picture every time it is asked for.
    QCOMPARE(normal.toImage(), DrawButtonPicture(name, 1.0).toImage());
    QCOMPARE(crisp.toImage(), DrawButtonPicture(name, 2.0).toImage());
    // Equal cache keys mean the same pixmap data, not merely equal pixels, so this fails if the
    // store draws again. It also shows that asking for density 2 in between did not displace the
    // picture for density 1.
    QCOMPARE(m_store.Picture(name).cacheKey(), normal.cacheKey());
}

void PicturesTest::pressedAndDisabledDifferFromRaised_data() {
    QTest::addColumn<QString>("raised");
    QTest::addColumn<QString>("other");
    // Each row pairs the Up and Dwn pictures of one base name; the rows after the loop cover pairs
    // that don't follow this naming.
    for (const char* base : {"ImageWorld", "ImageUS", "ImageEdit", "ImageExit", "ImageOK",
                             "ImageCancel", "ImagePrint"})
        QTest::newRow(base) << QString(base) + "Up" << QString(base) + "Dwn";
    QTest::newRow("ImageEditDis") << "ImageEditUp"
                                  << "ImageEditDis";
    QTest::newRow("roll up arrow") << "ImageRollUU"
                                   << "ImageRollUD";
    QTest::newRow("roll down arrow") << "ImageRollDU"
                                     << "ImageRollDD";
    QTest::newRow("roll arrows differ") << "ImageRollUU"
                                        << "ImageRollDU";
    QTest::newRow("OK and Cancel differ") << "ImageOKUp"
                                          << "ImageCancelUp";
}

void PicturesTest::pressedAndDisabledDifferFromRaised() {
    QFETCH(QString, raised);
    QFETCH(QString, other);
    QVERIFY(m_store.Picture(raised).toImage() != m_store.Picture(other).toImage());
    // The density 2 pictures are checked too, since a difference at one density doesn't prove one
    // at the other.
    QVERIFY(m_store.Picture(raised, 2).toImage() != m_store.Picture(other, 2).toImage());
}

void PicturesTest::raisedAndPressedBevelsAreOpposite() {
    const QImage up = m_store.Picture("ImageOKUp").toImage();
    const QImage down = m_store.Picture("ImageOKDwn").toImage();
    // Light top-left and dark bottom-right when raised; the reverse when pressed.
    QCOMPARE(QColor(up.pixel(0, 0)), QColor(Qt::white));
    // The OK picture is 64 by 40, so (63, 39) is its last pixel, in the bottom right corner.
    QCOMPARE(QColor(up.pixel(63, 39)), QColor(Qt::black));
    QCOMPARE(QColor(down.pixel(0, 0)), QColor(Qt::black));
    QCOMPARE(QColor(down.pixel(63, 39)), QColor(Qt::white));
    // The disabled picture has no black glyph pixels left.
    const QImage dis = m_store.Picture("ImageEditDis").toImage();
    // Rows and columns 3 to 28 leave out a three-pixel border of the 32 by 32 picture, where the
    // bevel may be dark. Lightness runs from 0 for black to 255.
    for (int y = 3; y < 29; ++y)
        for (int x = 3; x < 29; ++x)
            QVERIFY(QColor(dis.pixel(x, y)).lightness() > 60);
}

// The store reports an unknown name by throwing error 53, while the drawing function returns a
// null pixmap. Callers of the two must therefore check in different ways.
void PicturesTest::unknownNameIsMissingFile() {
    try {
        m_store.Picture("ImageNoneUp");
        // Reached only if nothing was thrown; QFAIL records the failure and leaves the test.
        QFAIL("no error for a name the store does not hold");
    } catch (const platform::ErrorNumber& e) {
        QCOMPARE(e.number(), 53);
    }
    QVERIFY(DrawButtonPicture("ImageRollXU").isNull());
    // The failed lookup must not leave its name behind in the store.
    QCOMPARE(m_store.PictureNames().size(), ButtonPictureNames().size());
}

// Follows one button through press and release. The counter is checked after each step, because
// running the action on the press would give the same total at the end.
void PicturesTest::buttonShowsPressedWhileHeldAndRunsActionAfterRelease() {
    PictureButton button;
    button.resize(64, 40);
    button.show();
    int actions = 0;
    UsePictureButton(&button, m_store, "ImageOK", [&] { ++actions; });
    QCOMPARE(button.PictureName(), QString("ImageOKUp"));
    QCOMPARE(button.Picture().toImage(), m_store.Picture("ImageOKUp").toImage());

    // Without a position, Qt Test aims at the centre of the widget, so the press lands inside the
    // button.
    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(button.PictureName(), QString("ImageOKDwn"));
    QCOMPARE(button.Picture().toImage(), m_store.Picture("ImageOKDwn").toImage());
    QCOMPARE(actions, 0);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(button.PictureName(), QString("ImageOKUp"));
    QCOMPARE(actions, 1);

    // Any button shows the pressed picture; only the left one acts.
    QTest::mousePress(&button, Qt::RightButton);
    QCOMPARE(button.PictureName(), QString("ImageOKDwn"));
    QTest::mouseRelease(&button, Qt::RightButton);
    QCOMPARE(button.PictureName(), QString("ImageOKUp"));
    QCOMPARE(actions, 1);
}

// The store has no "ImageRollUp" or "ImageRollDwn", so binding this base name must throw at once,
// rather than at the first press. The empty action is never reached.
void PicturesTest::buttonWithoutPressedPictureFailsAtSetUp() {
    PictureButton button;
    QVERIFY_THROWS_EXCEPTION(platform::ErrorNumber,
                             UsePictureButton(&button, m_store, "ImageRoll", {}));
}

void PicturesTest::disabledEditButtonShowsDisAndDoesNothing() {
    PictureButton button;
    button.resize(32, 32);
    button.show();
    int actions = 0;
    UsePictureButton(&button, m_store, "ImageEdit", [&] { ++actions; });
    SetPictureButtonEnabled(&button, m_store, "ImageEdit", false);
    QCOMPARE(button.PictureName(), QString("ImageEditDis"));
    // A click is a press and a release, so this covers both the picture and the action: neither
    // may react.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(button.PictureName(), QString("ImageEditDis"));
    QCOMPARE(actions, 0);

    // Enabling again brings back the raised picture and the original action without a second
    // UsePictureButton call.
    SetPictureButtonEnabled(&button, m_store, "ImageEdit", true);
    QCOMPARE(button.PictureName(), QString("ImageEditUp"));
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(actions, 1);

    // A button without a disabled picture keeps its raised one.
    PictureButton ok;
    UsePictureButton(&ok, m_store, "ImageOK", {});
    // The store throws for names it doesn't hold, so this call must cope with the absent "Dis"
    // picture; an exception here would fail the test.
    SetPictureButtonEnabled(&ok, m_store, "ImageOK", false);
    QCOMPARE(ok.PictureName(), QString("ImageOKUp"));
}

void PicturesTest::windowIconIsDrawnAtEverySize() {
    const QIcon& icon = m_store.WindowIcon();
    QVERIFY(!icon.isNull());
    for (const int size : {16, 24, 32, 48}) {
        for (const qreal dpr : {1.0, 2.0}) {
            const QPixmap pm = icon.pixmap(QSize(size, size), dpr);
            // QIcon may return a smaller pixmap than requested when it has no larger one, so the
            // exact size shows that the icon really serves this size.
            QCOMPARE(pm.deviceIndependentSize().toSize(), QSize(size, size));
            QCOMPARE(pm.devicePixelRatio(), dpr);
            // A round picture: the corners stay clear, the middle is drawn.
            const QImage img = pm.toImage();
            QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
            // The middle is taken from the image and not from the requested size, since at density
            // 2 a size of 48 has 96 pixels a side.
            QCOMPARE(qAlpha(img.pixel(img.width() / 2, img.height() / 2)), 255);
        }
    }
    // Not a button picture: the store's names stay those of the buttons.
    QCOMPARE(m_store.PictureNames().size(), ButtonPictureNames().size());
}

// Each row is compared with a first request for 34 by 34 at density 1: one repeats it, one changes
// only the size and one only the density.
void PicturesTest::globePictureFollowsEachRequest_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("the same again") << QSize(34, 34) << 1.0;
    QTest::newRow("another size") << QSize(223, 181) << 1.0;
    QTest::newRow("another density") << QSize(34, 34) << 2.0;
}

void PicturesTest::globePictureFollowsEachRequest() {
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    // A kept picture must never answer a request it was not drawn for.
    const QImage first = DrawGlobePicture(QSize(34, 34), 1.0).toImage();
    // Asked for right after the first picture, so a reused one would show up as a wrong size or
    // density.
    const QPixmap next = DrawGlobePicture(size, ratio);
    QCOMPARE(next.deviceIndependentSize().toSize(), size);
    QCOMPARE(next.devicePixelRatio(), ratio);
    // Pixels can only be expected to match when both size and density are those of the first
    // request.
    if (size == QSize(34, 34) && ratio == 1.0)
        QCOMPARE(next.toImage(), first);
    // Opaque sea in the middle, transparent corners, at any size.
    const QImage image = next.toImage();
    QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

// Widgets and pixmaps need a full application object, so the variant without a GUI would not do
// here.
QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
