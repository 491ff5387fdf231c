#include "greatcircleclass.h"

#include <cmath>
#include <optional>

namespace {

// The program's own value of pi, used throughout the class.
constexpr double kPi = 3.141592654;
constexpr double kHalfPi = kPi / 2;

// A vertex this near a pole (degrees) is taken as the pole: with our pi the
// tangent of a latitude within about 1e-8 degrees of 90 has the wrong sign.
constexpr double kPoleTolerance = 1e-6;

// x / sqrt(1 - x * x), the shared step of the arc-tangent forms of arc cosine
// and arc sine. Nothing where it would take the root of a negative number or
// divide by zero, that is for |x| >= 1.
std::optional<double> OverCoRoot(double x) {
    const double r = 1.0 - x * x;
    if (!(r > 0.0))
        return std::nullopt;
    return x / std::sqrt(r);
}

// The locator characters are made from computed codes; keep any position,
// however far out of range, from becoming an invalid conversion.
QChar CodeChar(double code) {
    if (!(code >= 0.0))
        return QChar(u'\0');
    if (code > 0xFFFF)
        return QChar(char16_t{0xFFFF});
    return QChar(static_cast<char16_t>(code));
}

int DigitValue(QChar c) {
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
}

} // namespace

GreatCircleClass::GreatCircleClass() : m_DegToRad(kPi / 180.0), m_RadToDeg(180.0 / kPi) {}

double GreatCircleClass::CourseFrom(double hemisphere, bool westward, double courseAngle) {
    double course = 0.0;
    if (hemisphere == 0.0)
        course = westward ? 360.0 - courseAngle : courseAngle;
    else
        course = westward ? 180.0 + courseAngle : 180.0 - courseAngle;
    return course == 360.0 ? 0.0 : course;
}

// Arc cosine of the course quotient. Along a meridian or over a pole the
// quotient reaches 1 or passes it by rounding: take it clamped, so the course
// follows the path instead of a north/south rule that fails over a pole.
double GreatCircleClass::CourseAngleFor(double quotient) const {
    if (const std::optional<double> t = OverCoRoot(-quotient))
        return (std::atan(*t) + kHalfPi) * m_RadToDeg;
    return quotient > 0.0 ? 0.0 : 180.0;
}

void GreatCircleClass::SetOnePlace() {
    m_Westward = false;
    m_LongitudeDifference = 0.0;
    m_Distance = 0.0;
    m_InitialCourse = 0.0;
}

GreatCircleClass::CourseSolution GreatCircleClass::SolveCourse(double lat1, double lon1,
                                                               double lat2, double lon2) const {
    CourseSolution r;
    const double hemisphere = lat1 >= 0.0 ? 0.0 : 180.0;
    r.westward = lon1 > lon2;
    r.delta = std::fabs(lon1 - lon2);
    if (r.delta > 180.0) {
        r.delta = 360.0 - r.delta;
        r.westward = !r.westward;
    }

    const double sign = ((lat1 < 0.0) != (lat2 < 0.0)) ? -1.0 : 1.0;
    const double cosine =
        std::cos(lat1 * m_DegToRad) * std::cos(lat2 * m_DegToRad) * std::cos(r.delta * m_DegToRad) +
        std::sin(lat1 * m_DegToRad) * std::sin(lat2 * m_DegToRad);
    const std::optional<double> t = OverCoRoot(-cosine);

    // Identical ends, 180 and -180 on one parallel, and ends the cosine cannot
    // tell apart are one place: no distance, no course.
    if ((lat1 == lat2 && r.delta == 0.0) || (!t && cosine > 0.0)) {
        r.onePlace = true;
        return r;
    }

    // A cosine of -1 (or past it by rounding): antipodal ends, half the circle.
    r.central = t ? (std::atan(*t) + kHalfPi) * m_RadToDeg : 180.0;

    double quotient = 0.0;
    const double denominator = std::sin(r.central * m_DegToRad) * std::cos(lat1 * m_DegToRad);
    if (denominator != 0.0)
        quotient = (std::sin(sign * std::fabs(lat2) * m_DegToRad) -
                    std::cos(r.central * m_DegToRad) * std::sin(std::fabs(lat1) * m_DegToRad)) /
                   denominator;

    r.courseAngle = CourseAngleFor(quotient);
    r.course = CourseFrom(hemisphere, r.westward, r.courseAngle);
    return r;
}

