/*
 * Adds a one-shot timer to a fortress: Initialized arms it, and OnFrame adds up frame times until
 * it plays the cannon's clip and disarms itself.
 */
#pragma once

#include "battle/combat/fortress/Fortress.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/time/Time.h"

namespace bf {

/// A fortress whose cannon fires one harmless salute, shortly after the battle has begun.
class Gimmick_FortressCannon : public Fortress {
public:
    Ref<SkeletonRenderer> cannonSpine;

    void Initialized(bool enemySide, double hp) override {
        Fortress::Initialized(enemySide, hp);
        CannonInitialized();
    }
    void CannonInitialized() { isAttack = false; }

protected:
    void OnFrame() override {
        if (isAttack) return;
        currentAttackDelay += Time::Delta();
        // Counted from zero, the salute comes after 1 - 0.1 = 0.9 seconds.
        if (currentAttackDelay < 1 - attackDelay) return;
        cannonSpine->Play("enemy_cannon_attack");
        currentAttackDelay = 0;
        // Stops the timer until CannonInitialized arms it again.
        isAttack = true;
    }

private:
    static constexpr float attackDelay = 0.1f;

    float currentAttackDelay = 0;
    bool isAttack = false;
};

}  // namespace bf
