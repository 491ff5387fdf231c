/*
 * Drives the Preferences dialog with simulated mouse and key events over a started frame, then
 * reads the outcome from the temporary settings store, the global preference variables and the
 * labels of the map and readout. Before each test init starts a frame from four stored positions
 * and deletes them again, so the starting values cannot be mistaken for stored ones. The dialog
 * calls back into the frame through FrameHost. An entry becomes pending when its box gets the
 * focus and is checked when the focus leaves or OK is pressed, and many tests turn on that order.
 */
#include "appstate/loadpreferences.h"
#include "appstate/preferences.h"
#include "mainwindow/beamreadout.h"
#include "mainwindow/frmgrids.h"
#include "mainwindow/frmprefs.h"

#include "engine/entryvalidation.h"
#include "engine/greatcircleclass.h"
#include "engine/positiontext.h"
#include "logdata/logstate.h"
#include "maps/frmusgrid.h"
#include "maps/frmworldgrid.h"
#include "maps/maplabel.h"
#include "maps/mapstate.h"
#include "platform/color.h"
#include "platform/maskedit.h"
#include "platform/msgbox.h"
#include "platform/picturebutton.h"
#include "platform/settingsstore.h"
#include "platform/testing/scripteddialogs.h"
#include "platform/testing/scriptedhelp.h"
#include "platform/testing/tempsettings.h"

#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using platform::MaskEdBox;
using platform::PictureButton;
using platform::testing::ScriptedDialogs;
using platform::testing::ScriptedHelp;
using platform::testing::TempSettings;

namespace {

// What the frame will do for the dialog, done here by hand.
class FrameHost final : public PrefsHost {
public:
    // Keeps a reference only, so the frame must outlive any use of the host. Each call goes
    // straight on to the frame, so its effect can be read from the real map and readout.
    explicit FrameHost(frmGrids& frame) : m_frame(frame) {}
    void ChangeCaptions(GreatCircleClass& circle) override { m_frame.ChangeCaptions(circle); }
    void ClearBeamLabels() override { m_frame.ClearBeamLabels(); }
    void EraseLabels() override { m_frame.EraseLabels(); }
    frmUSGrid* USGrid() const override { return m_frame.USGrid(); }
    frmWorldGrid* WorldGrid() const override { return m_frame.WorldGrid(); }
    void SetMainCaption() override { m_frame.SetMainCaption(); }

private:
    frmGrids& m_frame;
};

QColor TextColor(const QWidget* label) {
    return label->palette().color(QPalette::WindowText);
}

} // namespace

// The Preferences dialog over a started frame with the North America map and
// its path, driven through its controls.
class PrefsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showFillsEveryFieldFromThePreferences();
    void okStoresEveryPreference();
    void refusedEntryIsNeverStored_data();
    void refusedEntryIsNeverStored();
    void locatorEntryFillsThePositionBoxes();
    void cancelChangesNothing();
    void okAppliesToTheMapAndReadout_data();
    void okAppliesToTheMapAndReadout();
    void okWithNoMapEmptiesTheReadout();
    void enterAndEscapeWaitForAPendingEntry();
    void globePictureClearsTheOriginCaption();
    void fieldsLoadedBeforeTheControlsExistAreKept_data();
    void fieldsLoadedBeforeTheControlsExistAreKept();

private:
    void Show();
    void Edit(MaskEdBox* box, const QString& text);
    void ClickOk(int tab = 0);
    void PickColor(int row, int color);
    QString Stored(const char* section, const char* key) const {
        return m_store->get(QLatin1String(section), QLatin1String(key));
    }

    std::unique_ptr<TempSettings> m_store;
    std::unique_ptr<frmGrids> m_frame;
    std::unique_ptr<FrameHost> m_host;
    std::unique_ptr<frmPrefs> m_prefs;
    std::unique_ptr<ScriptedHelp> m_help;
};

