#pragma once

#include "engine/greatcircleclass.h"

#include <QString>

#include <cstdint>
#include <memory>

// What the two maps show, shared by the whole program.

// "US" or "World": the map last initialised; empty once either map unloads.
extern QString CurrentMap;
// Overlay of each map: 0 nothing, 1 the great-circle path, 2 the find marker.
extern int16_t USMapState;
extern int16_t WorldMapState;
// Each map's path. Shared so that ActiveGreatCircle keeps its object alive
// when the map that made it unloads and releases its own reference.
extern std::shared_ptr<GreatCircleClass> USGreatCircle;
extern std::shared_ptr<GreatCircleClass> WorldGreatCircle;
extern std::shared_ptr<GreatCircleClass> ActiveGreatCircle;
// The last locator accepted by Find Gridsquare.
extern QString FindGridText;

// The circle behind `slot`, created on first use.
GreatCircleClass& CreatedCircle(std::shared_ptr<GreatCircleClass>& slot);
