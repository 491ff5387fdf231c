/*
 * Checks the heading and distance labels of the beam read-out and the tip that belongs to the
 * heading. A great circle is calculated from two positions, handed to the read-out, and the label
 * texts are compared with figures worked out beforehand. The tip draws on two sources, the heading
 * shown in the label and the circle of the current map, so its tests set the globals CurrentMap
 * and USGreatCircle as well. Those globals and DistanceUnits outlive a single test, which is why
 * init puts them back before each one.
 */
#include "appstate/preferences.h"
#include "mainwindow/beamreadout.h"

#include "engine/greatcircleclass.h"
#include "maps/mapstate.h"
#include "platform/tiptool.h"

#include <QLabel>

#include <QtTest>
#include <memory>

namespace {

// A circle whose results are the given course and distance.
GreatCircleClass PathWith(float originLat, float originLong, float destLat, float destLong) {
    // The positions go in before the calculation, because the course and distance are worked out
    // from them.
    GreatCircleClass c;
    c.SetOriginLat(originLat);
    c.SetOriginLong(originLong);
    c.SetDestLat(destLat);
    c.SetDestLong(destLong);
    c.CalculateCourseDistance(1);
    return c;
}

} // namespace

class ReadoutTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void headingAndDistanceTexts_data();
    void headingAndDistanceTexts();
    void unknownUnitLeavesDistance();
    void clearEmptiesBoth();
    void tipTexts_data();
    void tipTexts();
    void tipNeedsAHeadingAndAMap();
    void tipShowsAfterRestOverHeading();
    void tipFollowsTheHeading_data();
    void tipFollowsTheHeading();

private:
    // The bar owns the window the read-out is built on; m_readout is a plain pointer and is valid
    // for the current bar only.
    std::unique_ptr<QWidget> m_bar;
    BeamReadout* m_readout = nullptr;
};

void ReadoutTest::init() {
    // Replacing the bar ends the previous one, so m_readout is set anew at once.
    m_bar = std::make_unique<QWidget>();
    m_readout = new BeamReadout(m_bar.get());
    // Tests that leave the unit alone rely on 1, nautical miles, as in the text "3056.1 nautical
    // miles".
    DistanceUnits = 1;
    CurrentMap.clear();
    USGreatCircle.reset();
}

void ReadoutTest::headingAndDistanceTexts_data() {
    QTest::addColumn<int>("units");
    QTest::addColumn<float>("destLat");
    QTest::addColumn<QString>("beam");
    QTest::addColumn<QString>("distance");
    // Due north along a meridian: 1000 nautical miles is 1000/60 degrees of latitude.
    const float thousandMiles = 1000.0F / 60.0F;
    QTest::newRow("statute") << 0 << thousandMiles << "000.0"
                             << "1150.8 statute miles";
    QTest::newRow("nautical") << 1 << thousandMiles << "000.0"
                              << "1000.0 nautical miles";
    // 1000 nautical miles at 1.852 km each would print as 1852.0, so the expected 1851.9 pins the
    // figure of the engine's own conversion and rounding.
    QTest::newRow("kilometres") << 2 << thousandMiles << "000.0"
                                << "1851.9 kilometers";
    // Equal end points have no course; the read-out then shows 000.0 and a zero distance instead
    // of failing.
    QTest::newRow("same point") << 0 << 0.0F << "000.0"
                                << "0.0 statute miles";
}

void ReadoutTest::headingAndDistanceTexts() {
    QFETCH(int, units);
    QFETCH(float, destLat);
    QFETCH(QString, beam);
    QFETCH(QString, distance);
    DistanceUnits = static_cast<int16_t>(units);
    GreatCircleClass c = PathWith(0, 0, destLat, 0);
    m_readout->ChangeCaptions(c);
    QCOMPARE(m_readout->LabelBeam()->text(), beam);
    QCOMPARE(m_readout->LabelDistance()->text(), distance);
    // Red, and sized to the text.
    QCOMPARE(m_readout->LabelBeam()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // The label has to be resized after its text is set, or a longer distance would be cut off.
    QCOMPARE(m_readout->LabelDistance()->width(), m_readout->LabelDistance()->sizeHint().width());
}

void ReadoutTest::unknownUnitLeavesDistance() {
    GreatCircleClass c = PathWith(40.6F, -75.3F, 51.5F, -0.12F);
    m_readout->ChangeCaptions(c);
    const QString before = m_readout->LabelDistance()->text();
    // 5 is none of the units 0, 1 and 2 covered above. The heading still follows the new path,
    // while the distance keeps its old text. From 0,0 to 10,10 the course is atan(cos 10°), about
    // 44.6 degrees.
    DistanceUnits = 5;
    GreatCircleClass other = PathWith(0, 0, 10, 10);
    m_readout->ChangeCaptions(other);
    QCOMPARE(m_readout->LabelBeam()->text(), QString("044.6"));
    QCOMPARE(m_readout->LabelDistance()->text(), before);
}

void ReadoutTest::clearEmptiesBoth() {
    GreatCircleClass c = PathWith(40.6F, -75.3F, 51.5F, -0.12F);
    m_readout->ChangeCaptions(c);
    QCOMPARE(m_readout->LabelBeam()->text(), QString("050.8"));
    QCOMPARE(m_readout->LabelDistance()->text(), QString("3056.1 nautical miles"));
    m_readout->ClearBeamLabels();
    QVERIFY(m_readout->LabelBeam()->text().isEmpty());
    QVERIFY(m_readout->LabelDistance()->text().isEmpty());
}

void ReadoutTest::tipTexts_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("longPath");
    // The long path is the shown heading plus 180, taken back into the range below 360: 180.0 +
    // 180 is 360, shown as 000.0, while 179.9 gives 359.9.
    QTest::newRow("180.0 wraps to 000.0") << "180.0"
                                          << "000.0";
    QTest::newRow("179.9") << "179.9"
                           << "359.9";
    QTest::newRow("045.3") << "045.3"
                           << "225.3";
}