void PrefsTest::init() {
    // Comes first: the settings saved below, and those the frame loads, must go to the temporary
    // store.
    m_store = std::make_unique<TempSettings>();
    // The positions the frame starts with: 40 36.0 N is 40.6 degrees, and west is negative, so 075
    // 18.0 W is -75.3. Later tests count on the 40.6.
    platform::SaveSetting("Prefs", "OLat", "40 36.0 N");
    platform::SaveSetting("Prefs", "OLong", "075 18.0 W");
    platform::SaveSetting("Prefs", "DLat", "51 30.0 N");
    platform::SaveSetting("Prefs", "DLong", "000 07.2 W");
    m_frame = std::make_unique<frmGrids>();
    QVERIFY(m_frame->Load());
    // From here on only the dialog writes these keys.
    for (const char* key : {"OLat", "OLong", "DLat", "DLong"})
        platform::DeleteSetting("Prefs", QLatin1String(key));
    m_help = std::make_unique<ScriptedHelp>();
    // The host needs the frame and the dialog needs the host, so they are made in this order.
    m_host = std::make_unique<FrameHost>(*m_frame);
    m_prefs = std::make_unique<frmPrefs>(*m_frame->Images(), *m_host, m_frame.get());
}

void PrefsTest::cleanup() {
    // The dialog goes first because it was given the frame's pictures and the host.
    m_prefs.reset();
    if (m_frame && !m_frame->Ended()) {
        ScriptedDialogs dialogs;
        // Queued before close so that a question asked on the way out is answered and does not
        // wait for a user.
        dialogs.QueueAnswer(platform::MsgResult::Yes);
        m_frame->close();
    }
    m_frame.reset();
    m_host.reset();
    m_help.reset();
    m_store.reset();
    // Globals outlive the frame, so they are put back for the next test.
    LogOpen = false;
    FieldEditPending = false;
}

// A failed QVERIFY in this helper marks the test as failed but returns only from the helper; the
// caller runs on.
void PrefsTest::Show() {
    m_prefs->show();
    QVERIFY(QTest::qWaitForWindowActive(m_prefs.get()));
    // The offscreen platform keeps its focus window across a hide from a key
    // press, and so does not activate the dialog when it is shown again.
    if (!m_prefs->isActiveWindow())
        QApplication::setActiveWindow(m_prefs.get());
    QVERIFY(m_prefs->isActiveWindow());
}

// Taking the focus is what makes the entry pending. SetText then replaces the whole text without
// key presses; the check comes later, when the focus leaves or OK is pressed.
void PrefsTest::Edit(MaskEdBox* box, const QString& text) {
    box->setFocus();
    QVERIFY(box->hasFocus());
    QVERIFY(FieldEditPending);
    box->SetText(text);
}

// Pressing checks a pending entry and releasing applies and closes, so both events are needed.
// Tests that look at the state in between send them one at a time.
void PrefsTest::ClickOk(int tab) {
    QTest::mousePress(m_prefs->ImageOK(tab), Qt::LeftButton);
    QTest::mouseRelease(m_prefs->ImageOK(tab), Qt::LeftButton);
}

// The row's button opens the palette, the panel picks the colour and the palette's own OK takes it
// over. Rows 0 to 4 are state, grid, origin, destination and worked.
void PrefsTest::PickColor(int row, int color) {
    QTest::mouseClick(m_prefs->Command1(row), Qt::LeftButton);
    QTest::mouseClick(m_prefs->SSFrame1()->pnlColor(color), Qt::LeftButton);
    QTest::mouseClick(m_prefs->SSFrame1()->ImageColorOK(), Qt::LeftButton);
}

