/*
 * Drives a real preferences dialog with simulated mouse, key and focus input and compares its
 * samples, palette, help calls and position with expected values. A colour travels in steps: a
 * palette click highlights an entry, the palette's OK or a double click copies it into the row's
 * sample, and the dialog's OK moves it on to the global colour and the settings store. Globals
 * such as StateColor, WorkedColor and FieldEditPending outlive a dialog, so init and cleanup reset
 * them. A test that needs other colours or stored places sets them before it builds the dialog.
 */
#include "nomapshost.h"

#include "appstate/preferences.h"
#include "formservices/frmimage.h"
#include "mainwindow/frmpalette.h"
#include "mainwindow/frmprefs.h"

#include "engine/entryvalidation.h"
#include "maps/mapstate.h"
#include "platform/maskedit.h"
#include "platform/picturebutton.h"
#include "platform/settingsstore.h"
#include "platform/testing/scriptedhelp.h"
#include "platform/testing/tempsettings.h"
#include "platform/windowmanager.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <cmath>
#include <memory>

using platform::testing::ScriptedHelp;
using platform::testing::TempSettings;

namespace {

// A double click as the platform delivers it: press, release, the
// double-click press, release.
void DoubleClick(QWidget* w) {
    const QPoint at = w->rect().center();
    // Highlights the colour, so that the double-click press sent next has an entry to apply.
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, {});
    // sendEvent delivers before it returns, so the visibility test below already sees whether the
    // palette closed.
    QApplication::sendEvent(w, &dbl);
    // A palette closed by the double click gets no release.
    if (w->isVisible())
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

} // namespace

// The colour palette, the context-help mode and the dialog's place.
class PrefsPaletteTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each test function and, for the data-driven ones,
    // around each row, so no row sees the dialog or settings of the one before.
    void init();
    void cleanup();
    void paletteOkWithoutHighlightKeepsTheSample();
    void confirmedColourIsStoredByTheDialogOk();
    void changeOnAnotherRowRetitlesAndKeepsTheHighlight();
    void doubleClickAppliesAndCloses();
    void cancelOfThePaletteKeepsTheSample();
    // Qt Test finds the rows by the _data suffix. The column names and types declared there must
    // match the QFETCH lines of the test itself.
    void helpModeShowsTheTopicOfWhatIsClicked_data();
    void helpModeShowsTheTopicOfWhatIsClicked();
    void placeIsReadWithRepairAndWrittenOnUnload_data();
    void placeIsReadWithRepairAndWrittenOnUnload();

private:
    void Show();
    ColorPalette* Palette() const { return m_prefs->SSFrame1(); }

    // Members are destroyed in reverse order, so m_prefs stands last: the dialog is built from the
    // images and the host and has to go before them.
    std::unique_ptr<TempSettings> m_store;
    std::unique_ptr<ScriptedHelp> m_help;
    std::unique_ptr<frmImage> m_images;
    NoMapsHost m_host;
    std::unique_ptr<frmPrefs> m_prefs;
};

void PrefsPaletteTest::init() {
    m_store = std::make_unique<TempSettings>();
    m_help = std::make_unique<ScriptedHelp>();
    m_images = std::make_unique<frmImage>();
    // A fresh host sets its call counters back, which lets a test expect exactly 1 after a single
    // OK.
    m_host = NoMapsHost();
    CurrentMap.clear();
    // These are the known starting samples: row 0 shows StateColor and row 4 WorkedColor.
    StateColor = 0xFF0000;
    WorkedColor = 0xFFFFFF;
}

void PrefsPaletteTest::cleanup() {
    // The dialog goes first, while the images, help and settings it may use still exist.
    m_prefs.reset();
    m_images.reset();
    m_help.reset();
    m_store.reset();
    // An entry left under way by a test would otherwise be seen as pending by the next one.
    FieldEditPending = false;
}

void PrefsPaletteTest::Show() {
    // A dialog that already exists is reused, so a test can close it and call Show again to see
    // what the same object displays on reopening.
    if (!m_prefs)
        m_prefs = std::make_unique<frmPrefs>(*m_images, m_host);
    m_prefs->show();
    QVERIFY(QTest::qWaitForWindowActive(m_prefs.get()));
    // The colour rows with their Command1 buttons are on tab 1, and a widget on a page that is not
    // current could not be clicked.
    m_prefs->SSTab1()->setCurrentIndex(1);
}

