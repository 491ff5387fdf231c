/*
 * Shows the beam heading and distance as labels on the button bar, and answers the tooltip over
 * the heading with the long-path and reciprocal courses. ChangeCaptions fills the two red labels
 * from a great circle and ClearBeamLabels empties them. TipText holds no heading of its own: it
 * reads the number back from the label, so the label text is the state these methods share. The
 * tooltip asks for its caption by signal, and both updates refresh it so that it follows the
 * labels.
 */
#include "beamreadout.h"

#include "appstate/appstate.h"
#include "appstate/preferences.h"

#include "engine/greatcircleclass.h"
#include "engine/numformat.h"
#include "maps/mapstate.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"
#include "platform/tiptool.h"

#include <QLabel>

#include <optional>

namespace {

constexpr int ReadoutTopTwips = 165;

// The heading as shown, read back as a number.
std::optional<float> ShownNumber(const QString& text) {
    bool ok = false;
    const float v = text.trimmed().toFloat(&ok);
    if (!ok || text.trimmed().isEmpty())
        return std::nullopt;
    return v;
}

// The distance in the user's unit; nothing for a unit outside the three.
std::optional<QString> DistanceText(float nm) {
    // For 100 nautical miles, unit 0 gives "115.1 statute miles", unit 1 "100.0 nautical miles"
    // and unit 2 "185.2 kilometers".
    switch (DistanceUnits) {
    case 0:
        return FormatNumber(static_cast<double>(nm) * 1.1508, u"#0.0") +
               QStringLiteral(" statute miles");
    case 1:
        return FormatNumber(nm, u"#0.0") + QStringLiteral(" nautical miles");
    case 2:
        return FormatNumber(static_cast<double>(nm) * 1.8519, u"#0.0") +
               QStringLiteral(" kilometers");
    default:
        return std::nullopt;
    }
}

} // namespace

BeamReadout::BeamReadout(QWidget* bar) : QObject(bar) {
    m_label1 = AddLabel(bar, QStringLiteral("Label1"), QStringLiteral("Beam Heading"), 2295, false);
    m_labelBeam = AddLabel(bar, QStringLiteral("LabelBeam"), QString(), 3930, true);
    m_label3 = AddLabel(bar, QStringLiteral("Label3"), QStringLiteral("Distance"), 4710, false);
    m_labelDistance = AddLabel(bar, QStringLiteral("LabelDistance"), QString(), 5715, true);

    m_tip = new platform::TipTool(bar);
    m_tip->setObjectName(QStringLiteral("MhTip2"));
    m_tip->SetInterval(100);
    m_tip->SetTipOffset(10, 10);
    connect(
        m_tip, &platform::TipTool::CaptionRequested, this,
        [this](const QString& name, QWidget*, const QPoint&) { m_tip->SetCaption(TipText(name)); });
}

QLabel* BeamReadout::AddLabel(QWidget* bar, const QString& name, const QString& caption,
                              int leftTwips, bool red) {
    auto* l = new QLabel(bar);
    l->setObjectName(name);
    l->setFont(platform::FormFont(9.75, true));
    l->setAlignment(Qt::AlignCenter);
    if (red) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(0xFF, 0, 0));
        l->setPalette(p);
    }
    l->move(TwipsToPixelsX(leftTwips), TwipsToPixelsY(ReadoutTopTwips));
    SetAutoSized(l, caption);
    return l;
}

// No layout manages these labels, so the size must be fitted again after each text change;
// otherwise a longer text would be cut off at the old width.
void BeamReadout::SetAutoSized(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

void BeamReadout::ChangeCaptions(GreatCircleClass& circle) {
    SetAutoSized(m_labelBeam, FormatNumber(circle.InitialCourse(), u"000.0"));
    // For a unit outside the three, the distance label keeps its earlier text while the heading
    // still changes.
    if (const auto text = DistanceText(circle.Distance()))
        SetAutoSized(m_labelDistance, *text);
    // A tip over the heading told of the one shown before.
    m_tip->Refresh();
}

void BeamReadout::ClearBeamLabels() {
    SetAutoSized(m_labelBeam, QString());
    SetAutoSized(m_labelDistance, QString());
    m_tip->Refresh();
}

QString BeamReadout::TipText(const QString& controlName) const {
    if (controlName != QLatin1String("Label1") && controlName != QLatin1String("LabelBeam"))
        return {};
    const auto shown = ShownNumber(m_labelBeam->text());
    // After ClearBeamLabels the label is empty and gives no number, so there is no tip either.
    if (!shown)
        return {};
    // The opposite direction, wrapped to stay below 360: 270.0 becomes 450 and then 090.0, while
    // 180.0 reaches exactly 360 and shows as 000.0.
    float longPath = *shown + 180.0F;
    if (longPath >= 360.0F)
        longPath -= 360.0F;
    GreatCircleClass* circle = nullptr;
    if (CurrentMap == QLatin1String("US"))
        circle = &CreatedCircle(USGreatCircle);
    else if (CurrentMap == QLatin1String("World"))
        circle = &CreatedCircle(WorldGreatCircle);
    else
        return {};
    circle->CalculateReverseCourse();
    return QStringLiteral("Long Path   ") + FormatNumber(longPath, u"000.0") + platform::CrLf +
           QStringLiteral("Reciprocal   ") + FormatNumber(circle->ReverseCourse(), u"000.0");
}