void PrefsTest::showFillsEveryFieldFromThePreferences() {
    DistanceUnits = 2;
    LocatorLength = 6;
    DefaultOrigin = PositionClass(40.5F, -74.0F);
    // A negative latitude is south and a negative longitude west. -33.875 must show as 33 52.5 S,
    // since 0.875 of a degree is 52.5 minutes.
    DefaultDestination = PositionClass(-33.875F, 151.2F);
    StateColor = 0x800000;
    GridColor = 0x008000;
    OriginColor = 0x808000;
    DestColor = 0x000080;
    WorkedColor = 0x800080;
    // What LoadPreferences left in the boxes is replaced by fresh texts.
    m_prefs->SetPositionText(0, QStringLiteral("40 30.0 n"));
    Show();

    QVERIFY(m_prefs->Option3D1(2)->isChecked());
    QVERIFY(m_prefs->OptionLocator(1)->isChecked());
    QCOMPARE(m_prefs->TextPosition(0)->Text(), QString("40 30.0 N"));
    QCOMPARE(m_prefs->TextPosition(1)->Text(), QString("074 00.0 W"));
    // Worked out from the position: 106 degrees east of 180 W is field F (5 x 20) and square 3 (3
    // x 2), with nothing left for A; 130.5 degrees from the south pole is N, 0 and, with 0.5
    // degree left in steps of 2.5 minutes, M.
    QCOMPARE(m_prefs->TextGrid(0)->Text(), QString("FN30AM"));
    QCOMPARE(m_prefs->TextPosition(2)->Text(), QString("33 52.5 S"));
    QCOMPARE(m_prefs->TextPosition(3)->Text(), QString("151 12.0 E"));
    QCOMPARE(m_prefs->TextGrid(1)->Text(), QString("QF56OD"));
    const std::array<int32_t, 5> colors{0x800000, 0x008000, 0x808000, 0x000080, 0x800080};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(m_prefs->Shape1(i)->FillColor(), colors[static_cast<size_t>(i)]);
    QCOMPARE(m_prefs->SelectedColor(), int16_t(16));
    QVERIFY(!FieldEditPending);
    QCOMPARE(m_prefs->SSTab1()->currentIndex(), 0);

    // Unconfirmed edits are gone at the next showing; the tab stays.
    QTest::mouseClick(m_prefs->Option3D1(0), Qt::LeftButton);
    m_prefs->SSTab1()->setCurrentIndex(2);
    QTest::keyClick(m_prefs->Option3D1(0), Qt::Key_Escape);
    QVERIFY(!m_prefs->isVisible());
    Show();
    QVERIFY(m_prefs->Option3D1(2)->isChecked());
    QCOMPARE(m_prefs->SSTab1()->currentIndex(), 2);
}