void PrefsPaletteTest::paletteOkWithoutHighlightKeepsTheSample() {
    Show();
    QVERIFY(!Palette()->isVisible());
    QCOMPARE(Palette()->title(), QString("Choose Color"));
    QTest::mouseClick(m_prefs->Command1(3), Qt::LeftButton);
    QVERIFY(Palette()->isVisible());
    QVERIFY(Palette()->isEnabled());
    QCOMPARE(Palette()->title(), QString("Destination Color"));
    // The cast gives both sides of QCOMPARE the same type, as ColorRow is 16 bits wide.
    QCOMPARE(ColorRow, int16_t(3));
    for (int k = 0; k < 16; ++k)
        QCOMPARE(Palette()->pnlColor(k)->Color(), PaletteColors[static_cast<size_t>(k)]);
    const int32_t before = m_prefs->Shape1(3)->FillColor();
    // No colour was clicked, so there is nothing to apply: OK has to close and disable the palette
    // and leave the sample of row 3 alone.
    QTest::mouseClick(Palette()->ImageColorOK(), Qt::LeftButton);
    QVERIFY(!Palette()->isVisible());
    QVERIFY(!Palette()->isEnabled());
    QCOMPARE(m_prefs->Shape1(3)->FillColor(), before);
}

void PrefsPaletteTest::confirmedColourIsStoredByTheDialogOk() {
    // Entry 9 is 0xFF0000, the very value init gives StateColor. Starting from 0 makes the change
    // visible, and it has to be set before Show fills the sample.
    StateColor = 0;
    Show();
    QTest::mouseClick(m_prefs->Command1(0), Qt::LeftButton);
    QTest::mouseClick(Palette()->pnlColor(9), Qt::LeftButton);
    QVERIFY(Palette()->pnlColor(9)->Highlighted());
    QCOMPARE(m_prefs->SelectedColor(), int16_t(9));
    // The sample changes with the palette's OK, the preference only with the dialog's.
    QCOMPARE(m_prefs->Shape1(0)->FillColor(), 0);
    QTest::mouseClick(Palette()->ImageColorOK(), Qt::LeftButton);
    QCOMPARE(m_prefs->Shape1(0)->FillColor(), 0xFF0000);
    QVERIFY(!Palette()->pnlColor(9)->Highlighted());
    // Entries run from 0 to 15, so 16 means that no colour is selected.
    QCOMPARE(m_prefs->SelectedColor(), int16_t(16));
    QCOMPARE(StateColor, 0);

    // Press and release are sent apart so that the pressed picture can be checked in between; the
    // dialog closes on the release.
    QTest::mousePress(m_prefs->ImageOK(1), Qt::LeftButton);
    QCOMPARE(m_prefs->ImageOK(1)->PictureName(), QString("ImageOKDwn"));
    QTest::mouseRelease(m_prefs->ImageOK(1), Qt::LeftButton);
    QVERIFY(!m_prefs->isVisible());
    QCOMPARE(StateColor, 0xFF0000);
    // Colours are stored as decimal text: 0xFF0000 is 255 * 65536 = 16711680.
    QCOMPARE(m_store->get("Colors", "StateColor"), QString("16711680"));
    // No map shown: the read-out and the end labels are emptied.
    QCOMPARE(m_host.clearBeamLabels, 1);
    QCOMPARE(m_host.eraseLabels, 1);
    QCOMPARE(m_host.changeCaptions, 0);
}

