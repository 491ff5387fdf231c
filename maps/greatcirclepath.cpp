/*
 * Turns two ends in map units into a stored path and draws it. DrawGreatCircle gives the circle
 * object its ends in degrees, has it compute, then plots and labels the result. PlotGreatCircle
 * works from the stored points alone, so a repaint needs no new calculation. Map units are
 * hundredths of a degree, hence the factors of 100 in both directions.
 */
#include "greatcirclepath.h"

#include "mapwindow.h"

#include "appstate/preferences.h"
#include "engine/greatcircleclass.h"
#include "engine/positiontext.h"
#include "platform/color.h"

#include <QLabel>

#include <cmath>

namespace {

int Sign(float v) {
    return (v > 0.0F) - (v < 0.0F);
}

// A wrap jumps nearly the map's whole width; a crossing of the prime
// meridian between neighbouring points never comes near half of it.
constexpr float WrapJump = 18000.0F;

} // namespace

// From 17900 to -17900 the jump is 35800, so the segment is skipped; from 500 to -500 it is 1000,
// and the line is drawn. An end within 1 unit of the prime meridian never counts as a wrap.
bool SkipSegment(float x1, float x2) {
    return Sign(x1) != Sign(x2) && std::fabs(x1) > 1.0F && std::fabs(x2) > 1.0F &&
           std::fabs(x1 - x2) > WrapJump;
}

void DrawGreatCircle(MapWindow& MapForm, GreatCircleClass& Circle, float OriginY, float OriginX,
                     float DestY, float DestX, int16_t DotRadius, int16_t RingRadius) {
    // The calculation appends its points: drop the old path first.
    Circle.ReleaseColPoints();
    Circle.SetOriginLat(OriginY / 100.0F);
    Circle.SetOriginLong(OriginX / 100.0F);
    Circle.SetDestLat(DestY / 100.0F);
    Circle.SetDestLong(DestX / 100.0F);
    // The locators are derived from the ends just stored, so the setters above must run first.
    Circle.SetGridOrigin(Circle.CalculateGridSquare(Circle.OriginLat(), Circle.OriginLong()));
    Circle.SetGridDest(Circle.CalculateGridSquare(Circle.DestLat(), Circle.DestLong()));
    Circle.CalculateCourseDistance(3);
    // A find marker's dot and ring go with the clearing; its label is a control.
    MapForm.lblFindGrid()->hide();
    PlotGreatCircle(MapForm, Circle, DotRadius, RingRadius);
    MapForm.Host().ChangeCaptions(Circle);
    ShowOriginDestLabels(MapForm, Circle);
}

void PlotGreatCircle(MapWindow& MapForm, GreatCircleClass& Circle, int16_t DotRadius,
                     int16_t RingRadius) {
    platform::PictureBox& pic = *MapForm.Picture2();
    pic.Cls();
    const QColor origin = platform::FromBgr(OriginColor);
    const QColor dest = platform::FromBgr(DestColor);
    const auto& points = Circle.colPoints();
    if (!points.empty()) {
        float x1 = points.front().Longitude() * 100.0F;
        float y1 = points.front().Latitude() * 100.0F;
        pic.SetDrawWidth(1);
        pic.SetFillStyle(platform::FillStyle::Transparent);
        pic.Circle(x1, y1, RingRadius, origin);
        pic.SetFillStyle(platform::FillStyle::Solid);
        pic.SetFillColor(origin);
        pic.Circle(x1, y1, DotRadius, origin);
        pic.SetDrawWidth(2);
        for (std::size_t i = 1; i < points.size(); ++i) {
            const float x2 = points[i].Longitude() * 100.0F;
            const float y2 = points[i].Latitude() * 100.0F;
            if (!SkipSegment(x1, x2))
                pic.Line(x1, y1, x2, y2, origin);
            // Moves on even after a skipped segment, so that the next one starts on the far side
            // of the map.
            x1 = x2;
            y1 = y2;
        }
        // x1 and y1 now hold the last point; if the path has a single point, the destination dot
        // covers the origin's.
        pic.SetFillColor(dest);
        pic.SetDrawWidth(1);
        pic.Circle(x1, y1, DotRadius, dest);
    } else {
        pic.SetDrawWidth(1);
        pic.SetFillColor(dest);
    }
    pic.SetFillStyle(platform::FillStyle::Transparent);
}

void ShowOriginDestLabels(MapWindow& MapForm, const GreatCircleClass& Circle) {
    const QString gap = QStringLiteral("  ");
    MapForm.LabelOrigin()->setText(
        QStringLiteral("Origin") + gap + FormatLatitude(Circle.OriginLat()) + gap +
        FormatLongitude(Circle.OriginLong()) + gap + Circle.GridOrigin().left(LocatorLength));
    MapForm.LabelDest()->setText(
        QStringLiteral("Destination") + gap + FormatLatitude(Circle.DestLat()) + gap +
        FormatLongitude(Circle.DestLong()) + gap + Circle.GridDest().left(LocatorLength));
}
