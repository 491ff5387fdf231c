#include "fakemaphost.h"

#include "maps/frmlocation.h"
#include "maps/frmusgrid.h"
#include "maps/frmworldgrid.h"
#include "maps/mapstate.h"

#include "appstate/appstate.h"
#include "appstate/loadpreferences.h"
#include "appstate/preferences.h"
#include "engine/entryvalidation.h"
#include "engine/positiontext.h"
#include "formservices/frmimage.h"
#include "platform/maskedit.h"
#include "platform/picturebutton.h"
#include "platform/testing/scripteddialogs.h"
#include "platform/testing/scriptedhelp.h"
#include "platform/testing/tempsettings.h"
#include "platform/windowmanager.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <cmath>
#include <memory>

using platform::testing::ScriptedDialogs;

namespace {

// The style expected when a position box refuses its text; the locator box's refusal uses 48
// instead.
constexpr int ModalWarning = 4144;

bool Near(float a, float b) {
    // The tolerance is absolute and serves both degrees, such as 40.6, and map units, such as
    // 15000. A float near 15000 moves in steps of about 0.001, well within 0.02.
    return qAbs(a - b) < 0.02F;
}

// A press and release away from the frame's children.
QPointF FrameSpot(QWidget* frame) {
    // Measured from the bottom edge, as the frame's height is not fixed here.
    return {5.0, frame->height() - 5.0};
}

int CentredTwips(int screen, int dialog) {
    // nearbyint rounds a half to the even number in the default rounding mode: (9600 - 5895) / 2
    // is 1852.5 and becomes 1852. Rounding halves upwards could put the expected place a pixel
    // off.
    return int(std::nearbyint((screen - dialog) / 2.0));
}

// The boxes of the Locations dialog, as the frame forwards them.
class LocationFields final : public PreferenceFields {
public:
    // Keeps a reference, so the dialog must outlive this object. LoadPreferences writes through it
    // without knowing the dialog.
    explicit LocationFields(frmLocation& dialog) : m_dialog(dialog) {}
    void SetPositionText(int index, const QString& text) override {
        m_dialog.SetPositionText(index, text);
    }
    void SetGridText(int index, const QString& locator) override {
        m_dialog.SetGridText(index, locator);
    }

private:
    frmLocation& m_dialog;
};

} // namespace

class TestLocations : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstLoadIsCentredWithGridSquareEntry();
    void loadsEditSettingsWithRepair_data();
    void loadsEditSettingsWithRepair();
    void initializeFillsForTheCurrentMap();
    void locatorBoxConvertsOrIsRefused();
    void positionBoxRecomputesBothLocators_data();
    void positionBoxRecomputesBothLocators();
    void refusedEntryInterruptsThePress();
    void refusedEntryRaisesThePressedButton_data();
    void refusedEntryRaisesThePressedButton();
    void clickIntoBoxSelectsItsText_data();
    void clickIntoBoxSelectsItsText();
    void okDrawsThePathOnTheCurrentMap_data();
    void okDrawsThePathOnTheCurrentMap();
    void cancelAppliesNothing();
    void defaultsStoredAndRetrieved_data();
    void defaultsStoredAndRetrieved();
    void contextHelp();
    void helpClickShowsTheTopicAlone_data();
    void helpClickShowsTheTopicAlone();
    void closeBoxStoresPlaceAndModes();
    void deletedWhileEditingShowsNothing();
    void fieldsLoadedBeforeTheControlsExistAreKept_data();
    void fieldsLoadedBeforeTheControlsExistAreKept();
    void unloadedWithoutControlsStoresWhatItRead_data();
    void unloadedWithoutControlsStoresWhatItRead();

private:
    frmLocation* Make();
    void Open();
    void Leave();

    // The dialog refers to the picture store and the map windows to the host. The cleanup function
    // therefore releases them in an order of its own, not simply from top to bottom.
    std::unique_ptr<platform::testing::TempSettings> settings;
    std::unique_ptr<FakeMapHost> host;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<platform::testing::ScriptedHelp> help;
    std::unique_ptr<frmImage> store;
    std::unique_ptr<frmLocation> dlg;
    // The map windows belong to their sub-windows, so these pointers do not own them; a QPointer
    // becomes null by itself when its window is deleted.
    QPointer<frmUSGrid> us;
    QPointer<frmWorldGrid> world;
};

void TestLocations::init() {
    // The temporary settings come first, so that whatever is created afterwards reads and writes
    // there.
    settings = std::make_unique<platform::testing::TempSettings>();
    host = std::make_unique<FakeMapHost>();
    dialogs = std::make_unique<ScriptedDialogs>();
    help = std::make_unique<platform::testing::ScriptedHelp>();
    store = std::make_unique<frmImage>();
    DefaultOrigin = PositionClass(40.6F, -75.3F);
    DefaultDestination = PositionClass(51.5F, -0.12F);
    // Deliberately not 6, to show that the dialog's own locators keep six characters whatever this
    // preference says.
    LocatorLength = 4;
    us = new frmUSGrid(*host);
    us->Load();
    // Leaves North America as the current map, which is what the tests expect unless they create
    // the world map.
    us->USInitialize();
}

