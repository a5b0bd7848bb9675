#pragma once

#include "engine/scene/Node.h"

namespace bf {

class BaseUnit;

/// The base of a unit's periodic look around. `ProcessUnitInArea` runs in every frame in which the timer has reached
/// the interval, so it is up to the subclass to set the timer back.
class UnitScanArea : public Component {
public:
    /// Shows the area at the centre; the first scan is due at once.
    virtual void SetScanArea(float interval, float scanRange, Vec2 center);

    Ref<BaseUnit> myUnit;
    float tickInterval = 0;
    float range = 0;
    float tickTimer = 0;

protected:
    void OnFrame() override;
    virtual void ProcessUnitInArea() {}
};

}  // namespace bf
