#pragma once

#include <vector>

#include "battle/combat/skills/SkillController.h"
#include "core/QuenPool.h"

namespace bf {

class SkeletonRenderer;

/// Throws an oak barrel from the player's fortress, which bursts where it lands and lets out a squad of strengthened
/// halflings.
class AttackSkill : public SkillController {
public:
    /// World units per second.
    static constexpr float speed = 3.5f;
    /// Of the arc, above the higher of its two ends.
    static constexpr float height = 1;

    /// A hidden barrel.
    static SkeletonRenderer& BuildOak(Node& parent);
    /// Carries a barrel along its arc, and ends as it starts to burst.
    static Routine Throw(Ref<SkeletonRenderer> oak, Vec2 start, Vec2 end, float pace = speed, float rise = height);

    void ResetSkill() override;
    void FireSkill(Vec2 position) override;

protected:
    void OnAttach() override;

private:
    Routine Deliver(Vec2 position);

    QuenPool<SkeletonRenderer> oakPool;
    std::vector<Ref<SkeletonRenderer>> activeOakList;
};

}  // namespace bf
