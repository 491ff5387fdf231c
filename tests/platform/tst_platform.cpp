#include "platform/maskedit.h"
#include "platform/picturebox.h"
#include "platform/msgbox.h"
#include "platform/qpaplatform.h"
#include "platform/settingsstore.h"
#include "platform/testing/scripteddialogs.h"
#include "platform/testing/tempsettings.h"

#include <QtTest>

using namespace platform;

class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    void settingsReadWriteDelete();
    void settingsKeepTextsAsTheyStand();
    void msgBoxWithoutServiceGivesCancellingAnswer_data();
    void msgBoxWithoutServiceGivesCancellingAnswer();
    void scriptedDialogsRecordEveryBox();
    void maskKeepsPromptInUntypedPlaces_data();
    void maskKeepsPromptInUntypedPlaces();
    void maskUpperCasesAfterMarker();
    void sharpPictureKeepsScreenSizeAndUnits();
    void platformGoesThroughXServerUnlessChosen_data();
    void platformGoesThroughXServerUnlessChosen();
};

void PlatformTest::settingsReadWriteDelete() {
    testing::TempSettings store;
    // The store starts without this key, so the default passed in comes back.
    QCOMPARE(GetSetting("Main", "Top", "0"), QString("0"));
    SaveSetting("Main", "Top", "1485");
    SaveSetting("Main", "Left", "30");
    SaveSetting("Edit", "Top", "100");
    QCOMPARE(GetSetting("Main", "Top", "0"), QString("1485"));
    DeleteSetting("Main", "Top");
    QVERIFY(!HasSetting("Main", "Top"));
    QCOMPARE(GetSetting("Main", "Left"), QString("30"));
    // "Edit" has a key of the same name, "Top", which must outlive both the deletion of the key
    // and that of the section "Main".
    DeleteSection("Main");
    QVERIFY(!HasSetting("Main", "Left"));
    QCOMPARE(GetSetting("Edit", "Top"), QString("100"));
}

void PlatformTest::settingsKeepTextsAsTheyStand() {
    testing::TempSettings store;
    // Texts with the INI format's own separators come back unchanged.
    const QStringList texts = {"40 30.0 N", "a, b", "x=y; z", "  padded  ", "", "K1ABC/W6"};
    for (const QString& t : texts) {
        SaveSetting("Prefs", "Callsign", t);
        // The default differs from all the texts, so a saved empty text can be told from a missing
        // key.
        QCOMPARE(GetSetting("Prefs", "Callsign", "<absent>"), t);
    }
}

// With nobody to ask, the answer is the one that declines: Cancel where the box offers it, No
// where it offers only yes and no, and Ok where there is no choice.
void PlatformTest::msgBoxWithoutServiceGivesCancellingAnswer_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("answer");
    QTest::newRow("ok only") << 4112 << MsgResult::Ok;
    QTest::newRow("yes/no -> no") << 4132 << MsgResult::No;
    QTest::newRow("yes/no/cancel -> cancel") << 4131 << MsgResult::Cancel;
    QTest::newRow("retry/cancel -> cancel") << 4117 << MsgResult::Cancel;
}

void PlatformTest::msgBoxWithoutServiceGivesCancellingAnswer() {
    QFETCH(int, style);
    QFETCH(int, answer);
    // The service set before is handed back by the call and is put back after the comparison, so
    // later tests do not run without one.
    DialogService* previous = SetDialogService(nullptr);
    QCOMPARE(MsgBox("text", "title", style), answer);
    SetDialogService(previous);
}

void PlatformTest::scriptedDialogsRecordEveryBox() {
    testing::ScriptedDialogs dialogs;
    // Answers are queued before the boxes are raised, since MsgBox and InputBox return within the
    // call and take what is waiting.
    dialogs.QueueAnswer(MsgResult::Yes);
    dialogs.QueueInput("FN42");
    QCOMPARE(MsgBox("Exit Tessarine?", "Exit Tessarine", 4132), MsgResult::Yes);
    QCOMPARE(InputBox("Enter Gridsquare", "Add", "FN"), QString("FN42"));
    // Message boxes and input boxes go into one list in the order they were raised.
    QCOMPARE(dialogs.shown().size(), 2);
    QCOMPARE(dialogs.shown()[0].title, QString("Exit Tessarine"));
    QCOMPARE(dialogs.shown()[0].style, 4132);
    QCOMPARE(dialogs.shown()[1].defaultText, QString("FN"));
    QVERIFY(dialogs.allAnswersUsed());
}