void TestLocations::cleanup() {
    // A queued answer that nobody asked for means that an expected message box never came up, so
    // the test fails here.
    QVERIFY(dialogs->allAnswersUsed());
    // The dialog goes first, while the scripted message boxes and the picture store are still
    // there for it.
    dlg.reset();
    dialogs.reset();
    help.reset();
    // Deleting the sub-window takes the map window with it. This has to happen before the host is
    // released, and the world pointer is null in most tests.
    for (MapWindow* w : {static_cast<MapWindow*>(us.data()), static_cast<MapWindow*>(world.data())})
        if (w)
            delete w->SubWindow();
    store.reset();
    host.reset();
    settings.reset();
    // The circles, map states and edit flag are program-wide and would otherwise carry over into
    // the next test.
    USGreatCircle.reset();
    WorldGreatCircle.reset();
    ActiveGreatCircle.reset();
    USMapState = WorldMapState = 0;
    CurrentMap.clear();
    FindGridText.clear();
    FieldEditPending = false;
}

frmLocation* TestLocations::Make() {
    // The constructor reads the "Edit" settings, so a test has to store its values before this
    // call.
    dlg = std::make_unique<frmLocation>(*store);
    return dlg.get();
}

// As the frame opens it, without a modal loop.
void TestLocations::Open() {
    // A dialog made earlier is used again, so a test can open the same one twice.
    if (!dlg)
        Make();
    // Fills the boxes from the current map before the dialog appears.
    dlg->LocationInitialize();
    dlg->show();
    dlg->activateWindow();
    // Offscreen windows keep the focus window when hidden: activate by hand.
    QApplication::setActiveWindow(dlg.get());
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    // With the focus on OK no box is being edited yet, so a later change of focus is the test's
    // own doing.
    QTRY_COMPARE(QApplication::focusWidget(), dlg->ImageOK());
}

// Tabbing on to OK leaves the box being edited.
void TestLocations::Leave() {
    // The check runs during this call. Where a refusal is expected, its answer must already be
    // queued.
    dlg->ImageOK()->setFocus(Qt::TabFocusReason);
}

void TestLocations::firstLoadIsCentredWithGridSquareEntry() {
    Make();
    // 2745 and 5895 are the dialog's height and width in twips; without a stored place it is
    // centred on the screen.
    QCOMPARE(dlg->pos().y(), TwipsToPixelsY(CentredTwips(platform::ScreenHeightTwips(), 2745)));
    QCOMPARE(dlg->pos().x(), TwipsToPixelsX(CentredTwips(platform::ScreenWidthTwips(), 5895)));
    // In both pairs option 1 is grid square entry and option 0 is Lat/Long entry.
    for (QRadioButton* o : {dlg->OptionOrigin(1), dlg->OptionDest(1)})
        QVERIFY(o->isChecked());
    QVERIFY(dlg->TextGrid(0)->isEnabled() && dlg->TextGrid(1)->isEnabled());
    // The boxes of the form not chosen are disabled, so a position can be typed in one form at a
    // time.
    for (int i = 0; i < 4; ++i)
        QVERIFY(!dlg->TextPosition(i)->isEnabled());
    QCOMPARE(dlg->ImageOK()->PictureName(), QStringLiteral("ImageOKUp"));
    QCOMPARE(dlg->TextPosition(1)->Mask(), QStringLiteral(">### ##.# ?"));
    QCOMPARE(dlg->TextGrid(1)->Mask(), QStringLiteral(">??##??"));
}

void TestLocations::loadsEditSettingsWithRepair_data() {
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("dest");
    QTest::addColumn<bool>("placeKept");
    QTest::addColumn<bool>("originLatLong");
    QTest::addColumn<bool>("destLatLong");
    QTest::addColumn<bool>("sectionDeleted");
    // An empty string in these rows means that the key is not stored.
    QTest::newRow("stored True selects Lat/Long for the origin")
        << ""
        << ""
        << "True"
        << "False" << false << true << false << false;
    QTest::newRow("stored place is applied") << "1500"
                                             << "3000"
                                             << ""
                                             << "True" << true << false << true << false;
    // Top is read first, so nothing has been applied when the damage is found: the dialog is
    // centred and both options fall back to grid square.
    QTest::newRow("damaged Top clears the whole section")
        << "high"
        << "3000"
        << "True"
        << "True" << false << false << false << true;
    // Top and Left were already applied when Origin turned out to be damaged. The place therefore
    // stays, while both options fall back and the section is deleted.
    QTest::newRow("damaged Origin keeps the place read before it")
        << "1500"
        << "3000"
        << "maybe"
        << "True" << true << false << false << true;
}