void PrefsTest::okStoresEveryPreference() {
    Show();
    // Typed as the user types it: the mask skips its literals and upper-cases.
    MaskEdBox* lat = m_prefs->TextPosition(0);
    lat->setFocus();
    // Home puts the cursor on the first place, so typing overwrites the old text from its start.
    QTest::keyClick(lat, Qt::Key_Home);
    QTest::keyClicks(lat, "4136.0n");
    QCOMPARE(lat->Text(), QString("41 36.0 N"));
    Edit(m_prefs->TextPosition(1), QStringLiteral("072 30.0 w"));
    Edit(m_prefs->TextPosition(2), QStringLiteral("35 41.0 N"));
    Edit(m_prefs->TextPosition(3), QStringLiteral("139 42.0 E"));
    m_prefs->SSTab1()->setCurrentIndex(1);
    // The click takes the focus out of the longitude box, which checks the pending entry and
    // refreshes the locator. It also opens the palette for row 0, so the next clicks go straight
    // to it.
    QTest::mouseClick(m_prefs->Command1(0), Qt::LeftButton);
    QVERIFY(!FieldEditPending);
    QCOMPARE(m_prefs->TextGrid(1)->Text(), QString("PM95UQ"));
    QTest::mouseClick(m_prefs->SSFrame1()->pnlColor(12), Qt::LeftButton);
    QTest::mouseClick(m_prefs->SSFrame1()->ImageColorOK(), Qt::LeftButton);
    PickColor(4, 10);
    m_prefs->SSTab1()->setCurrentIndex(2);
    QTest::mouseClick(m_prefs->Option3D1(0), Qt::LeftButton);
    m_prefs->TextCallsign()->setFocus();
    QTest::keyClicks(m_prefs->TextCallsign(), "K1ABC/W6");
    m_prefs->SSTab1()->setCurrentIndex(0);
    QTest::mouseClick(m_prefs->OptionLocator(1), Qt::LeftButton);
    ClickOk();

    QVERIFY(!m_prefs->isVisible());
    QCOMPARE(Stored("Prefs", "OLat"), QString("41 36.0 N"));
    QCOMPARE(Stored("Prefs", "OLong"), QString("072 30.0 W"));
    QCOMPARE(Stored("Prefs", "DLat"), QString("35 41.0 N"));
    QCOMPARE(Stored("Prefs", "DLong"), QString("139 42.0 E"));
    // The store holds the number of the option button, 1, while the variable holds the length, 6.
    QCOMPARE(Stored("Prefs", "Digits"), QString("1"));
    QCOMPARE(Stored("Prefs", "Units"), QString("0"));
    // Colours are stored as decimal text: 0x0000FF becomes 255 and 0x00FF00 becomes 65280.
    QCOMPARE(Stored("Colors", "StateColor"), QString("255"));
    // Colours nobody picked are stored as well, with the values they had.
    QCOMPARE(Stored("Colors", "GridColor"), QString("0"));
    QCOMPARE(Stored("Colors", "OriginColor"), QString("255"));
    QCOMPARE(Stored("Colors", "DestColor"), QString("16777215"));
    QCOMPARE(Stored("Colors", "WorkedColor"), QString("65280"));
    // The callsign as typed, in the store, the variable and the caption.
    QCOMPARE(Stored("Prefs", "Callsign"), QString("K1ABC/W6"));
    QCOMPARE(Callsign, QString("K1ABC/W6"));
    QCOMPARE(m_frame->Caption(), QString("Tessarine-K1ABC/W6"));

    QCOMPARE(DefaultOrigin.Latitude(), 41.6F);
    QCOMPARE(DefaultOrigin.Longitude(), -72.5F);
    QCOMPARE(DefaultDestination.Latitude(), ParsePosition("35 41.0 N"));
    QCOMPARE(DefaultDestination.Longitude(), 139.7F);
    QCOMPARE(LocatorLength, int16_t(6));
    QCOMPARE(DistanceUnits, int16_t(0));
    QCOMPARE(StateColor, 0x0000FF);
    QCOMPARE(WorkedColor, 0x00FF00);
    // The path on the map stays where it was.
    QCOMPARE(USGreatCircle->OriginLat(), 40.6F);
}

void PrefsTest::refusedEntryIsNeverStored_data() {
    QTest::addColumn<bool>("locator");
    // For positions 0 and 1 are the origin's latitude and longitude, 2 and 3 the destination's;
    // for locators 0 is the origin and 1 the destination.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("style");
    const QString latRange = QStringLiteral("Enter Latitude between 89 59.9 N & 89 59.9 S");
    const QString lonRange = QStringLiteral("Enter Longitude between 180 00.0 E & 180 00.0 W");
    const QString badSquare = QStringLiteral("Invalid Gridsquare\r\nTry again");
    QTest::newRow("latitude of 91 degrees")
        << false << 0 << "91 00.0 N" << latRange << "Enter Latitude" << 4144;
    // Latitude ends at 89 59.9, so a round 90 is refused, while the longitude range includes 180
    // 00.0.
    QTest::newRow("latitude of exactly 90")
        << false << 2 << "90 00.0 S" << latRange << "Enter Latitude" << 4144;
    QTest::newRow("latitude with a longitude letter") << false << 2 << "45 30.0 W"
                                                      << "Invalid Entry"
                                                      << "Position Error" << 4144;
    QTest::newRow("longitude past 180")
        << false << 1 << "180 00.1 E" << lonRange << "Enter Longitude" << 4144;
    QTest::newRow("untyped places in a longitude") << false << 3 << "12"
                                                   << "Invalid Entry"
                                                   << "Position Error" << 4144;
    QTest::newRow("locator not filled")
        << true << 1 << "FN2" << badSquare << "Invalid Gridsquare" << 48;
    // Field letters run from A to R, 18 of them, so S is the first one refused.
    QTest::newRow("locator field letter past R")
        << true << 0 << "SN20AA" << badSquare << "Invalid Gridsquare" << 48;
}

