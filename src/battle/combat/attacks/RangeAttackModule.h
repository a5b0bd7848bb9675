#pragma once

#include "battle/combat/attacks/AttackModule.h"

namespace bf {

class Missile;

/// Fires one projectile per strike, and arms it with the splash and the hit reactions of the owner's kind.
class RangeAttackModule : public AttackModule {
public:
    /// Where projectiles start; the module's own node unless the template sets another.
    Ref<Node> fireAnchor;
    /// A Freischutz's shots since its last burst. It is kept from one life to the next.
    int attackCount = 0;

    void Attack(Action onAttackEnd = {}) override;

protected:
    void OnAttach() override { fireAnchor = GetNode(); }

private:
    void FireHeroShot();
    void FireUnitShot();
    Vec2 AimPoint() const;
    void AddChoiceReactions(Missile& missile);
};

}  // namespace bf