void TestLocations::loadsEditSettingsWithRepair() {
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(QString, origin);
    QFETCH(QString, dest);
    const std::pair<const char*, QString> stored[] = {
        {"Top", top}, {"Left", left}, {"Origin", origin}, {"Dest", dest}};
    // Leaving the key out altogether tests a missing value, which is not the same as a stored
    // empty one.
    for (const auto& [key, value] : stored)
        if (!value.isEmpty())
            platform::SaveSetting(QStringLiteral("Edit"), QLatin1String(key), value);
    Make();
    QFETCH(bool, placeKept);
    // At 15 twips a pixel, Left 3000 is x 200 and Top 1500 is y 100.
    const QPoint expected =
        placeKept ? QPoint(200, 100)
                  : QPoint(TwipsToPixelsX(CentredTwips(platform::ScreenWidthTwips(), 5895)),
                           TwipsToPixelsY(CentredTwips(platform::ScreenHeightTwips(), 2745)));
    QCOMPARE(dlg->pos(), expected);
    QTEST(dlg->OptionOrigin(0)->isChecked(), "originLatLong");
    QTEST(dlg->OptionDest(0)->isChecked(), "destLatLong");
    // The two options exclude each other, and the enabled boxes must follow the chosen one.
    QCOMPARE(dlg->OptionOrigin(1)->isChecked(), !dlg->OptionOrigin(0)->isChecked());
    QCOMPARE(dlg->TextPosition(0)->isEnabled(), dlg->OptionOrigin(0)->isChecked());
    QCOMPARE(dlg->TextGrid(1)->isEnabled(), !dlg->OptionDest(0)->isChecked());
    // Dest is stored in each row, so its absence afterwards shows that the whole section was
    // deleted.
    QTEST(!settings->has("Edit", "Dest"), "sectionDeleted");
}

void TestLocations::initializeFillsForTheCurrentMap() {
    // Switched on first, so that the check below proves that filling the dialog ends the busy
    // pointer.
    platform::SetBusyPointer(true);
    Make();
    dlg->LocationInitialize();
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Edit North America Map Positions"));
    // The fraction of a degree times 60 gives the minutes: 40.6 is 40 36.0 and 0.12 is 000 07.2.
    // Longitudes have three digits for the degrees, latitudes two.
    const QString texts[] = {QStringLiteral("40 36.0 N"), QStringLiteral("075 18.0 W"),
                             QStringLiteral("51 30.0 N"), QStringLiteral("000 07.2 W")};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(dlg->TextPosition(i)->Text(), texts[i]);
    // Six characters although LocatorLength is 4.
    QCOMPARE(dlg->TextGrid(0)->Text(), QStringLiteral("FN20IO"));
    QCOMPARE(dlg->TextGrid(1)->Text(), QStringLiteral("IO91WL"));

    world = new frmWorldGrid(*host);
    world->Load();
    world->WorldInitialize();
    // Map positions are held in hundredths of a degree, so 1000 and 2000 are 10 degrees north and
    // 20 degrees east.
    world->MapOriginLat = 1000;
    world->MapOriginLong = 2000;
    // Brings the world map's circle into line with the new origin before the dialog is filled
    // again.
    world->DrawWorldGreatCircle();
    dlg->LocationInitialize();
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Edit World Map Positions"));
    QCOMPARE(dlg->TextPosition(0)->Text(), QStringLiteral("10 00.0 N"));
    QCOMPARE(dlg->TextPosition(1)->Text(), QStringLiteral("020 00.0 E"));
}

void TestLocations::locatorBoxConvertsOrIsRefused() {
    Open();
    platform::MaskEdBox* grid = dlg->TextGrid(0);
    // Passing through without a change keeps the exact positions.
    grid->setFocus(Qt::TabFocusReason);
    // Converting here would replace the exact position by the centre of FN20IO, and the longitude
    // would turn from 075 18.0 W into 075 17.5 W.
    Leave();
    QVERIFY(!FieldEditPending);
    QCOMPARE(dlg->TextPosition(0)->Text(), QStringLiteral("40 36.0 N"));
    QCOMPARE(dlg->TextPosition(1)->Text(), QStringLiteral("075 18.0 W"));

    grid->setFocus(Qt::TabFocusReason);
    // Entering the box marks an edit as under way, remembers the text for a refusal and selects
    // it, so that typing replaces it.
    QVERIFY(FieldEditPending);
    QCOMPARE(FieldTextBeforeEdit, QStringLiteral("FN20IO"));
    QCOMPARE(grid->selectedText(), QStringLiteral("FN20IO"));
    // Typed in lower case on purpose; the mask turns letters into capitals.
    QTest::keyClicks(grid, "fn42ab");
    Leave();
    QVERIFY(!FieldEditPending);
    // The subsquare's centre, 42.0625 N 71.9583 W.
    QCOMPARE(dlg->TextPosition(0)->Text(), FormatLatitude(42.0625F));
    QCOMPARE(dlg->TextPosition(1)->Text(), QStringLiteral("071 57.5 W"));
    // Editing the origin must leave the destination alone.
    QCOMPARE(dlg->TextPosition(2)->Text(), QStringLiteral("51 30.0 N"));

    // Four characters leave untyped places: refused, text and focus back.
    grid->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(grid, "FN42");
    dialogs->QueueAnswer(platform::MsgResult::Ok);
    Leave();
    QCOMPARE(dialogs->shown().size(), 1);
    QCOMPARE(dialogs->shown()[0].text, QStringLiteral("Invalid Gridsquare\r\nTry again"));
    QCOMPARE(dialogs->shown()[0].style, 48);
    // The text returns to what stood there when the box was entered, FN42AB, not to the FN20IO of
    // the first opening.
    QCOMPARE(grid->Text(), QStringLiteral("FN42AB"));
    QCOMPARE(QApplication::focusWidget(), grid);
    // The box has the focus again, so its edit counts as still under way.
    QVERIFY(FieldEditPending);
    QCOMPARE(dlg->TextPosition(1)->Text(), QStringLiteral("071 57.5 W"));
}

