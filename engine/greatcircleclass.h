#pragma once

#include "positionclass.h"

#include <QString>

#include <cstdint>
#include <vector>

// The great-circle calculator: an origin and a destination in, the short-path
// course and distance, the reverse course, the long path, the vertex and a chain
// of points for drawing out. Also converts between positions and Maidenhead
// locators. Everything is kept in double; the properties round to float, the
// width the rest of the program works in.
class GreatCircleClass {
public:
    GreatCircleClass();

    // Path points, origin first, destination last. Each mode-3 calculation
    // appends a whole path; a caller that wants one path replaces or releases
    // the collection first.
    std::vector<PositionClass>& colPoints() { return m_colPoints; }
    const std::vector<PositionClass>& colPoints() const { return m_colPoints; }
    void SetColPoints(std::vector<PositionClass> points) { m_colPoints = std::move(points); }
    void ReleaseColPoints() { m_colPoints.clear(); }

    // Mode 1: course and distance; 2: also the long path; 3: also the vertex
    // and the path points.
    void CalculateCourseDistance(int16_t intParameter);

    float OriginLat() const { return static_cast<float>(m_OriginLat); }
    void SetOriginLat(float value) { m_OriginLat = value; }
    float OriginLong() const { return static_cast<float>(m_OriginLong); }
    void SetOriginLong(float value) { m_OriginLong = value; }
    float DestLat() const { return static_cast<float>(m_DestLat); }
    void SetDestLat(float value) { m_DestLat = value; }

    float InitialCourse() const { return static_cast<float>(m_InitialCourse); }
    float LongPathCourse() const { return static_cast<float>(m_LongPathCourse); }
    float FinalCourse() const { return static_cast<float>(m_FinalCourse); }
    float Distance() const { return static_cast<float>(m_Distance); }
    float LongPathDistance() const { return static_cast<float>(m_LongPathDistance); }
    float VertexLat() const { return static_cast<float>(m_VertexLat); }
    float VertexLong() const { return static_cast<float>(m_VertexLong); }

    QString GridOrigin() const { return m_GridOrigin; }
    void SetGridOrigin(const QString& value) { m_GridOrigin = value; }
    void SetGridDest(const QString& value) { m_GridDest = value; }
    QString GridDest() const { return m_GridDest; }

    float Latitude() const { return static_cast<float>(m_Latitude); }
    void SetLatitude(float value) { m_Latitude = value; }
    float Longitude() const { return static_cast<float>(m_Longitude); }
    void SetLongitude(float value) { m_Longitude = value; }
    QString GridSquare() const { return m_GridSquare; }
    void SetGridSquare(const QString& value) { m_GridSquare = value; }

    // The 6-character locator of a position; also left in GridSquare, and the
    // position itself in Latitude and Longitude.
    QString CalculateGridSquare(float lat, float lon);

    float DestLong() const { return static_cast<float>(m_DestLong); }
    void SetDestLong(float value) { m_DestLong = value; }
    int16_t Interval() const { return m_Interval; }
    void SetInterval(int16_t value) { m_Interval = value; }

    // Latitude of the great circle through the stored vertex at a longitude.
    float CalculatePointLat(float Lon) const;

    // Latitude and Longitude become the centre of the subsquare (6 characters)
    // or of the square (any other length) of an upper-case, valid locator.
    void GridToPosition(const QString& GridText);

    void CalculateFinalCourse() {}
    void CalculateReverseCourse();
    float ReverseCourse() const { return static_cast<float>(m_ReverseCourse); }
    void SetReverseCourse(float value) { m_ReverseCourse = value; }

private:
    void CalculateLongPath();
    void CalculateVertex();
    void CalculatePathPoints();
    float PointLatOnCircle(float Lon, double tanVertexLat) const;

    // Course from its hemisphere angle, direction and course angle.
    struct CourseSolution {
        bool onePlace = false;
        bool westward = false;
        double delta = 0.0;   // longitude difference of the short path
        double central = 0.0; // central angle, degrees
        double courseAngle = 0.0;
        double course = 0.0;
    };
    // Course and central angle from one end to the other.
    CourseSolution SolveCourse(double lat1, double lon1, double lat2, double lon2) const;
    static double CourseFrom(double hemisphere, bool westward, double courseAngle);
    double CourseAngleFor(double quotient) const;
    void SetOnePlace();

    std::vector<PositionClass> m_colPoints;
    double m_OriginLat = 0.0;
    double m_OriginLong = 0.0;
    double m_DestLat = 0.0;
    double m_DestLong = 0.0;
    QString m_GridOrigin;
    QString m_GridDest;
    QString m_GridSquare;
    double m_InitialCourse = 0.0;
    double m_ReverseCourse = 0.0;
    double m_CourseAngle = 0.0;
    double m_LongitudeDifference = 0.0;
    bool m_Westward = false;
    double m_LongPathCourse = 0.0;
    double m_FinalCourse = 0.0;
    double m_Distance = 0.0;
    double m_LongPathDistance = 0.0;
    double m_VertexLat = 0.0;
    double m_VertexLong = 0.0;
    int16_t m_Interval = 1;
    double m_Latitude = 0.0;
    double m_Longitude = 0.0;
    double m_DegToRad = 0.0;
    double m_RadToDeg = 0.0;
    std::vector<PositionClass> m_Points;
};