void PrefsPaletteTest::changeOnAnotherRowRetitlesAndKeepsTheHighlight() {
    Show();
    const int32_t origin = m_prefs->Shape1(2)->FillColor();
    QTest::mouseClick(m_prefs->Command1(2), Qt::LeftButton);
    QTest::mouseClick(Palette()->pnlColor(3), Qt::LeftButton);
    // One entry is highlighted at a time, so choosing 5 takes the highlight from 3.
    QTest::mouseClick(Palette()->pnlColor(5), Qt::LeftButton);
    QVERIFY(!Palette()->pnlColor(3)->Highlighted());
    // The palette is still open from row 2. This click points it at row 4 but keeps entry 5, so
    // the OK below puts 0x800080 into sample 4 while sample 2 keeps its original colour.
    QTest::mouseClick(m_prefs->Command1(4), Qt::LeftButton);
    QCOMPARE(Palette()->title(), QString("Worked/Verified Grid Color"));
    QVERIFY(Palette()->pnlColor(5)->Highlighted());
    QCOMPARE(m_prefs->SelectedColor(), int16_t(5));
    QTest::mouseClick(Palette()->ImageColorOK(), Qt::LeftButton);
    QCOMPARE(m_prefs->Shape1(4)->FillColor(), 0x800080);
    QCOMPARE(m_prefs->Shape1(2)->FillColor(), origin);
}

void PrefsPaletteTest::doubleClickAppliesAndCloses() {
    Show();
    QTest::mouseClick(m_prefs->Command1(1), Qt::LeftButton);
    // No separate OK is clicked: the double click has to copy entry 6, 0x008080, into sample 1,
    // close the palette and clear the selection back to 16.
    DoubleClick(Palette()->pnlColor(6));
    QVERIFY(!Palette()->isVisible());
    QCOMPARE(m_prefs->Shape1(1)->FillColor(), 0x008080);
    QCOMPARE(m_prefs->SelectedColor(), int16_t(16));
}

void PrefsPaletteTest::cancelOfThePaletteKeepsTheSample() {
    Show();
    QTest::mouseClick(m_prefs->Command1(4), Qt::LeftButton);
    QTest::mouseClick(Palette()->pnlColor(1), Qt::LeftButton);
    QTest::mouseClick(Palette()->ImageColorCancel(), Qt::LeftButton);
    QVERIFY(!Palette()->isVisible());
    QVERIFY(!Palette()->pnlColor(1)->Highlighted());
    QCOMPARE(m_prefs->Shape1(4)->FillColor(), 0xFFFFFF);

    // A colour confirmed in the palette is dropped by the dialog's Cancel.
    QTest::mouseClick(m_prefs->Command1(4), Qt::LeftButton);
    // This time the sample does change, to 0x800000, so the dialog's Cancel has something to
    // discard. Neither the global nor the stored key may follow it.
    DoubleClick(Palette()->pnlColor(1));
    QCOMPARE(m_prefs->Shape1(4)->FillColor(), 0x800000);
    QTest::mouseClick(m_prefs->ImageCancel(1), Qt::LeftButton);
    QVERIFY(!m_prefs->isVisible());
    QCOMPARE(WorkedColor, 0xFFFFFF);
    QVERIFY(!m_store->has("Colors", "WorkedColor"));
    // The same dialog object is shown again, so the sample must have been refilled from
    // WorkedColor and not kept at the discarded 0x800000.
    Show();
    QCOMPARE(m_prefs->Shape1(4)->FillColor(), 0xFFFFFF);
}

void PrefsPaletteTest::helpModeShowsTheTopicOfWhatIsClicked_data() {
    // The target is an object name for findChild. A gesture other than click, double click or
    // focus ends in the final else of the test, which sends the space key.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("topic");
    // Help mode disables the option buttons, and Qt passes a mouse event on a disabled widget to
    // its parent. The expected topic is therefore the frame's: 190 here, as in the next row.
    QTest::newRow("disabled locator option reaches its frame")
        << "OptionLocator(1)" << "click" << 190;
    QTest::newRow("locator frame, double click") << "Frame3D2" << "double click" << 190;
    QTest::newRow("disabled unit option reaches its frame") << "Option3D1(0)" << "click" << 240;
    QTest::newRow("distance units frame") << "Frame3D4" << "click" << 240;
    QTest::newRow("origin latitude box takes no focus") << "TextPosition(0)" << "click" << 120;
    QTest::newRow("origin longitude box entered") << "TextPosition(1)" << "focus" << 130;
    QTest::newRow("destination latitude box, double click")
        << "TextPosition(2)" << "double click" << 125;
    QTest::newRow("destination longitude box") << "TextPosition(3)" << "click" << 140;
    QTest::newRow("origin locator box") << "TextGrid(0)" << "click" << 150;
    QTest::newRow("destination locator box entered") << "TextGrid(1)" << "focus" << 160;
    QTest::newRow("state names change button, palette stays shut")
        << "Command1(0)" << "click" << 200;
    QTest::newRow("grid designators change button, double click")
        << "Command1(1)" << "double click" << 210;
    QTest::newRow("origin change button, space") << "Command1(2)" << "space" << 220;
    QTest::newRow("destination change button") << "Command1(3)" << "click" << 230;
    QTest::newRow("worked change button, palette keeps its row")
        << "Command1(4)" << "click" << 340;
    QTest::newRow("colour of the worked palette, nothing highlighted")
        << "pnlColor(7)" << "click" << 345;
    QTest::newRow("colour of the worked palette, double click applies nothing")
        << "pnlColor(12)" << "double click" << 345;
}