void TestLocations::positionBoxRecomputesBothLocators_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    // Digits and letter are typed without the blanks and the point, which the mask supplies:
    // 41000n becomes 41 00.0 N.
    QTest::newRow("accepted latitude") << "41000n" << QString() << QString();
    // Well formed but out of range, so the message names the limits; the malformed texts below get
    // the general one.
    QTest::newRow("95 degrees refused by range") << "95000N"
                                                 << "Enter Latitude between 89 59.9 N & 89 59.9 S"
                                                 << "Enter Latitude";
    QTest::newRow("west letter in a latitude box") << "45300W"
                                                   << "Invalid Entry"
                                                   << "Position Error";
    QTest::newRow("untyped places") << "45"
                                    << "Invalid Entry"
                                    << "Position Error";
}

void TestLocations::positionBoxRecomputesBothLocators() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Open();
    // Position boxes are disabled until Lat/Long entry is chosen.
    QTest::mouseClick(dlg->OptionOrigin(0), Qt::LeftButton);
    QVERIFY(dlg->TextPosition(0)->isEnabled() && !dlg->TextGrid(0)->isEnabled());
    // A marker in the other locator box. An accepted entry recomputes both locators and overwrites
    // it; a refused one must leave it standing.
    dlg->TextGrid(1)->SetText(QStringLiteral("AA00AA"));
    platform::MaskEdBox* lat = dlg->TextPosition(0);
    lat->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(lat, typed.toLatin1().constData());
    if (!message.isEmpty())
        dialogs->QueueAnswer(platform::MsgResult::Ok);
    Leave();
    if (message.isEmpty()) {
        QCOMPARE(lat->Text(), QStringLiteral("41 00.0 N"));
        GreatCircleClass c;
        // The longitude was not touched, so the expected locator combines the new 41.0 with the
        // old -75.3.
        QCOMPARE(dlg->TextGrid(0)->Text(), c.CalculateGridSquare(41.0F, -75.3F));
        QCOMPARE(dlg->TextGrid(1)->Text(), QStringLiteral("IO91WL"));
        QVERIFY(!FieldEditPending);
        return;
    }
    QCOMPARE(dialogs->shown().size(), 1);
    QCOMPARE(dialogs->shown()[0].text, message);
    QTEST(dialogs->shown()[0].title, "title");
    QCOMPARE(dialogs->shown()[0].style, ModalWarning);
    // A refusal puts the old text and the focus back and must not recompute anything.
    QCOMPARE(lat->Text(), QStringLiteral("40 36.0 N"));
    QCOMPARE(QApplication::focusWidget(), lat);
    QCOMPARE(dlg->TextGrid(1)->Text(), QStringLiteral("AA00AA"));
}

void TestLocations::refusedEntryInterruptsThePress() {
    Open();
    const float originBefore = us->MapOriginLat;
    platform::MaskEdBox* grid = dlg->TextGrid(0);
    grid->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(grid, "FN4");
    dialogs->QueueAnswer(platform::MsgResult::Ok);
    // The press takes the focus from the box, so the check runs before the button can act. Its
    // refusal must stop OK from closing the dialog and from changing the map.
    QTest::mouseClick(dlg->ImageOK(), Qt::LeftButton);
    QCOMPARE(dialogs->shown().size(), 1);
    QVERIFY(dlg->isVisible());
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(us->MapOriginLat, originBefore);
    QCOMPARE(dlg->ImageOK()->PictureName(), QStringLiteral("ImageOKUp"));

    // With a good text the same press works.
    QTest::keyClicks(grid, "FN42AB");
    // OK works from the texts in the boxes, so the rounding to tenths of a minute reaches the map:
    // 42 03.8 N is 42.0633 degrees, or 4206.33 in map units instead of 4206.25.
    QTest::mouseClick(dlg->ImageOK(), Qt::LeftButton);
    QVERIFY(!dlg->isVisible());
    // The boxes hold the converted texts: 42 03.8 N, not 42.0625 itself.
    QCOMPARE(us->MapOriginLat, ParsePosition(QStringLiteral("42 03.8 N")) * 100.0F);
}

void TestLocations::refusedEntryRaisesThePressedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("OK") << "ImageOK";
    QTest::newRow("Cancel") << "ImageCancel";
}

void TestLocations::refusedEntryRaisesThePressedButton() {
    QFETCH(QString, button);
    Open();
    // The object name doubles as the stem of the picture names, so name + "Up" is the raised
    // picture.
    auto* pressed = dlg->findChild<platform::PictureButton*>(button);
    QVERIFY(pressed);
    platform::MaskEdBox* grid = dlg->TextGrid(0);
    grid->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(grid, "FN4");
    dialogs->QueueAnswer(platform::MsgResult::Ok);
    // Only the press: the refusal's message box takes the release.
    QTest::mousePress(pressed, Qt::LeftButton);
    QCOMPARE(dialogs->shown().size(), 1);
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(pressed->PictureName(), button + "Up");
    // Compares the image as well as the name, since a button could carry the right name and still
    // show the pressed picture.
    QCOMPARE(pressed->Picture().toImage(), store->Picture(button + "Up").toImage());
    // A late release must not count as a click: even Cancel leaves the dialog open here.
    QTest::mouseRelease(pressed, Qt::LeftButton);
    QVERIFY(dlg->isVisible());
}

