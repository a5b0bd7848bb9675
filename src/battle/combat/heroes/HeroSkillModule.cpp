#include "battle/combat/heroes/HeroSkillModule.h"

#include "battle/units/unit/BaseUnit.h"

namespace bf {

void HeroSkillModule::Initialized(Ref<BaseUnit> unit) {
    AttackModule::Initialized(unit);
    skeleton = unit->skeleton;
    AttackEnd();
}

void HeroSkillModule::AddAttackEvent() { skeleton->OnEvent.AddOnce(this, &HeroSkillModule::HandleSkillEvent); }

void HeroSkillModule::AttackEnd() { skeleton->OnEvent.Remove(this, &HeroSkillModule::HandleSkillEvent); }

// A stun can break a skill off, and the ordinary attack that follows raises the same event.
void HeroSkillModule::HandleSkillEvent(const std::string& name) {
    if (name == AttackEventName && skeleton->IsPlaying(skillClip)) Attack();
}

}  // namespace bf
