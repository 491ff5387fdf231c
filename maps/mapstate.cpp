/*
 * Holds the state both maps share, and creates a map's circle the first time its empty slot is
 * asked for.
 */
#include "mapstate.h"

QString CurrentMap;
int16_t USMapState = 0;
int16_t WorldMapState = 0;
std::shared_ptr<GreatCircleClass> USGreatCircle;
std::shared_ptr<GreatCircleClass> WorldGreatCircle;
std::shared_ptr<GreatCircleClass> ActiveGreatCircle;
QString FindGridText;

GreatCircleClass& CreatedCircle(std::shared_ptr<GreatCircleClass>& slot) {
    if (!slot)
        slot = std::make_shared<GreatCircleClass>();
    return *slot;
}
