/*
 * Sorts units into three distance bands around a barricade and gives those within reach a random
 * push and a stun.
 */
#include "battle/combat/fortress/ShockWave.h"

#include "battle/units/unit/BaseUnit.h"
#include "engine/time/Random.h"

namespace bf {

void SendShockWave(const HeroAuraConfig::Aura& aura, float barricadeX, const std::vector<Ref<BaseUnit>>& units) {
    constexpr float kFlightSeconds = 0.5f;
    const std::vector<float>* pushes[] = {&aura.knockback_range_1, &aura.knockback_range_2, &aura.knockback_range_3};
    for (const auto& unit : units) {
        const float distance = std::abs(barricadeX - unit->Position().x);
        for (size_t band = 0; band < std::size(pushes); ++band) {
            // The first band that fits wins, so the areas must ascend. With areas 2, 4 and 6, a
            // unit at distance 3 gets the second push range.
            if (distance > aura.knockback_area.at(band)) continue;
            unit->SetKnockBack(Random::Range(pushes[band]->at(0), pushes[band]->at(1)), kFlightSeconds, true);
            unit->SetStun(aura.knockback_stun);
            break;
        }
    }
}

}  // namespace bf
