/*
 * Builds three sets of effects under one node, hidden from the start, and plays the lightning in
 * two stages. ZairEffect turns on the lightning's parent and loops its four charging effects, and
 * ZairSkillEnd swaps those for a closing one that plays without the loop flag. Reset hides all
 * three sets again.
 */
#include "preview/PreviewUnitEffectContainer.h"

#include "battle/combat/effects/Effect.h"

namespace bf {

PreviewUnitEffectContainer& PreviewUnitEffectContainer::Build(Node& parent) {
    Node& node = parent.AddChild("Effects");
    auto& self = node.Add<PreviewUnitEffectContainer>();
    self.shielderEffect = AddEffect(node, "fx_unit_guard");
    self.sylphSkillEffectSkeleton = AddEffect(node, "fx_wind_aura");
    self.lightningObject = node.AddChild("Lightning");
    for (auto* fx : {&self.lightning_ready_fx, &self.lightning_1_fx, &self.lightning_2_fx, &self.lightning_3_fx,
                     &self.lightning_ready_end_fx}) {
        *fx = AddEffect(*self.lightningObject, "fx_storm_charge");
    }
    self.Reset();
    return self;
}

void PreviewUnitEffectContainer::ZairEffect() {
    lightningObject->SetActive(true);
    // An earlier run may have left this one on, as Reset hides the parent and not its children.
    lightning_ready_end_fx->SetActive(false);
    ShowEffect(*lightning_ready_fx, "skill_ready_effect", true);
    ShowEffect(*lightning_1_fx, "skill_ready_effect1", true);
    ShowEffect(*lightning_2_fx, "skill_ready_effect2", true);
    ShowEffect(*lightning_3_fx, "skill_ready_effect3", true);
}

// The parent is not turned on here, so the discharge shows only if ZairEffect came first.
void PreviewUnitEffectContainer::ZairSkillEnd() {
    for (const auto& fx : {lightning_ready_fx, lightning_1_fx, lightning_2_fx, lightning_3_fx}) fx->SetActive(false);
    ShowEffect(*lightning_ready_end_fx, "skill_ready_effect_end");
}

void PreviewUnitEffectContainer::Reset() {
    shielderEffect->SetActive(false);
    sylphSkillEffectSkeleton->SetActive(false);
    lightningObject->SetActive(false);
}

}  // namespace bf