void PrefsTest::refusedEntryIsNeverStored() {
    QFETCH(bool, locator);
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(int, style);
    Show();
    MaskEdBox* box = locator ? m_prefs->TextGrid(index) : m_prefs->TextPosition(index);
    const QString before = box->Text();
    const QString originLatitude = m_prefs->TextPosition(0)->Text();
    Edit(box, typed);

    ScriptedDialogs dialogs;
    dialogs.QueueAnswer(platform::MsgResult::Ok);
    // Only the press is sent, so the state after the refusal can be examined before the release.
    QTest::mousePress(m_prefs->ImageOK(0), Qt::LeftButton);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.shown()[0].text, message);
    QCOMPARE(dialogs.shown()[0].title, title);
    QCOMPARE(dialogs.shown()[0].style, style);
    QCOMPARE(box->Text(), before);
    QVERIFY(box->hasFocus());
    QVERIFY(FieldEditPending);
    // The picture is up again, so the press no longer counts and the release below must not store
    // or close.
    QCOMPARE(m_prefs->ImageOK(0)->PictureName(), QString("ImageOKUp"));
    QTest::mouseRelease(m_prefs->ImageOK(0), Qt::LeftButton);
    QVERIFY(m_prefs->isVisible());
    QVERIFY(!m_store->has("Prefs", "OLat"));
    QVERIFY(!m_store->has("Colors", "StateColor"));

    // The second press acts on the restored text.
    ClickOk();
    // Still one message in all: the restored text is valid and raises no second one.
    QCOMPARE(dialogs.shown().size(), 1);
    QVERIFY(!m_prefs->isVisible());
    QCOMPARE(Stored("Prefs", "OLat"), originLatitude);
    if (!locator)
        QCOMPARE(Stored("Prefs", index == 0   ? "OLat"
                                 : index == 1 ? "OLong"
                                 : index == 2 ? "DLat"
                                              : "DLong"),
                 before);
}

void PrefsTest::locatorEntryFillsThePositionBoxes() {
    Show();
    MaskEdBox* grid = m_prefs->TextGrid(1);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Home);
    QTest::keyClicks(grid, "pm95tq");
    QCOMPARE(grid->Text(), QString("PM95TQ"));
    // The press checks the locator and writes its centre into the destination's two boxes.
    QTest::mousePress(m_prefs->ImageOK(0), Qt::LeftButton);
    // The centre by hand: T is 19 steps of 5 minutes past 138 E, plus 2.5, giving 139 37.5; Q is
    // 16 steps of 2.5 minutes past 35 N, plus 1.25, giving 41.25 minutes, shown as 41.3.
    GreatCircleClass centre;
    centre.GridToPosition(QStringLiteral("PM95TQ"));
    const QString lat = FormatLatitude(centre.Latitude());
    const QString lon = FormatLongitude(centre.Longitude());
    QCOMPARE(lat, QString("35 41.3 N"));
    QCOMPARE(lon, QString("139 37.5 E"));
    QCOMPARE(m_prefs->TextPosition(2)->Text(), lat);
    QCOMPARE(m_prefs->TextPosition(3)->Text(), lon);
    QCOMPARE(m_prefs->TextPosition(0)->Text(), QString("40 36.0 N"));
    QCOMPARE(m_prefs->ImageOK(0)->PictureName(), QString("ImageOKDwn"));
    QTest::mouseRelease(m_prefs->ImageOK(0), Qt::LeftButton);

    QCOMPARE(Stored("Prefs", "DLat"), lat);
    QCOMPARE(Stored("Prefs", "DLong"), lon);
    QCOMPARE(DefaultDestination.Longitude(), ParsePosition(lon));
}