void ReadoutTest::tipTexts() {
    QFETCH(QString, shown);
    QFETCH(QString, longPath);
    GreatCircleClass& us = CreatedCircle(USGreatCircle);
    us.SetOriginLat(40.6F);
    us.SetOriginLong(-75.3F);
    us.SetDestLat(51.5F);
    us.SetDestLong(-0.12F);
    // The reciprocal stays 289.0 in each row although the label's text changes, so it comes from
    // the US circle's positions and the long path from the label.
    CurrentMap = "US";
    m_readout->LabelBeam()->setText(shown);
    const QString expected = "Long Path   " + longPath + "\r\nReciprocal   289.0";
    QCOMPARE(m_readout->TipText("LabelBeam"), expected);
    QCOMPARE(m_readout->TipText("Label1"), expected);
    // Names are compared with regard to case, so "labelbeam" gets no tip although "LabelBeam"
    // does.
    for (const char* other : {"Label3", "LabelDistance", "ImageExit", "labelbeam"})
        QVERIFY2(m_readout->TipText(other).isEmpty(), other);
}

void ReadoutTest::tipNeedsAHeadingAndAMap() {
    CurrentMap = "World";
    m_readout->LabelBeam()->clear();
    QVERIFY(m_readout->TipText("LabelBeam").isEmpty());
    m_readout->LabelBeam()->setText("090.0");
    QVERIFY(!m_readout->TipText("LabelBeam").isEmpty());
    // The heading is still 090.0 here, so the missing map alone empties the tip.
    CurrentMap.clear();
    QVERIFY(m_readout->TipText("LabelBeam").isEmpty());
}

void ReadoutTest::tipShowsAfterRestOverHeading() {
    m_bar->resize(700, 42);
    m_bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
    CurrentMap = "US";
    GreatCircleClass c = PathWith(40.6F, -75.3F, 51.5F, -0.12F);
    m_readout->ChangeCaptions(c);
    platform::TipTool* tip = m_readout->MhTip2();
    QCOMPARE(tip->Interval(), 100);

    // Through the window, as the platform delivers a real pointer.
    const auto moveOver = [this](QWidget* w) {
        QTest::mouseMove(m_bar->windowHandle(), w->mapTo(m_bar.get(), QPoint(5, 5)));
    };
    moveOver(m_readout->LabelBeam());
    // The tip comes up only after the pointer has rested, so this polls instead of checking at
    // once.
    QTRY_VERIFY(tip->TipVisible());
    QCOMPARE(tip->Caption().split("\r\n").size(), 2);
    // The long path is 50.8 + 180. The caption separates its lines with a carriage return and line
    // feed, the tip window with a line feed alone.
    QVERIFY(tip->TipWindow()->text().startsWith("Long Path   230.8\nReciprocal   "));

    // Over the distance there is no tip.
    moveOver(m_readout->LabelDistance());
    // A fixed wait, since polling for a hidden tip would succeed before a late one had its chance
    // to appear.
    QTest::qWait(250);
    QVERIFY(!tip->TipVisible());
}

void ReadoutTest::tipFollowsTheHeading_data() {
    QTest::addColumn<bool>("newPath");
    QTest::addColumn<QString>("tipText"); // empty: no tip
    QTest::newRow("heading cleared, as by Refresh Map") << false << "";
    QTest::newRow("another path") << true << "Long Path   180.0\nReciprocal   180.0";
}

// The pointer rests on the heading while the read-out changes under it.
void ReadoutTest::tipFollowsTheHeading() {
    QFETCH(bool, newPath);
    QFETCH(QString, tipText);
    m_bar->resize(700, 42);
    m_bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
    CurrentMap = "US";
    GreatCircleClass first = PathWith(40.6F, -75.3F, 51.5F, -0.12F);
    USGreatCircle = std::make_shared<GreatCircleClass>(first);
    m_readout->ChangeCaptions(first);
    platform::TipTool* tip = m_readout->MhTip2();
    // From the bar onto the heading: a move to where the pointer already is
    // would not be delivered.
    QTest::mouseMove(m_bar->windowHandle(), QPoint(1, 1));
    QTest::mouseMove(m_bar->windowHandle(),
                     m_readout->LabelBeam()->mapTo(m_bar.get(), QPoint(4, 4)));
    QTRY_VERIFY(tip->TipVisible());

    // Due north along a meridian: course 0, reverse course 180.
    GreatCircleClass second = PathWith(30.0F, -80.0F, 40.0F, -80.0F);
    // The circle is replaced before the labels change, because the tip takes its reciprocal from
    // it. Both rows do this, so they differ only in what happens to the heading.
    USGreatCircle = std::make_shared<GreatCircleClass>(second);
    if (newPath)
        m_readout->ChangeCaptions(second);
    else
        m_readout->ClearBeamLabels();
    // In the new path row the tip is up already and this may pass at once, so the text compared
    // below must have changed by then.
    QTRY_COMPARE(tip->TipVisible(), !tipText.isEmpty());
    if (!tipText.isEmpty())
        QCOMPARE(tip->TipWindow()->text(), tipText);
}

QTEST_MAIN(ReadoutTest)
#include "tst_readout.moc"