void PrefsPaletteTest::helpModeShowsTheTopicOfWhatIsClicked() {
    QFETCH(QString, target);
    QFETCH(QString, gesture);
    QFETCH(int, topic);
    Show();
    // The worked row's palette is open with a colour highlighted, ready to be
    // applied by a double click.
    QTest::mouseClick(m_prefs->Command1(4), Qt::LeftButton);
    QTest::mouseClick(Palette()->pnlColor(3), Qt::LeftButton);
    QWidget* w = m_prefs->findChild<QWidget*>(target);
    QVERIFY(w != nullptr);
    // Brings the page with the target to the front. If no page contains it, the tab opened by Show
    // stays.
    for (int tab = 0; tab < 3; ++tab)
        if (m_prefs->SSTab1()->widget(tab)->isAncestorOf(w))
            m_prefs->SSTab1()->setCurrentIndex(tab);
    // On the positions tab an entry is under way in another box: a focus
    // change would check it.
    if (m_prefs->SSTab1()->currentIndex() == 0)
        m_prefs->TextGrid(target == QLatin1String("TextGrid(1)") ? 0 : 1)->setFocus();
    // The button needs the focus before help mode starts: the key goes to the focus widget, and
    // the focus recorded next must already be this one for the comparison at the end to hold.
    if (gesture == QLatin1String("space"))
        w->setFocus(Qt::TabFocusReason);
    QWidget* const focus = QApplication::focusWidget();
    const bool pending = FieldEditPending;
    // The texts, samples and options the dialog would apply.
    const auto fields = [this] {
        // Yields 15 strings: 4 positions, 2 locators, 5 samples, 3 unit options and 1 locator
        // option. Comparing the whole list shows a change in one of them without naming it
        // beforehand.
        QStringList f;
        for (int i = 0; i < 4; ++i)
            f << m_prefs->TextPosition(i)->Text();
        f << m_prefs->TextGrid(0)->Text() << m_prefs->TextGrid(1)->Text();
        for (int i = 0; i < 5; ++i)
            f << QString::number(m_prefs->Shape1(i)->FillColor());
        for (int i = 0; i < 3; ++i)
            f << QString::number(m_prefs->Option3D1(i)->isChecked());
        f << QString::number(m_prefs->OptionLocator(1)->isChecked());
        return f;
    };
    const QStringList before = fields();

    // Each tab has its own help button, so the index follows the tab chosen above.
    QTest::mouseClick(m_prefs->SSCommandHelp(m_prefs->SSTab1()->currentIndex()), Qt::LeftButton);
    QVERIFY(m_prefs->HelpMode());
    QVERIFY(!m_prefs->OptionLocator(0)->isEnabled());
    QVERIFY(!m_prefs->Option3D1(2)->isEnabled());
    QCOMPARE(m_prefs->cursor().shape(), Qt::WhatsThisCursor);

    // Input goes to the window rather than to the target, so Qt itself picks the receiver under
    // the point. That is how a click on a disabled option gets to its frame.
    QWindow* window = m_prefs->windowHandle();
    // A point 4 pixels in from the corner stays on a frame itself, where its middle could be
    // covered by a child.
    const QPoint at = w->mapTo(m_prefs.get(), QPoint(4, 4));
    if (gesture == QLatin1String("focus"))
        w->setFocus(Qt::TabFocusReason);
    else if (gesture == QLatin1String("click"))
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
    else if (gesture == QLatin1String("double click"))
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    else
        QTest::keyClick(window, Qt::Key_Space);

    // One call is expected for a double click too: the first press uses up help mode, and the rest
    // of the gesture must neither open a second topic nor act on the target.
    QCOMPARE(m_help->calls().size(), 1);
    QCOMPARE(m_help->calls()[0].kind, ScriptedHelp::Call::Popup);
    QCOMPARE(m_help->calls()[0].contextId, topic);
    QCOMPARE(m_help->calls()[0].owner.data(), static_cast<QWidget*>(m_prefs.get()));
    QVERIFY(!m_prefs->HelpMode());
    QVERIFY(m_prefs->OptionLocator(0)->isEnabled());
    QVERIFY(m_prefs->Option3D1(2)->isEnabled());
    // Nothing else: the palette as it was, no sample, option or text
    // changed, no entry checked and the focus where it was, unless the
    // keyboard brought it.
    QVERIFY(!Palette()->isHidden());
    QCOMPARE(Palette()->title(), QString("Worked/Verified Grid Color"));
    QCOMPARE(m_prefs->SelectedColor(), int16_t(3));
    QVERIFY(Palette()->pnlColor(3)->Highlighted());
    QCOMPARE(fields(), before);
    // The focus gesture moves the focus itself, so these two comparisons cannot apply to it.
    if (gesture != QLatin1String("focus")) {
        QCOMPARE(QApplication::focusWidget(), focus);
        QCOMPARE(FieldEditPending, pending);
    }
    QVERIFY(m_prefs->isVisible());
}

