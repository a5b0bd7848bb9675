#pragma once

#include "battle/units/unit/BaseUnit.h"

namespace bf {

/// A plant that travels underground, where nothing can hit or block it, and surfaces to bite. It stands still while it
/// digs in or out, and drops whatever it is asked to do meanwhile.
class Flytrap : public BaseUnit {
public:
    BF_NESTED_ENUM(FlytrapState, Surface = 0, Underground = 1);

    Flytrap() { targeting = {.fogShortensReach = false, .detour = Targeting::Detour::All}; }

    using BaseUnit::Initialized;
    void Initialized(Vec2 spawnPos) override;
    void GetTargetPos() override;
    void SetState(State next) override;

    FlytrapState flytrapState = FlytrapState::Underground;
    bool isAnimating = false;

protected:
    /// No slow reaches it.
    float StepSpeed() override { return isAnimating ? 0 : stat->MoveSpeed; }
    float AttackSpeed() const override { return std::max(atkAnimLength / stat->AtkSpd, 1.f); }

private:
    void SetDepth(FlytrapState depth);
    /// Surfaces or burrows, and then enters the state.
    Routine Dig(FlytrapState depth, State next);
};

}  // namespace bf