void TestLocations::clickIntoBoxSelectsItsText_data() {
    QTest::addColumn<bool>("latLong");
    QTest::addColumn<int>("box");
    QTest::newRow("locator box") << false << 0;
    QTest::newRow("longitude box") << true << 1;
}

void TestLocations::clickIntoBoxSelectsItsText() {
    QFETCH(bool, latLong);
    QFETCH(int, box);
    Open();
    if (latLong)
        QTest::mouseClick(dlg->OptionOrigin(0), Qt::LeftButton);
    // Box 0 is the origin's locator in one row and box 1 the origin's longitude in the other, so
    // both lie on the origin side.
    platform::MaskEdBox* entry = latLong ? dlg->TextPosition(box) : dlg->TextGrid(box);
    QVERIFY(entry->isEnabled());
    // A click in the middle of the text, as the user makes it.
    QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
    QCOMPARE(QApplication::focusWidget(), entry);
    QVERIFY(FieldEditPending);
    QCOMPARE(FieldTextBeforeEdit, entry->Text());
    // Polled, because the selection may be made only after the click itself has been handled.
    QTRY_COMPARE(entry->selectedText(), entry->Text());
    // Typing replaces the whole text.
    QTest::keyClick(entry, Qt::Key_Delete);
    // The mask's blanks and separators may remain; what matters is that no typed character is
    // left.
    QVERIFY(!entry->Text().contains(QRegularExpression(QStringLiteral("[0-9A-Z]"))));
}

void TestLocations::okDrawsThePathOnTheCurrentMap_data() {
    QTest::addColumn<bool>("onWorld");
    QTest::newRow("North America") << false;
    QTest::newRow("World, find marker shown") << true;
}

void TestLocations::okDrawsThePathOnTheCurrentMap() {
    QFETCH(bool, onWorld);
    MapWindow* map = us;
    if (onWorld) {
        world = new frmWorldGrid(*host);
        world->Load();
        world->WorldInitialize();
        // Puts the world map into its find state with the marker showing, so that the test can see
        // OK end that state and hide the marker.
        GridConverter.GridToPosition(QStringLiteral("JO01"));
        FindGridText = QStringLiteral("JO01");
        WorldMapState = 2;
        world->PaintFindGrid(FindGridText);
        QVERIFY(!world->lblFindGrid()->isHidden());
        map = world;
    } else {
        USMapState = 0;
    }
    Open();
    const QString texts[] = {QStringLiteral("42 30.0 N"), QStringLiteral("071 00.0 W"),
                             QStringLiteral("35 00.0 S"), QStringLiteral("150 00.0 E")};
    // The texts are set while grid square entry is still chosen. OK takes the position boxes
    // whichever form of entry is selected.
    for (int i = 0; i < 4; ++i)
        dlg->TextPosition(i)->SetText(texts[i]);
    // Counted beforehand, since opening the dialog or the map may already have changed the
    // captions.
    const int captions = host->changeCaptions;
    QTest::mouseClick(dlg->ImageOK(), Qt::LeftButton);

    QVERIFY(!dlg->isVisible());
    // Closing clears the title, and the next opening sets it again for the map that is current
    // then.
    QCOMPARE(dlg->windowTitle(), QString());
    QCOMPARE(map->MapState(), int16_t(1));
    QCOMPARE(host->changeCaptions, captions + 1);
    // Degrees times 100, with south and west negative: 42 30.0 N is 4250 and 071 00.0 W is -7100.
    QVERIFY(Near(map->MapOriginLat, 4250) && Near(map->MapOriginLong, -7100));
    QVERIFY(Near(map->MapDestLat, -3500) && Near(map->MapDestLong, 15000));
    QVERIFY(Near(map->CircleSlot()->DestLong(), 150.0F));
    QVERIFY(map->lblFindGrid()->isHidden());
    QVERIFY(!map->Picture2()->Overlay().empty());
}

void TestLocations::cancelAppliesNothing() {
    Open();
    dlg->TextPosition(0)->SetText(QStringLiteral("10 00.0 N"));
    const int captions = host->changeCaptions;
    QTest::mouseClick(dlg->ImageCancel(), Qt::LeftButton);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->windowTitle(), QString());
    QCOMPARE(host->changeCaptions, captions);
    // Still the default origin, 40.6 degrees times 100.
    QVERIFY(Near(us->MapOriginLat, 4060));
    // The next opening refills the boxes.
    Open();
    QCOMPARE(dlg->TextPosition(0)->Text(), QStringLiteral("40 36.0 N"));
}

