/*
 * Ties each state to a depth: moving happens underground, everything else but death on the
 * surface. SetState passes a request straight on when the depth already fits, and otherwise starts
 * Dig, which plays the clip before entering the state.
 */
#include "battle/units/classes/Flytrap.h"

#include "engine/physics/Collider.h"

namespace bf {

void Flytrap::Initialized(Vec2 spawnPos) {
    isAnimating = false;
    SetDepth(FlytrapState::Underground);
    BaseUnit::Initialized(spawnPos);
}

void Flytrap::GetTargetPos() {
    if (!isAnimating) BaseUnit::GetTargetPos();
}

void Flytrap::SetState(State next) {
    // Death comes first, so that it takes effect at any depth and even in the middle of a dig.
    if (next == State::Death) return BaseUnit::SetState(next);
    if (IsDead() || isAnimating) return;
    const auto depth = next == State::Move ? FlytrapState::Underground : FlytrapState::Surface;
    if (depth == flytrapState) {
        BaseUnit::SetState(next);
    } else {
        StartRoutine(Dig(depth, next));
    }
}

Routine Flytrap::Dig(FlytrapState depth, State next) {
    const char* clip = depth == FlytrapState::Surface ? "idle_start" : "idle_end";
    isAnimating = true;
    skeleton->Play(clip);
    co_await WaitSeconds(skeleton->Duration(clip));
    isAnimating = false;
    SetDepth(depth);
    // A stun or freeze on the way up has cost it the bite.
    const bool lostBite = next == State::Attack && (!isAttackable || IsCC());
    // Calls the base directly, since the depth has already been settled.
    BaseUnit::SetState(lostBite ? State::Idle : next);
}

void Flytrap::SetDepth(FlytrapState depth) {
    flytrapState = depth;
    circleColl->isTrigger = depth == FlytrapState::Underground;
}

}  // namespace bf
