#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace bf {

class SkeletonRenderer;

/// Holds a unit's status and buff effects, all hidden until the unit shows them, and fits them to its size once.
class UnitFxController : public Component {
public:
    using Fx = Ref<SkeletonRenderer>;

    /// Adds the controller to a unit's own node, with its effects below it.
    static UnitFxController& Build(Node& unitNode);

    Ref<Node> fxParent;
    Fx freezeFx;
    /// Front, back.
    std::vector<Fx> forthekingFx;
    std::vector<Fx> summonFx;
    Fx paralysisFx;
    Fx healFx;
    std::vector<Fx> worldTreeHealFx_Back;
    std::vector<Fx> worldTreeHealFx_Front;
    Fx webFx;
    Fx stunFx;
    /// Two for a hero's arrival, two for the hero aura.
    std::vector<Fx> heroAppearanceFx;
    /// The champion aura: arrow, ground.
    std::vector<Fx> raidBossBuffFx;
    Fx dwarfBlacksmithFx;
    Ref<Node> clawFx;
    Fx turtle_shieldFx;
    Fx championAuroraFx;
    /// Base, top.
    std::vector<Fx> templePriestHealFx;
    std::vector<Fx> choiceBuffFx;
    Fx BurnFx;
    Fx sylphBuffFx;

    /// Only the first call does anything.
    void Initialized();
    void SetBurnFx(bool isOn);
    void SetChampionAuroraFx(bool isActive);
    /// The first pair, back and front, that is not showing; empty when all are.
    std::vector<Fx> GetWorldTreeHealFx() const;

private:
    bool isIntiialized = false;
};

}  // namespace bf
