#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// The halfling. His first special choice gives him a red sword and a rush at units nearby; the third a shield that
/// stops a number of hits, and every stun, web and knock-back while it holds. Sword and shield are skeletons of their
/// own that play in step with his body.
class HobbitWarrior : public SpecialUnit {
public:
    void BuildParts() override;
    void InitializedSkeleton(const std::string& skinName) override;
    using SpecialUnit::SetDamage;
    void SetDamage(double damage) override;
    void SetStun(float seconds) override;
    void GetSpiderWeb(float seconds) override;
    void SetKnockBack(float distance, float duration, bool includeBoss = false) override;

    float rushRange = 0;
    float rushSpeed = 0;
    bool isRush = false;
    int hitIgnoreCount = 0;
    Ref<SkeletonRenderer> rushFx;
    Ref<SkeletonRenderer> shield;
    Ref<SkeletonRenderer> redSword;
    Ref<SkeletonRenderer> slashFx;

protected:
    void Forget() override;
    void Learn(const SpecialChoice& choice) override;
    float StepSpeed() override;
    void GetIdleAnim() override;
    void GetMoveAnim() override;
    void GetAttackAnim(float attackSpeed) override;
    void AnimationSettingForSpecialChoice() override;

private:
    bool IsShielded() const { return hitIgnoreCount > 0; }
    void SyncOverlay(SkeletonRenderer& overlay, bool isShown, std::string_view suffix);
};

}  // namespace bf
