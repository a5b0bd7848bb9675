#pragma once

#include "battle/combat/attacks/AttackModule.h"

namespace bf {

/// Carries out a hero's skill at every "attack" event of the skill's clip, from `AddAttackEvent` until `AttackEnd`.
class HeroSkillModule : public AttackModule {
public:
    void Initialized(Ref<BaseUnit> unit) override;
    void AddAttackEvent() override;
    void AttackEnd();

    const std::string skillClip;

protected:
    explicit HeroSkillModule(std::string skillClip) : skillClip(std::move(skillClip)) {}

private:
    void HandleSkillEvent(const std::string& name);
};

}  // namespace bf
