#pragma once

#include "engine/greatcircleclass.h"
#include "engine/positionclass.h"

#include <QString>

#include <cstdint>

// The user's preferences, loaded once at start-up and changed only by the
// Preferences dialog and the Locations dialog's defaults.

// 0 statute miles, 1 nautical miles, 2 kilometres.
extern int16_t DistanceUnits;
// Characters of a locator shown: 4 or 6.
extern int16_t LocatorLength;
extern PositionClass DefaultOrigin;
extern PositionClass DefaultDestination;
extern QString Callsign;
// 24-bit blue-green-red colour values (red in the low byte).
extern int32_t StateColor;
extern int32_t GridColor;
extern int32_t OriginColor;
extern int32_t DestColor;
extern int32_t WorkedColor;

// The full path of the help file, set at start-up.
extern QString HelpFilePath;

// The shared converter between positions and locators.
extern GreatCircleClass GridConverter;