void PrefsTest::cancelChangesNothing() {
    frmUSGrid* us = m_frame->USGrid();
    const QColor stateBefore = TextColor(us->LabelState(0));
    Show();
    Edit(m_prefs->TextPosition(0), QStringLiteral("10 00.0 S"));
    m_prefs->SSTab1()->setCurrentIndex(1);
    PickColor(0, 2);
    // The swatch in the dialog changes at once; StateColor does not follow before OK.
    QCOMPARE(m_prefs->Shape1(0)->FillColor(), 0x008000);
    m_prefs->SSTab1()->setCurrentIndex(2);
    QTest::mouseClick(m_prefs->Option3D1(2), Qt::LeftButton);
    QTest::mousePress(m_prefs->ImageCancel(2), Qt::LeftButton);
    QCOMPARE(m_prefs->ImageCancel(2)->PictureName(), QString("ImageCancelDwn"));
    QTest::mouseRelease(m_prefs->ImageCancel(2), Qt::LeftButton);

    QVERIFY(!m_prefs->isVisible());
    QCOMPARE(StateColor, 0xFF0000);
    QCOMPARE(DistanceUnits, int16_t(1));
    QCOMPARE(DefaultOrigin.Latitude(), 40.6F);
    QCOMPARE(TextColor(us->LabelState(0)), stateBefore);
    for (const char* key : {"Units", "Digits", "OLat", "OLong", "DLat", "DLong"})
        QVERIFY2(!m_store->has("Prefs", QLatin1String(key)), key);
    QVERIFY(!m_store->has("Colors", "StateColor"));

    // Showing again refills the controls from the unchanged preferences, which drops the cancelled
    // edits.
    Show();
    QCOMPARE(m_prefs->Shape1(0)->FillColor(), 0xFF0000);
    QCOMPARE(m_prefs->TextPosition(0)->Text(), QString("40 36.0 N"));
    QVERIFY(m_prefs->Option3D1(1)->isChecked());
}

void PrefsTest::okAppliesToTheMapAndReadout_data() {
    // units and digits are option button numbers; 0 and 1 for digits select locators of 4 and 6
    // characters.
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("destination");
    QTest::newRow("statute miles, 4 digits") << 0 << 0 << "3517.0 statute miles"
                                             << "Destination  51 30.0 N  000 07.2 W  IO91";
    QTest::newRow("kilometres, 6 digits") << 2 << 1 << "5659.6 kilometers"
                                          << "Destination  51 30.0 N  000 07.2 W  IO91WL";
}

void PrefsTest::okAppliesToTheMapAndReadout() {
    QFETCH(int, units);
    QFETCH(int, digits);
    QFETCH(QString, distance);
    QFETCH(QString, destination);
    frmUSGrid* us = m_frame->USGrid();
    QCOMPARE(CurrentMap, QString("US"));
    // The starting readout is in nautical miles, so both rows bring a real change of unit.
    QCOMPARE(m_frame->Readout()->LabelDistance()->text(), QString("3056.1 nautical miles"));
    Show();
    m_prefs->SSTab1()->setCurrentIndex(1);
    PickColor(0, 12);
    PickColor(1, 10);
    m_prefs->SSTab1()->setCurrentIndex(2);
    QTest::mouseClick(m_prefs->Option3D1(units), Qt::LeftButton);
    m_prefs->SSTab1()->setCurrentIndex(0);
    QTest::mouseClick(m_prefs->OptionLocator(digits), Qt::LeftButton);
    ClickOk();

    // A colour number keeps red in its low byte, so 0x0000FF has to appear as QColor(0xFF, 0, 0).
    for (int i = 0; i < 49; ++i)
        QCOMPARE(TextColor(us->LabelState(i)), QColor(0xFF, 0, 0));
    for (int i = 0; i < 20; ++i)
        QCOMPARE(TextColor(us->Label1(i)), QColor(0, 0xFF, 0));
    QCOMPARE(m_frame->Readout()->LabelDistance()->text(), distance);
    // The beam heading is the same in both rows, as neither units nor locator length bears on it.
    QCOMPARE(m_frame->Readout()->LabelBeam()->text(), QString("050.8"));
    QCOMPARE(us->LabelDest()->text(), destination);
}

