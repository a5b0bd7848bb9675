/*
 * Runs the rider and his wolf as two figures drawn from the same skeleton data, each with its own
 * set of clips. The wolf is built once as a child node and dressed again at each spawn; hit
 * flashes and skin colours are passed on to it, while damage goes to the rider alone.
 */
#include "battle/units/classes/WolfRider.h"

#include "core/QuenUtility.h"

namespace bf {

void WolfRider_Wolf::SetSkin() {
    skeleton->SetData(wolfRider->skeleton->Data(), wolfRider->initialSkinName);
    SetAnimNames("attack_wolf", "idle_wolf", "walk_wolf");
    SpineRenderCont->Initialized();
    GetIdleAnim();
}

void WolfRider::BuildParts() {
    Node& node = unitObj->AddChild("Wolf");
    wolf = node.Add<WolfRider_Wolf>();
    wolf->wolfRider = this;
    wolf->UnitType = Enums::UnitType::Wolf;
    wolf->skeleton = node.Add<SkeletonRenderer>();
    // One step below the rider, so that he is drawn over the wolf.
    wolf->skeleton->sortingOrder = -1;
    wolf->SpineRenderCont = wolfSpineRenderController = node.Add<SpineRenderController>(wolf->skeleton);
}

void WolfRider::Initialized(Vec2 spawnPos) {
    SpecialUnit::Initialized(spawnPos);
    // The wolf copies the rider's skeleton data and skin name, so it is dressed after the rider's
    // own setup.
    wolf->SetSkin();
}

void WolfRider::Forget() {
    spearCount = 0;
    spearDecreaseDamageFactor = 0;
}

void WolfRider::Learn(const SpecialChoice& choice) {
    if (choice.number != 3) return;
    spearDecreaseDamageFactor = choice.factor_1;
    spearCount = QuenUtility::RoundToInt(choice.factor_2);
}

void WolfRider::SetSkeleton() {
    InitializedSkeleton(initialSkinName);
    SetAnimNames("attack_man", "idle_man", "walk_man");
}

void WolfRider::SetDamage(Ref<BaseUnit> attacker, double damage, float criticalRate) {
    wolfSpineRenderController->PlayHitColorFx();
    SpecialUnit::SetDamage(attacker, damage, criticalRate);
}

void WolfRider::SetSkinColor(ColorState colorState) {
    SpineRenderCont->SetSkinColor(colorState);
    wolfSpineRenderController->SetSkinColor(colorState);
}

}  // namespace bf