void PrefsPaletteTest::placeIsReadWithRepairAndWrittenOnUnload_data() {
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("topCentred");
    QTest::addColumn<bool>("leftCentred");
    QTest::newRow("both stored") << "1500"
                                 << "3000" << false << false;
    QTest::newRow("damaged top is centred") << "high"
                                            << "3000" << true << false;
    QTest::newRow("empty left is centred") << "1500"
                                           << "" << false << true;
    // A null QString means that the key is not written at all, while the "" of the row above is
    // stored as an empty value.
    QTest::newRow("absent keys are centred") << QString() << QString() << true << true;
}

void PrefsPaletteTest::placeIsReadWithRepairAndWrittenOnUnload() {
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(bool, topCentred);
    QFETCH(bool, leftCentred);
    if (!top.isNull())
        platform::SaveSetting("Pref", "Top", top);
    if (!left.isNull())
        platform::SaveSetting("Pref", "Left", left);
    // The settings must be saved first, as the constructor already places the dialog. It is not
    // shown here, so the window system has no chance to move it before the check.
    m_prefs = std::make_unique<frmPrefs>(*m_images, m_host);

    // Repeats the expected centring in twips, 15 to the pixel. With a screen height of 16200 and a
    // dialog height of 3300, half the rest is 6450, which gives 430 pixels; the integer division
    // drops any remainder. The stored values convert the same way, 1500 to 100 and 3000 to 200.
    const auto centred = [](int screen, int size) {
        return static_cast<int>(std::nearbyint((screen - size) / 2.0)) / 15;
    };
    const int y = topCentred ? centred(platform::ScreenHeightTwips(), 3300) : 100;
    const int x = leftCentred ? centred(platform::ScreenWidthTwips(), 6210) : 200;
    QCOMPARE(m_prefs->pos(), QPoint(x, y));
    // A value that had to be replaced by centring is no longer in the store: the damaged "high"
    // and the empty text are removed on reading, while a good value stays.
    QCOMPARE(m_store->has("Pref", "Top"), !topCentred);
    QCOMPARE(m_store->has("Pref", "Left"), !leftCentred);

    // Unload writes the place back in twips: 40 * 15 = 600 for the top and 300 * 15 = 4500 for the
    // left.
    m_prefs->move(300, 40);
    m_prefs->Unload();
    QCOMPARE(m_store->get("Pref", "Top"), QString("600"));
    QCOMPARE(m_store->get("Pref", "Left"), QString("4500"));
    QVERIFY(!m_prefs->Loaded());
}

// Supplies main with a QApplication and runs the private slots. The class is declared in a source
// file, so its moc output has to be included below.
QTEST_MAIN(PrefsPaletteTest)
#include "tst_prefs_palette.moc"
