/*
 * Adds up frame time and calls the subclass's scan once the interval is reached; the timer starts
 * out full, so the first frame already scans.
 */
#include "battle/units/unit/UnitScanArea.h"

#include "battle/units/unit/BaseUnit.h"
#include "engine/time/Time.h"

namespace bf {

void UnitScanArea::SetScanArea(float interval, float scanRange, Vec2 center) {
    tickInterval = tickTimer = interval;
    range = scanRange;
    GetNode().SetPosition(center);
    myUnit = GetNode().GetInParents<BaseUnit>();
    SetActive(true);
}

void UnitScanArea::OnFrame() {
    tickTimer += Time::Delta();
    if (tickTimer >= tickInterval) ProcessUnitInArea();
}

}  // namespace bf
