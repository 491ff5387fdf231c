#pragma once

#include <cstdint>

class GreatCircleClass;
class MapWindow;

// The great-circle path on a map window: compute and draw a new one, draw the
// stored one again, and label its two ends. Ends and radii in map units.
void DrawGreatCircle(MapWindow& MapForm, GreatCircleClass& Circle, float OriginY, float OriginX,
                     float DestY, float DestX, int16_t DotRadius, int16_t RingRadius);
void PlotGreatCircle(MapWindow& MapForm, GreatCircleClass& Circle, int16_t DotRadius,
                     int16_t RingRadius);
void ShowOriginDestLabels(MapWindow& MapForm, const GreatCircleClass& Circle);

// True for a path segment that wraps around the 180 degree meridian and so
// must not be drawn straight across the map. x in map units.
bool SkipSegment(float x1, float x2);
