#pragma once

#include <vector>

#include "battle/combat/skills/SkillController.h"

namespace bf {

class Collider;
class SkeletonRenderer;
class SkillAttacker;

/// A shower of meteors that deals its damage to whatever stands in its circle in four equal strikes.
class MeteorSkill : public SkillController {
public:
    void ResetSkill() override;
    void FireSkill(Vec2 position) override;
    void RemoveSkill() override;

protected:
    void OnAttach() override;

private:
    void ScatterSmallMeteors(Vec2 position, float area);
    void StartStrikes();

    /// The first and largest meteor.
    Ref<SkeletonRenderer> arrowFx;
    /// The ring on the ground.
    Ref<SkeletonRenderer> targetFx;
    std::vector<Ref<SkeletonRenderer>> arrowFxList;
    Ref<Collider> coll;
    Ref<SkillAttacker> attacker;
};

}  // namespace bf
