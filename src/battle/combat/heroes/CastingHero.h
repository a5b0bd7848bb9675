#pragma once

#include "battle/combat/heroes/HeroSkillModule.h"
#include "battle/units/hero/Hero.h"
#include "core/sound/SfxController.h"

namespace bf {

enum class SkillDir { CoolTime, Ready, Play, End };

/// A hero whose skill, once charged, takes the place of its next attack. The skill charges only while the hero can act.
/// `Base` is the kind of hero that it is otherwise.
template <class Base>
class CastingHero : public Base {
public:
    using State = BaseUnit::State;

    bool UsableSkill() const override { return isSpecialSkill; }
    float GetSkillCooltime() const override { return skillCoolTime; }

    void SetState(State next) override {
        if (next != State::Attack || skillDir == SkillDir::CoolTime) return Base::SetState(next);
        if (skillDir == SkillDir::Ready && !this->IsDead()) StartSkill();
    }

    SkillDir skillDir = SkillDir::CoolTime;

protected:
    /// For the deployment.
    void PrepareSkill(HeroSkillModule& module, float cooldown) {
        isSpecialSkill = !this->SkillTraits().empty();
        skillDir = SkillDir::CoolTime;
        skillCoolTime = cooldown;
        currentSkillCoolTime = cooldown - Base::kFirstSkillDelay;
        activeModule = module;
        module.Initialized(this);
    }

    /// Starts the skill's clip, and says for how many seconds it keeps the hero busy. A skill that charges again
    /// meanwhile sets `skillDir` to End.
    virtual float PlaySkill() = 0;
    virtual void OnSkillOver() {}

    void OnFrame() override {
        if (!this->IsFighting()) return;
        this->CountDownSlow();
        if (this->IsCC()) return;
        this->GetTargetPos();
        if (skillDir != SkillDir::Play) this->AdvanceAttackTimer();
        if (isSpecialSkill && !this->IsDead()) AdvanceSkill();
    }

private:
    void AdvanceSkill() {
        if (skillDir == SkillDir::End) {
            skillDir = SkillDir::CoolTime;
            currentSkillCoolTime = 0;
        }
        if (skillDir == SkillDir::CoolTime && this->ChargeSkill(currentSkillCoolTime, skillCoolTime)) {
            skillDir = SkillDir::Ready;
        }
        this->OnSkillGaugeChange(currentSkillCoolTime / skillCoolTime);
    }

    void StartSkill() {
        skillDir = SkillDir::Play;
        this->SpendAttack();
        PlaySfx(&SfxController::Sfx_Hero02_Skill_01);
        activeModule->AddAttackEvent();
        this->After(PlaySkill(), [this] {
            activeModule->AttackEnd();
            if (skillDir == SkillDir::Play) skillDir = SkillDir::End;
            OnSkillOver();
            SetState(State::Idle);
        });
        this->CurrentState = State::Attack;
    }

    Ref<HeroSkillModule> activeModule;
    bool isSpecialSkill = false;
    float skillCoolTime = 0;
    float currentSkillCoolTime = 0;
};

}  // namespace bf
