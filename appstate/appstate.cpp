/*
 * Start values of the program-wide state; 15 twips per pixel corresponds to 96 dpi.
 */
#include "appstate.h"

int16_t TwipsPerPixelX = 15;
int16_t TwipsPerPixelY = 15;
int16_t PlotMode = 1;
