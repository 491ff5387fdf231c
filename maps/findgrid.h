#pragma once

class MapWindow;

// Find Gridsquare on the map that is showing: asks for a locator until a valid
// one or an empty answer comes, keeps it in FindGridText, empties the path
// read-outs and marks the locator's centre on `currentMap` (state 2).
void FindGridSquare(MapWindow& currentMap);
