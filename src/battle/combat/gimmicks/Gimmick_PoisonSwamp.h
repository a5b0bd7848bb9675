#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/Node.h"
#include "support/record/Enum.h"

namespace bf {

class BaseUnit;
class Collider;
class PoisonSwamp;
class SkeletonRenderer;

/// A swamp of the field, in one of three shapes.
class Gimmick_PoisonSwamp : public Component {
public:
    BF_NESTED_ENUM(PoisonSwampType, Small = 0, Horizon = 1, Vertical = 2);

    Ref<PoisonSwamp> smallPoison;
    Ref<PoisonSwamp> horizonPoison;
    Ref<PoisonSwamp> verticalPoison;

    /// Resource ids 1006 to 1008 choose the shape; any other shows none.
    void Initialized(int resourceId, float hpPercent, float damageDelay);
};

/// One shape of swamp. It keeps track of the player's ground units that wade through it, and does them no harm.
class PoisonSwamp : public Component {
public:
    Ref<SkeletonRenderer> skeleton;
    std::unordered_map<Ref<BaseUnit>, float> poisonedTimeDict;
    std::vector<Ref<BaseUnit>> poisonedUnitList;
    float hpPercent = 0;
    float damage_delay = 0;

    void SetPoisonSwamp(Gimmick_PoisonSwamp::PoisonSwampType type, float percent, float damageDelay);
    void RemoveUnit(Ref<BaseUnit> unit);
    void OnReset();

protected:
    void OnAttach() override;

private:
    void OnEnter(Collider& other);
};

}  // namespace bf
