#pragma once

// The open log's squares on the North America map: hatched boxes drawn into
// the map picture's persistent image, below the path or find marker. Both act
// only while the North America map is the current map.

// Redraws the whole plot for CurrentBand and PlotMode.
void PlotLoggedGrids();
// Removes the plot, leaving the bare map picture.
void ClearUSPlot();

// Ends the log's rebuilding: LogUpdating becomes false, and a North America
// map that was repainted meanwhile without its path or find marker is
// repainted with them.
void EndLogUpdating();