void GreatCircleClass::CalculateCourseDistance(int16_t intParameter) {
    const CourseSolution r = SolveCourse(m_OriginLat, m_OriginLong, m_DestLat, m_DestLong);
    m_Westward = r.westward;
    m_LongitudeDifference = r.delta;
    if (r.onePlace) {
        // The two ends as the path, whatever the mode.
        SetOnePlace();
        CalculatePathPoints();
        return;
    }
    m_Distance = r.central * 60.0;
    m_CourseAngle = r.courseAngle;
    m_InitialCourse = r.course;

    if (intParameter == 2) {
        CalculateLongPath();
    } else if (intParameter == 3) {
        CalculateVertex();
        CalculatePathPoints();
    }
}

// The same calculation from the destination back to the origin; it stores
// only the course.
void GreatCircleClass::CalculateReverseCourse() {
    const CourseSolution r = SolveCourse(m_DestLat, m_DestLong, m_OriginLat, m_OriginLong);
    m_ReverseCourse = r.onePlace ? 0.0 : r.course;
}

void GreatCircleClass::CalculateLongPath() {
    m_LongPathDistance = 21600.0 - m_Distance;
    m_LongPathCourse = m_InitialCourse + 180.0;
    if (m_LongPathCourse >= 360.0)
        m_LongPathCourse -= 360.0;
}

void GreatCircleClass::CalculateVertex() {
    const double lat1 = m_OriginLat;
    const double lon1 = m_OriginLong;
    const double course = m_CourseAngle;

    const std::optional<double> t =
        OverCoRoot(-(std::cos(lat1 * m_DegToRad) * std::sin(course * m_DegToRad)));
    if (!t) {
        // A path along the equator: every point of it is a vertex.
        m_VertexLat = 0.0;
        m_VertexLong = lon1;
        return;
    }
    double v = (std::atan(*t) + kHalfPi) * m_RadToDeg;
    v = lat1 == 0.0 ? std::fabs(v) : std::copysign(std::fabs(v), lat1);
    if (v > 90.0 || v < -90.0)
        v = std::trunc(v);
    m_VertexLat = v;

    const double sinVertex = std::sin(m_VertexLat * m_DegToRad);
    if (sinVertex == 0.0) {
        m_VertexLat = 0.0;
        m_VertexLong = lon1;
        return;
    }
    // Arc sine of the quotient; where it reaches 1 (an origin on the equator,
    // a pole as vertex) the offset is the full quarter circle.
    const std::optional<double> u = OverCoRoot(std::cos(course * m_DegToRad) / sinVertex);
    const double offset = u ? std::fabs(std::atan(*u) * m_RadToDeg) : 90.0;

    double w = ((m_Westward && course > 90.0) || (!m_Westward && course <= 90.0)) ? lon1 + offset
                                                                                  : lon1 - offset;
    if (w > 180.0)
        w -= 360.0;
    else if (w < -180.0)
        w += 360.0;
    m_VertexLong = w;

    // A circle through the poles has both as vertices: take the one the path
    // passes, which is where all its points between the ends lie.
    const double delta = m_LongitudeDifference;
    const double lat2 = m_DestLat;
    const bool throughPoles = delta == 0.0 || (delta == 180.0 && lat1 != -lat2);
    const bool endAtPole = std::fabs(lat1) >= 90.0 || std::fabs(lat2) >= 90.0;
    if (throughPoles || endAtPole || 90.0 - std::fabs(m_VertexLat) < kPoleTolerance) {
        // Over a pole the short path takes the nearer one; otherwise the path
        // only touches the pole that one of its ends lies at or runs towards.
        const double towards = (delta > 90.0 && lat1 + lat2 != 0.0)
                                   ? lat1 + lat2
                                   : (std::fabs(lat1) >= std::fabs(lat2) ? lat1 : lat2);
        m_VertexLat = towards >= 0.0 ? 90.0 : -90.0;
    }
}

float GreatCircleClass::CalculatePointLat(float Lon) const {
    return PointLatOnCircle(Lon, std::tan(m_VertexLat * m_DegToRad));
}

// The latitude at `Lon` of the circle through the vertex, given the tangent
// of the vertex's latitude (the same for every point of a chain).
float GreatCircleClass::PointLatOnCircle(float Lon, double tanVertexLat) const {
    // A pole as vertex: the circle is a pair of meridians, and every longitude
    // between them meets the path only at the pole.
    if (std::fabs(m_VertexLat) >= 90.0)
        return static_cast<float>(m_VertexLat);
    return static_cast<float>(
        std::atan(std::cos(std::fabs(m_VertexLong - Lon) * m_DegToRad) * tanVertexLat) *
        m_RadToDeg);
}

