/*
 * Start values of the preferences until LoadPreferences assigns the stored ones; colours are
 * blue-green-red, so 0xFF0000 is pure blue.
 */
#include "preferences.h"

int16_t DistanceUnits = 1;
int16_t LocatorLength = 4;
PositionClass DefaultOrigin;
PositionClass DefaultDestination;
QString Callsign;
int32_t StateColor = 0xFF0000;
int32_t GridColor = 0x000000;
int32_t OriginColor = 0x0000FF;
int32_t DestColor = 0xFFFFFF;
int32_t WorkedColor = 0xFFFFFF;
QString HelpFilePath;
GreatCircleClass GridConverter;