void TestLocations::defaultsStoredAndRetrieved_data() {
    QTest::addColumn<bool>("destination");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("right on Origin stores")
        << false << int(Qt::RightButton) << "FN42MM has been Saved as the Default Origin Position"
        << "Default Origin Saved";
    // The locator in the message belongs to the stored default, not to the FN42MM that the test
    // puts into the box.
    QTest::newRow("left on Origin retrieves")
        << false << int(Qt::LeftButton)
        << "FN20IO has been Retrieved from your Default Origin Position"
        << "Default Origin Retrieved";
    QTest::newRow("right on Destination stores")
        << true << int(Qt::RightButton)
        << "FN42MM has been Saved as the Default Destination Position"
        << "Default Destination Saved";
    QTest::newRow("left on Destination retrieves")
        << true << int(Qt::LeftButton)
        << "IO91WL has been Retrieved from your Default Destination Position"
        << "Default Destination Retrieved";
    QTest::newRow("middle does nothing")
        << false << int(Qt::MiddleButton) << QString() << QString();
}

void TestLocations::defaultsStoredAndRetrieved() {
    QFETCH(bool, destination);
    QFETCH(int, button);
    QFETCH(QString, message);
    Open();
    // Position boxes 0 and 1 are the origin's latitude and longitude, 2 and 3 the destination's;
    // of the locators 0 is the origin's and 1 the destination's.
    const int lat = destination ? 2 : 0;
    const int grid = destination ? 1 : 0;
    // Typed but not yet left: the texts are taken as they stand.
    dlg->TextPosition(lat)->SetText(QStringLiteral("42 30.0 N"));
    // The three texts agree, as 42.5 N 71 W lies in FN42MM, so storing them gives a consistent
    // default.
    dlg->TextPosition(lat + 1)->SetText(QStringLiteral("071 00.0 W"));
    dlg->TextGrid(grid)->SetText(QStringLiteral("FN42MM"));
    if (!message.isEmpty())
        dialogs->QueueAnswer(platform::MsgResult::Ok);
    QGroupBox* frame = destination ? dlg->Frame3DDestination() : dlg->Frame3DOrigin();
    // Aimed at a bare spot of the frame, because its child controls take clicks of their own.
    mouse::DoubleClick(frame, FrameSpot(frame), Qt::MouseButton(button));

    PositionClass& def = destination ? DefaultDestination : DefaultOrigin;
    const char* prefix = destination ? "D" : "O";
    if (message.isEmpty()) {
        QVERIFY(dialogs->shown().isEmpty());
        QCOMPARE(dlg->TextGrid(grid)->Text(), QStringLiteral("FN42MM"));
        // The middle button is tried on the origin alone, so the value to find is the origin
        // default set in init.
        QVERIFY(Near(def.Latitude(), 40.6F));
        return;
    }
    QCOMPARE(dialogs->shown().size(), 1);
    QCOMPARE(dialogs->shown()[0].text, message);
    QTEST(dialogs->shown()[0].title, "title");
    QCOMPARE(dialogs->shown()[0].style, 64);
    if (button == int(Qt::RightButton)) {
        QVERIFY(Near(def.Latitude(), 42.5F) && Near(def.Longitude(), -71.0F));
        // The default goes to the store as formatted text, under OLat and OLong for the origin and
        // DLat and DLong for the destination.
        QCOMPARE(settings->get("Prefs", QStringLiteral("%1Lat").arg(QLatin1String(prefix))),
                 QStringLiteral("42 30.0 N"));
        QCOMPARE(settings->get("Prefs", QStringLiteral("%1Long").arg(QLatin1String(prefix))),
                 QStringLiteral("071 00.0 W"));
    } else {
        QCOMPARE(dlg->TextPosition(lat)->Text(), FormatLatitude(def.Latitude()));
        QCOMPARE(dlg->TextPosition(lat + 1)->Text(), FormatLongitude(def.Longitude()));
        // Retrieving reads the default held in memory and writes nothing to the store.
        QVERIFY(!settings->has("Prefs", "OLat"));
    }
}

void TestLocations::contextHelp() {
    Open();
    auto helpOn = [this] {
        QTest::mouseClick(dlg->SSCommandHelp(), Qt::LeftButton);
        QVERIFY(dlg->HelpMode());
        QCOMPARE(dlg->cursor().shape(), Qt::WhatsThisCursor);
    };
    auto lastTopic = [this] {
        // 0 stands for no help call so far.
        return help->calls().isEmpty() ? 0 : help->calls().back().contextId;
    };

    helpOn();
    // A second press on the help button leaves help mode without showing a topic.
    QTest::mouseClick(dlg->SSCommandHelp(), Qt::LeftButton);
    QVERIFY(!dlg->HelpMode());
    QVERIFY(help->calls().isEmpty());

    // Entering a box by the keyboard shows its topic, and nothing else happens.
    helpOn();
    // A marker text: entering a box normally remembers the box's text here, and in help mode it
    // must not.
    FieldTextBeforeEdit = QStringLiteral("unchanged");
    dlg->TextGrid(0)->setFocus(Qt::TabFocusReason);
    QCOMPARE(lastTopic(), 150);
    QVERIFY(!dlg->HelpMode());
    QVERIFY(FieldEditPending);
    QCOMPARE(FieldTextBeforeEdit, QStringLiteral("unchanged"));

    // Outside help mode a frame click shows nothing.
    const qsizetype calls = help->calls().size();
    mouse::Click(dlg->Frame3DOrigin(), FrameSpot(dlg->Frame3DOrigin()), Qt::LeftButton);
    QCOMPARE(help->calls().size(), calls);

    // A press on OK ends help mode, and OK works as usual.
    helpOn();
    // Help mode ends before the button acts, so the press gives no topic and still draws the path.
    QTest::mouseClick(dlg->ImageOK(), Qt::LeftButton);
    QVERIFY(!dlg->HelpMode());
    QCOMPARE(help->calls().size(), calls);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(USMapState, int16_t(1));
}