void GreatCircleClass::CalculatePathPoints() {
    // An interval below 1 would divide by zero or count backwards.
    const double interval = m_Interval > 0 ? m_Interval : 1;
    const double steps = std::floor(m_LongitudeDifference / interval);
    const int n = steps >= 1.0 ? (steps < 32767.0 ? static_cast<int>(steps) : 32767) : 1;

    m_Points.assign(static_cast<std::size_t>(n) + 1, PositionClass{});

    const double lon1 = m_OriginLong;
    double step = 0.0;
    if (m_Westward) {
        m_Longitude = lon1 > 0.0 ? std::floor(lon1 / interval) * interval
                                 : std::trunc((lon1 - interval) / interval) * interval;
        step = -interval;
    } else {
        m_Longitude = lon1 > 0.0 ? std::floor((lon1 + interval) / interval) * interval
                                 : std::trunc(lon1 / interval) * interval;
        step = interval;
    }

    m_Points[0] = PositionClass(static_cast<float>(m_OriginLat), static_cast<float>(lon1));
    const double tanVertexLat = std::tan(m_VertexLat * m_DegToRad);
    for (int i = 1; i <= n; ++i) {
        const auto lon = static_cast<float>(std::trunc(m_Longitude));
        m_Points[i].SetLongitude(lon);
        // A circle other than a meridian meets the origin's meridian only at
        // the origin; near a pole the formula is too ill-conditioned there.
        m_Points[i].SetLatitude(lon == static_cast<float>(lon1) && std::fabs(m_VertexLat) < 90.0
                                    ? static_cast<float>(m_OriginLat)
                                    : PointLatOnCircle(lon, tanVertexLat));
        m_Longitude += step;
        if (m_Longitude > 180.0)
            m_Longitude -= 360.0;
        else if (m_Longitude <= -180.0)
            m_Longitude += 360.0;
    }
    m_Points[n] = PositionClass(static_cast<float>(m_DestLat), static_cast<float>(m_DestLong));

    m_colPoints.insert(m_colPoints.end(), m_Points.begin(), m_Points.end());
}

QString GreatCircleClass::CalculateGridSquare(float lat, float lon) {
    m_Longitude = lon;
    m_Latitude = lat;

    // Each step rounded to float: the locator of a position on a subsquare's
    // edge depends on it.
    float x = lon / 20.0F;
    x = x + 9.0F;
    float y = lat / 10.0F;
    y = y + 9.0F;

    QString grid(6, QChar(u'\0'));
    grid[0] = CodeChar(65.0 + std::floor(x));
    grid[1] = CodeChar(65.0 + std::floor(y));

    x = static_cast<float>((static_cast<double>(x) - std::floor(static_cast<double>(x))) * 10.0);
    y = static_cast<float>((static_cast<double>(y) - std::floor(static_cast<double>(y))) * 10.0);
    grid[2] = CodeChar(48.0 + std::floor(x));
    grid[3] = CodeChar(48.0 + std::floor(y));

    grid[4] = CodeChar(
        65.0 + std::floor((static_cast<double>(x) - std::floor(static_cast<double>(x))) * 24.0));
    grid[5] = CodeChar(
        65.0 + std::floor((static_cast<double>(y) - std::floor(static_cast<double>(y))) * 24.0));

    m_GridSquare = grid;
    return grid;
}

void GreatCircleClass::GridToPosition(const QString& GridText) {
    // Too short to hold a square: there is nothing to read.
    if (GridText.size() < 4)
        return;
    const auto code = [&GridText](qsizetype i) {
        return static_cast<int>(GridText.at(i).unicode());
    };

    double lon = (code(0) - 74) * 20 + DigitValue(GridText.at(2)) * 2;
    double lat = (code(1) - 74) * 10 + DigitValue(GridText.at(3));
    if (GridText.size() == 6) {
        lon = lon + static_cast<double>(static_cast<float>(code(4) - 65) / 12.0F) +
              static_cast<double>(1.0F / 24.0F);
        lat = lat + static_cast<double>(static_cast<float>(code(5) - 65) / 24.0F) +
              static_cast<double>(1.0F / 48.0F);
    } else {
        lon += 1.0;
        lat += 0.5;
    }
    m_Longitude = lon;
    m_Latitude = lat;
}
