#pragma once

#include <vector>

#include "battle/combat/skills/SkillController.h"

namespace bf {

class BaseUnit;

/// The units of one side whose hit boxes reach into a skill's circle.
std::vector<Ref<BaseUnit>> UnitsInSkillArea(bool isEnemy, Vec2 center, float radius);

/// Freezes the enemies in its circle, but for those that stand inside their fortress.
class FreezeSkill : public SkillController {
public:
    void FireSkill(Vec2 position) override;
};

/// Raises the attack and HP of the player's troops and heroes in its circle for a while.
class ForTheKingSkill : public SkillController {
public:
    void FireSkill(Vec2 position) override;
};

}  // namespace bf