void PrefsTest::okWithNoMapEmptiesTheReadout() {
    m_frame->MdiArea()->closeAllSubWindows();
    QVERIFY(CurrentMap.isEmpty());
    // Filled by hand after the map is closed, so that the empty readout below can only be the work
    // of OK.
    GreatCircleClass circle;
    circle.SetDestLat(10.0F);
    circle.CalculateCourseDistance(1);
    m_frame->ChangeCaptions(circle);
    QVERIFY(!m_frame->Readout()->LabelDistance()->text().isEmpty());
    Show();
    ClickOk();
    QVERIFY(m_frame->Readout()->LabelBeam()->text().isEmpty());
    QVERIFY(m_frame->Readout()->LabelDistance()->text().isEmpty());
    QCOMPARE(Stored("Prefs", "Units"), QString("1"));
}

void PrefsTest::enterAndEscapeWaitForAPendingEntry() {
    Show();
    MaskEdBox* lat = m_prefs->TextPosition(2);
    Edit(lat, QStringLiteral("12 30.0 S"));
    // With an entry pending neither key may apply or close the dialog.
    QTest::keyClick(lat, Qt::Key_Return);
    QTest::keyClick(lat, Qt::Key_Escape);
    QVERIFY(m_prefs->isVisible());
    QVERIFY(!m_store->has("Prefs", "DLat"));

    // On an option button the entry has been checked, and Enter applies.
    QTest::mouseClick(m_prefs->OptionLocator(1), Qt::LeftButton);
    QVERIFY(m_prefs->OptionLocator(1)->hasFocus());
    // The click moved the focus and so had the entry checked; only now does Enter apply.
    QVERIFY(!FieldEditPending);
    QTest::keyClick(m_prefs->OptionLocator(1), Qt::Key_Return);
    QVERIFY(!m_prefs->isVisible());
    QCOMPARE(Stored("Prefs", "DLat"), QString("12 30.0 S"));
    QCOMPARE(Stored("Prefs", "Digits"), QString("1"));

    // Esc hides without storing; the strip has the focus after showing.
    Show();
    QTest::mouseClick(m_prefs->OptionLocator(0), Qt::LeftButton);
    QTest::keyClick(m_prefs->OptionLocator(0), Qt::Key_Escape);
    QVERIFY(!m_prefs->isVisible());
    // Still 1, although option 0 was chosen before Escape.
    QCOMPARE(Stored("Prefs", "Digits"), QString("1"));
    Show();
    QVERIFY2(m_prefs->TabStrip()->hasFocus(),
             qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                    : QString("none")));
    // Key_Enter is the keypad key, which Qt tells apart from Key_Return; it must apply as well.
    QTest::keyClick(m_prefs->TabStrip(), Qt::Key_Enter);
    QVERIFY(!m_prefs->isVisible());
}

void PrefsTest::globePictureClearsTheOriginCaption() {
    Show();
    QCOMPARE(m_prefs->SSTab1()->currentIndex(), 0);
    auto* globe = m_prefs->findChild<QLabel*>(QStringLiteral("Image1"));
    auto* origin = m_prefs->findChild<QGroupBox*>(QStringLiteral("Frame3DOrigin"));
    QVERIFY(globe != nullptr && origin != nullptr);
    // Where the style puts the caption, measured with the frame's font.
    QStyleOptionGroupBox option;
    // initFrom fills in only what any widget has; the group box fields set after it have to match
    // what the box uses when it paints itself.
    option.initFrom(origin);
    option.text = origin->title();
    option.lineWidth = 1;
    option.textAlignment = origin->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // The style answers in the group box's own coordinates; adding its position makes the
    // rectangle comparable with that of the globe, which is moved in the same way. Both need the
    // same parent for this.
    const QRect caption =
        origin->style()
            ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, origin)
            .translated(origin->pos());
    // Proves the rectangle is wide enough for the title, as an empty one would never intersect
    // anything.
    QVERIFY(caption.width() >= origin->fontMetrics().horizontalAdvance(origin->title()));
    // What shows of the picture: its place less the frames in front of it.
    const QRegion shown = globe->visibleRegion().translated(globe->pos());
    // A fully hidden picture would pass the last check without testing it.
    QVERIFY(!shown.isEmpty());
    QVERIFY2(!shown.intersects(caption), "the picture shows through the caption");
}

