/*
 * Adds a shield skill to the unit's ordinary frame. OnFrame counts up to the cooldown and then
 * tries the skill on each frame until PickReceivers finds someone. Only a successful round resets
 * the timer. Learn changes the look, the number of shields or the buff that goes with them.
 */
#include "battle/units/classes/Dwarf_Blacksmith.h"

#include "battle/units/roster/UnitManager.h"
#include "core/QuenUtility.h"
#include "core/sound/SfxController.h"
#include "engine/time/Time.h"

namespace bf {

namespace {

constexpr int kBaseShieldCount = 2;

bool CanTakeShield(const BaseUnit& unit) { return unit.stat->Sp.Value() <= 0 && !unit.IsHero() && !unit.isInjured; }

}  // namespace

void Dwarf_Blacksmith::Forget() {
    skillCooltime = Row().factor_3;
    skillTimer = shieldBuffAtk = shieldBuffAtkSpd = 0;
    skillUsable = false;
    increaseProvideShieldCount = 0;
}

void Dwarf_Blacksmith::Learn(const SpecialChoice& choice) {
    if (choice.number == 1) {
        SetAnimNames("weapon_FX_attack", "weapon_FX_idle", "weapon_FX_walk");
        // Shows the new idle clip at once, but leaves an attack in progress to finish its own.
        if (CurrentState != State::Attack) GetIdleAnim();
    } else if (choice.number == 2) {
        increaseProvideShieldCount = QuenUtility::RoundToInt(choice.factor_1);
    } else {
        shieldBuffAtk = choice.factor_1;
        shieldBuffAtkSpd = choice.factor_2;
    }
}

void Dwarf_Blacksmith::OnFrame() {
    SpecialUnit::OnFrame();
    if (IsDead()) return;
    // The timer stands still while the skill waits for a receiver.
    if (skillUsable) return DwarfBlacksmithSkill();
    skillTimer += Time::Delta();
    skillUsable = skillTimer > skillCooltime;
}

void Dwarf_Blacksmith::DwarfBlacksmithSkill() {
    const auto receivers = PickReceivers();
    if (receivers.empty()) return;
    PlaySfx(&SfxController::Sfx_Unit22_Skill_1);
    DwarfBlacksmithFx();
    for (const auto& receiver : receivers) {
        // The shield is a share of the receiver's own maximum health, not of the blacksmith's.
        receiver->SetShield(receiver->stat->MaxHp * Row().factor_2);
        receiver->SetShieldBuff(shieldBuffAtk, shieldBuffAtkSpd);
        receiver->DwarfBlacksmithFx();
    }
    skillTimer = 0;
    skillUsable = false;
}

// He forges nothing while he is alone, but otherwise takes the farthest ally's place.
std::vector<Ref<BaseUnit>> Dwarf_Blacksmith::PickReceivers() {
    static const UnitManager::UnitTypes kNeverServed{Enums::UnitType::NinjaLog, Enums::UnitType::InjuredSoldier};
    auto picks = UnitManager::Instance()->GetNearAllyUnits(*this, 0, Row().factor_1, kNeverServed);
    // Tested before the filter: with allies near who all have shields, he can still serve himself.
    if (picks.empty()) return picks;
    std::erase_if(picks, [](const auto& ally) { return !CanTakeShield(*ally); });
    const bool servesHimself = CanTakeShield(*this);
    // His own shield counts towards the total: with 1 extra, 2 + 1 - 1 leaves two allies besides
    // him. The minimum keeps resize from adding empty entries when fewer allies qualify.
    picks.resize(std::min(Count(picks), kBaseShieldCount + increaseProvideShieldCount - servesHimself));
    if (servesHimself) picks.emplace_back(this);
    return picks;
}

}  // namespace bf