void TestLocations::helpClickShowsTheTopicAlone_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("context");
    QTest::newRow("origin frame") << "Frame3DOrigin" << "click" << 250;
    QTest::newRow("destination frame, double click retrieves nothing")
        << "Frame3DDestination" << "double click" << 260;
    QTest::newRow("origin input frame") << "Frame3DOrgSel" << "click" << 170;
    QTest::newRow("destination input frame") << "Frame3DDestSel" << "click" << 180;
    QTest::newRow("origin Lat/Long stays unselected") << "OptionOrigin(0)" << "click" << 170;
    // A double click must give one topic and must not choose the option on its second press.
    QTest::newRow("destination Lat/Long, double click") << "OptionDest(0)" << "double click" << 180;
    QTest::newRow("destination Lat/Long, space") << "OptionDest(0)" << "space" << 180;
    QTest::newRow("origin locator box takes no focus") << "TextGrid(0)" << "click" << 150;
    // A disabled box does not take the click itself, so the topic is that of the destination frame
    // around it.
    QTest::newRow("disabled latitude box reaches its frame") << "TextPosition(2)" << "click" << 260;
}

void TestLocations::helpClickShowsTheTopicAlone() {
    QFETCH(QString, target);
    QFETCH(QString, gesture);
    QFETCH(int, context);
    Open();
    auto* control = dlg->findChild<QWidget*>(target);
    QVERIFY(control != nullptr);
    // An entry under way in another box: a focus change would check it.
    dlg->TextGrid(1)->setFocus(Qt::TabFocusReason);
    // A key goes to the control that has the focus, so the option needs it before the key is sent.
    if (gesture == QLatin1String("space"))
        control->setFocus(Qt::TabFocusReason);
    QWidget* const focus = QApplication::focusWidget();
    const bool pending = FieldEditPending;
    // The options chosen, the boxes enabled and their texts.
    const auto state = [this] {
        // Everything a click could change is put into one list, so a single comparison covers it.
        QStringList s;
        for (int i = 0; i < 2; ++i)
            s << QString::number(dlg->OptionOrigin(i)->isChecked())
              << QString::number(dlg->OptionDest(i)->isChecked())
              << QString::number(dlg->TextGrid(i)->isEnabled()) << dlg->TextGrid(i)->Text();
        for (int i = 0; i < 4; ++i)
            s << QString::number(dlg->TextPosition(i)->isEnabled()) << dlg->TextPosition(i)->Text();
        return s;
    };
    const QStringList before = state();
    // Pressed by code and not by the mouse, so the entry under way keeps the focus.
    dlg->SSCommandHelp()->click();
    QVERIFY(dlg->HelpMode());

    QWindow* window = dlg->windowHandle();
    // The point is given in the dialog's coordinates and the event is sent to the window, so Qt
    // decides which control receives it, as with a real pointer.
    const QPoint at = control->mapTo(dlg.get(), QPoint(4, control->height() - 5));
    if (gesture == QLatin1String("click"))
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
    else if (gesture == QLatin1String("double click"))
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    else
        QTest::keyClick(window, Qt::Key_Space);

    // One topic for one gesture; the second press of a double click must not ask for help again.
    QCOMPARE(help->calls().size(), 1);
    QCOMPARE(help->calls().front().kind, platform::testing::ScriptedHelp::Call::Popup);
    QCOMPARE(help->calls().front().contextId, context);
    QCOMPARE(help->calls().front().owner.data(), dlg.get());
    QVERIFY(!dlg->HelpMode());
    QCOMPARE(dlg->cursor().shape(), Qt::ArrowCursor);
    // Nothing else: no option chosen, no box enabled or changed, no entry
    // checked, the focus where it was (a message box would fail the test).
    QCOMPARE(state(), before);
    // Focus and edit flag are compared with the values taken before help mode, because the entry
    // under way must go on unchecked.
    QCOMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(FieldEditPending, pending);
    QVERIFY(dlg->isVisible());
}

void TestLocations::closeBoxStoresPlaceAndModes() {
    Open();
    QTest::mouseClick(dlg->OptionOrigin(0), Qt::LeftButton);
    dlg->move(150, 90);
    // Read back after the move, because the window system may not place the dialog exactly where
    // it was asked to.
    const QPoint at = dlg->pos();
    dlg->TextPosition(0)->SetText(QStringLiteral("10 00.0 N"));
    const int captions = host->changeCaptions;
    dlg->close();
    QVERIFY(!dlg->isVisible());
    // Closing unloads the dialog but does not delete it, so it can still be asked and opened
    // again.
    QVERIFY(!dlg->IsLoaded());
    QCOMPARE(settings->get("Edit", "Top"), QString::number(at.y() * 15));
    QCOMPARE(settings->get("Edit", "Left"), QString::number(at.x() * 15));
    QCOMPARE(settings->get("Edit", "Origin"), QStringLiteral("True"));
    QCOMPARE(settings->get("Edit", "Dest"), QStringLiteral("False"));
    // The typed latitude is dropped: the close box applies nothing to the map, but it does store
    // place and options.
    QCOMPARE(host->changeCaptions, captions);
    QVERIFY(Near(us->MapOriginLat, 4060));

    // The next opening loads it again from what was stored.
    dlg->move(0, 0);
    // The dialog was moved to the corner first, so finding it at its old place shows that the
    // store was read again.
    dlg->LocationInitialize();
    QVERIFY(dlg->IsLoaded());
    QCOMPARE(dlg->pos(), at);
    QVERIFY(dlg->OptionOrigin(0)->isChecked());
}