void PrefsTest::fieldsLoadedBeforeTheControlsExistAreKept_data() {
    QTest::addColumn<bool>("show");
    QTest::newRow("a control asked for") << false;
    QTest::newRow("the dialog shown") << true;
}

void PrefsTest::fieldsLoadedBeforeTheControlsExistAreKept() {
    QFETCH(bool, show);
    // The frame's start-up leaves its dialog without controls.
    QVERIFY(m_frame->Prefs()->findChild<QTabWidget*>() == nullptr);

    // The units and positions differ from those the frame started with, so old values left in the
    // controls would be noticed.
    platform::SaveSetting("Prefs", "Units", "2");
    platform::SaveSetting("Prefs", "Digits", "1");
    platform::SaveSetting("Prefs", "OLat", "35 41.0 N");
    platform::SaveSetting("Prefs", "OLong", "139 42.0 E");
    platform::SaveSetting("Prefs", "DLat", "33 52.5 S");
    platform::SaveSetting("Prefs", "DLong", "151 12.0 E");
    const std::array<const char*, 5> keys{"StateColor", "GridColor", "OriginColor", "DestColor",
                                          "WorkedColor"};
    const std::array<int32_t, 5> colors{0x800000, 0x008000, 0x808000, 0x000080, 0x800080};
    for (size_t i = 0; i < 5; ++i)
        platform::SaveSetting("Colors", QLatin1String(keys[i]), QString::number(colors[i]));
    // The dialog receives the values while it has no controls, so it has to keep them until it
    // builds some.
    LoadPreferences(*m_prefs);
    QVERIFY(m_prefs->findChild<QTabWidget*>() == nullptr);

    // Asking for a control builds them all without showing the dialog; showing builds them too.
    // The loaded values must survive either way.
    if (show)
        Show();
    else
        m_prefs->TextPosition(0);
    auto* tabs = m_prefs->findChild<QTabWidget*>();
    QVERIFY(tabs != nullptr);
    // Asking for a control must not make the dialog visible as a side effect.
    QCOMPARE(tabs->isVisible(), show);
    QCOMPARE(tabs->currentIndex(), 0);

    QVERIFY(m_prefs->Option3D1(2)->isChecked());
    QVERIFY(!m_prefs->Option3D1(1)->isChecked());
    QVERIFY(m_prefs->OptionLocator(1)->isChecked());
    QVERIFY(!m_prefs->OptionLocator(0)->isChecked());
    QCOMPARE(m_prefs->TextPosition(0)->Text(), QString("35 41.0 N"));
    QCOMPARE(m_prefs->TextPosition(1)->Text(), QString("139 42.0 E"));
    QCOMPARE(m_prefs->TextPosition(2)->Text(), QString("33 52.5 S"));
    QCOMPARE(m_prefs->TextPosition(3)->Text(), QString("151 12.0 E"));
    // The settings hold no locator; it has to be derived from the position.
    QCOMPARE(m_prefs->TextGrid(0)->Text(), QString("PM95UQ"));
    QCOMPARE(m_prefs->TextGrid(1)->Text(), QString("QF56OD"));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(m_prefs->Shape1(i)->FillColor(), colors[static_cast<size_t>(i)]);
    QCOMPARE(m_prefs->ImageOK(0)->PictureName(), QString("ImageOKUp"));
    QCOMPARE(m_prefs->ImageCancel(2)->PictureName(), QString("ImageCancelUp"));
}

QTEST_MAIN(PrefsTest)
#include "tst_prefs.moc"