void PlatformTest::maskKeepsPromptInUntypedPlaces_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("latitude full") << "## ##.# >?"
                                   << "40 36.0 N"
                                   << "40 36.0 N";
    // The four characters fill "40 3"; the open places show "_" while the mask's own point and
    // blanks stay visible. The ">" marker takes no place in the text.
    QTest::newRow("latitude partial") << "## ##.# >?"
                                      << "40 3"
                                      << "40 3_._ _";
    QTest::newRow("longitude dialog mask") << ">### ##.# ?"
                                           << "075 18.0 W"
                                           << "075 18.0 W";
    QTest::newRow("locator empty") << ">??##??"
                                   << ""
                                   << "______";
    QTest::newRow("locator four typed") << ">??##??"
                                        << "FN20"
                                        << "FN20__";
    // An underscore in the text given leaves its place open, so the text shown can be put back
    // unchanged.
    QTest::newRow("prompt in text stays untyped") << ">??##??"
                                                  << "FN2___"
                                                  << "FN2___";
}

void PlatformTest::maskKeepsPromptInUntypedPlaces() {
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    MaskEdBox box;
    box.SetMask(mask);
    box.SetText(text);
    QCOMPARE(box.Text(), shown);
}

void PlatformTest::maskUpperCasesAfterMarker() {
    MaskEdBox box;
    box.SetMask(">??##??");
    box.setFocus();
    QTest::keyClicks(&box, "fn20io");
    QCOMPARE(box.Text(), QString("FN20IO"));

    MaskEdBox lat;
    lat.SetMask("## ##.# >?");
    // The typist enters neither blank nor point: "4036" and "0n" fill the digit and letter places
    // and the fixed characters are stepped over. The "n" follows the ">" marker and becomes "N".
    QTest::keyClicks(&lat, "4036");
    QTest::keyClicks(&lat, "0n");
    QCOMPARE(lat.Text(), QString("40 36.0 N"));
}

void PlatformTest::sharpPictureKeepsScreenSizeAndUnits() {
    QImage normal(100, 50, QImage::Format_RGB32);
    normal.fill(Qt::white);
    QImage sharp(200, 100, QImage::Format_RGB32);
    sharp.fill(Qt::white);
    // 200 by 100 pixels at ratio 2 cover 100 by 50 on screen, the same as the normal picture.
    sharp.setDevicePixelRatio(2.0);
    for (const QImage& picture : {normal, sharp}) {
        PictureBox box;
        box.SetBorderWidth(2);
        // The negative height makes y grow upwards: x runs from -1000 to 1000 and y from 500 at
        // the top to -500 at the bottom.
        box.SetScale(-1000, 500, 2000, -1000);
        box.SetPicture(picture);
        QCOMPARE(box.size(), QSize(104, 54));
        // Past the 2 pixel border this is half of 100 by 50, so x = -1000 + 2000 / 2 = 0 and y =
        // 500 - 1000 / 2 = 0.
        const QPointF centre = box.ToUnits(QPointF(2 + 50, 2 + 25));
        QCOMPARE(centre.x(), 0.0);
        QCOMPARE(centre.y(), 0.0);
        // A persistent box lands on the same screen pixels at either density.
        box.SetAutoRedraw(true);
        box.SetFillStyle(FillStyle::Solid);
        box.SetFillColor(Qt::black);
        box.Box(-1000, 500, 0, 0, Qt::black);
        const QImage drawn = box.PersistentImage();
        const qreal dpr = drawn.devicePixelRatio();
        // The box covers the top left quarter, 50 by 25 screen pixels, so (10, 10) is inside and
        // (75, 40) outside. At ratio 2 these become (20, 20) and (150, 80) in the image.
        QCOMPARE(drawn.pixelColor(int(10 * dpr), int(10 * dpr)), QColor(Qt::black));
        QCOMPARE(drawn.pixelColor(int(75 * dpr), int(40 * dpr)), QColor(Qt::white));
    }
}

void PlatformTest::platformGoesThroughXServerUnlessChosen_data() {
    QTest::addColumn<QByteArray>("qpaPlatform");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("chosen");
    const QByteArray none;
    QTest::newRow("Wayland desktop with XWayland") << none << QByteArray(":0")
                                                   << QByteArray("wayland-0")
                                                   << QByteArray("xcb;wayland");
    QTest::newRow("X11 desktop") << none << QByteArray(":0") << none << QByteArray("xcb");
    QTest::newRow("Wayland only: Qt's choice") << none << none << QByteArray("wayland-0") << none;
    QTest::newRow("no display: Qt's choice") << none << none << none << none;
    QTest::newRow("user's choice on Wayland")
        << QByteArray("wayland") << QByteArray(":0") << QByteArray("wayland-0") << none;
    QTest::newRow("user's choice offscreen")
        << QByteArray("offscreen") << QByteArray(":0") << none << none;
}

void PlatformTest::platformGoesThroughXServerUnlessChosen() {
    QFETCH(QByteArray, qpaPlatform);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, waylandDisplay);
    QTEST(ChosenQpaPlatform({qpaPlatform, display, waylandDisplay}), "chosen");
}

QTEST_MAIN(PlatformTest)
#include "tst_platform.moc"