void TestLocations::deletedWhileEditingShowsNothing() {
    Open();
    dlg->TextGrid(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(dlg->TextGrid(0), "FN4");
    // The focus leaves the box while the dialog is being destroyed. The incomplete FN4 must not be
    // checked then, since no answer is queued for a message.
    dlg.reset();
    QVERIFY(dialogs->shown().isEmpty());
}

void TestLocations::fieldsLoadedBeforeTheControlsExistAreKept_data() {
    QTest::addColumn<bool>("show");
    QTest::newRow("a control asked for") << false;
    QTest::newRow("the dialog shown") << true;
}

void TestLocations::fieldsLoadedBeforeTheControlsExistAreKept() {
    QFETCH(bool, show);
    platform::SaveSetting("Edit", "Origin", "True");
    platform::SaveSetting("Prefs", "OLat", "35 41.0 N");
    platform::SaveSetting("Prefs", "OLong", "139 42.0 E");
    platform::SaveSetting("Prefs", "DLat", "33 52.5 S");
    platform::SaveSetting("Prefs", "DLong", "151 12.0 E");
    Make();
    LocationFields fields(*dlg);
    // The texts arrive while the dialog has no boxes yet, so it has to hold them until the
    // controls are created.
    LoadPreferences(fields);
    QVERIFY(dlg->findChild<platform::MaskEdBox*>() == nullptr);

    if (show) {
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    } else {
        // Asking for one control is enough to create them, without showing the dialog.
        dlg->ImageCancel();
    }
    auto* box = dlg->findChild<platform::MaskEdBox*>();
    QVERIFY(box != nullptr);
    QCOMPARE(box->isVisible(), show);

    const QString texts[] = {QStringLiteral("35 41.0 N"), QStringLiteral("139 42.0 E"),
                             QStringLiteral("33 52.5 S"), QStringLiteral("151 12.0 E")};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(dlg->TextPosition(i)->Text(), texts[i]);
    // The locators are worked out from the positions: 35.683 N 139.7 E lies in PM95UQ and 33.875 S
    // 151.2 E in QF56OD.
    QCOMPARE(dlg->TextGrid(0)->Text(), QStringLiteral("PM95UQ"));
    QCOMPARE(dlg->TextGrid(1)->Text(), QStringLiteral("QF56OD"));
    // Lat/Long entry for the origin as stored, the design's Grid Square for
    // the destination.
    QVERIFY(dlg->OptionOrigin(0)->isChecked() && !dlg->OptionOrigin(1)->isChecked());
    // No Dest key is stored, so the destination keeps grid square entry while the origin follows
    // its stored True.
    QVERIFY(dlg->OptionDest(1)->isChecked() && !dlg->OptionDest(0)->isChecked());
    QVERIFY(dlg->TextPosition(1)->isEnabled() && !dlg->TextGrid(0)->isEnabled());
    QVERIFY(!dlg->TextPosition(2)->isEnabled() && dlg->TextGrid(1)->isEnabled());
    QCOMPARE(dlg->ImageOK()->PictureName(), QStringLiteral("ImageOKUp"));
}

void TestLocations::unloadedWithoutControlsStoresWhatItRead_data() {
    // Origin and destination differ in both rows, so mixing up the two keys would show.
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("dest");
    QTest::newRow("origin Lat/Long") << "True"
                                     << "False";
    QTest::newRow("destination Lat/Long") << "False"
                                          << "True";
}

void TestLocations::unloadedWithoutControlsStoresWhatItRead() {
    // A run that never opened the dialog, as the frame shuts down.
    QFETCH(QString, origin);
    QFETCH(QString, dest);
    platform::SaveSetting("Edit", "Top", "1500");
    platform::SaveSetting("Edit", "Left", "3000");
    platform::SaveSetting("Edit", "Origin", origin);
    platform::SaveSetting("Edit", "Dest", dest);
    Make();
    // Unloading has to work from the values read at construction, since there are no option
    // buttons to ask.
    dlg->Unload();
    // Merely storing the settings must not create the controls.
    QVERIFY(dlg->findChild<platform::MaskEdBox*>() == nullptr);
    // 1500 and 3000 are whole pixels, 100 and 200, so passing through the window's place does not
    // alter them.
    QCOMPARE(settings->get("Edit", "Top"), QStringLiteral("1500"));
    QCOMPARE(settings->get("Edit", "Left"), QStringLiteral("3000"));
    QCOMPARE(settings->get("Edit", "Origin"), origin);
    QCOMPARE(settings->get("Edit", "Dest"), dest);
}

QTEST_MAIN(TestLocations)
#include "tst_frmlocation.moc"
