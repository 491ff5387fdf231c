/*
 * Holds a latitude, a longitude and a description as plain values. The setters store what they are
 * given without a range check, and the two-argument constructor leaves the description empty.
 */
#pragma once

#include <QString>

// One point of a path, or a stored default position.
class PositionClass {
public:
    PositionClass() = default;
    PositionClass(float latitude, float longitude) : m_Latitude(latitude), m_Longitude(longitude) {}

    void SetLatitude(float value) { m_Latitude = value; }
    float Longitude() const { return m_Longitude; }
    void SetLongitude(float value) { m_Longitude = value; }
    float Latitude() const { return m_Latitude; }
    QString Description() const { return m_Description; }
    void SetDescription(const QString& value) { m_Description = value; }

    // Compares member by member: the floats must match exactly, and the description counts too.
    friend bool operator==(const PositionClass&, const PositionClass&) = default;

private:
    float m_Latitude = 0.0F;
    float m_Longitude = 0.0F;
    QString m_Description;
};
