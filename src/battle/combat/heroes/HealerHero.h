#pragma once

#include "battle/units/hero/Hero.h"

namespace bf {

/// A hero that never fights: it follows the nearest wounded ally, and each of its attacks heals.
class HealerHero : public Hero {
public:
    void GetTargetPos() override;
    /// Chooses whom the heal that is starting will reach: the nearest wounded allies that can be healed.
    virtual void SearchHealingTarget(float range, int count);
    virtual void HealNearbyUnit(double amount);

    std::vector<Ref<BaseUnit>> healingTargetList;
};

}  // namespace bf
