// The HUD's hero summon: a cooldown, then a button, then the state of the hero on the field.

#include "battle/combat/fortress/Fortress.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/hud/HeroChoiceUIController.h"
#include "battle/flow/hud/HeroStateObject.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/units/hero/Hero.h"
#include "battle/units/roster/UnitManager.h"
#include "config/heroes/HeroControllerConfig.h"
#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "data/collection/CollectionDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

namespace bf {
namespace {

namespace Constants = BFR::Constants;
using Enums::HeroType;

/// How far across the lane a hero who fights from behind may appear.
constexpr float kRangedHeroSpread = 0.7f;

GameMode& CurrentMode() { return *GameModeManager::Instance()->CurrentModeController(); }

// The table is keyed one above the enum's value, so mode 0 reads entry 1.
const HeroControllerConfig::HeroController& SummonRules() {
    return HeroControllerConfig::heroControllerDict.at(static_cast<int>(CurrentMode().Mode) + 1);
}

/// Whether the enemy has been driven to summon the champion that this many summons have not answered yet.
bool IsChampionUnanswered(int summonCount) {
    constexpr float kThresholds[] = {Constants::FirstBossPercent, Constants::SecondBossPercent};
    const auto enemy = CurrentMode().enemyFortress;
    // The count picks the threshold: the first while no hero has come, the second after one. From
    // two on the count check fails before the array is indexed, and a mode without an enemy
    // fortress is false at once.
    return enemy && summonCount < Count(kThresholds) && enemy->Hp.Value() <= enemy->MaxHp * kThresholds[summonCount];
}

/// Whether an unlocked hero has not come yet in this battle: without one the button would open a choice of nothing.
bool IsHeroLeftToCall() {
    const auto& used = UnitManager::Instance()->alreadySelectedHeroDict;
    for (const auto& [hero, data] : HeroDataArchive::Instance()->HeroDict) {
        if (data.is_unlocked && !used.ValueOr(hero)) return true;
    }
    return false;
}

// The two heroes named here start at the fortress's hero point. Any other starts at the unit spawn
// point, moved by up to 0.7 either way along y.
Vec2 ArrivalPoint(HeroType hero, const Fortress& fortress) {
    if (hero == HeroType::Hero_Knight || hero == HeroType::Hero_Whirlwind) return fortress.heroSummonPos();
    return fortress.GetSpawnPoint() + Vec2{0, Random::Range(-kRangedHeroSpread, kRangedHeroSpread)};
}

}  // namespace

// Runs from SetUI at the start of a battle. The count is cleared first because the champion
// thresholds and the summon limit are both measured against it. Disabled then lasts for the
// battle, since the countdown and the champion shortcut act only in Cooltime.
void MainBattleUIController::SetHeroSummonObject() {
    heroSummonCount = 0;
    const bool hasHeroes = StageDataArchive::Instance()->IsSameStageState(Constants::UnlockIngameChampionStage) &&
                           HeroDataArchive::Instance()->GetUnlockedHeroCount() > 0;
    if (hasHeroes) {
        StartHeroCooldown(SummonRules().cooldown_1);
    } else {
        EnterHeroState(HeroSummonState::Disabled);
    }
}

// At most one of the three nodes shows. Disabled matches none of them, which hides the whole
// widget.
void MainBattleUIController::EnterHeroState(HeroSummonState state) {
    heroState = state;
    heroCooltimeObject->SetActive(state == HeroSummonState::Cooltime);
    heroSummonObject->SetActive(state == HeroSummonState::Enabled);
    heroStateObject->SetActive(state == HeroSummonState::Active);
}

void MainBattleUIController::StartHeroCooldown(float seconds) {
    heroSummonCooltime = seconds;
    heroSummonTimer = 0;
    EnterHeroState(HeroSummonState::Cooltime);
}

void MainBattleUIController::CountHeroCooldown() {
    if (heroState != HeroSummonState::Cooltime) return;
    heroSummonTimer += Time::Delta();
    // Leaving here also guards the division below: a cooldown of 0 is over on its first frame, so
    // the ratio is never taken with a zero divisor.
    if (heroSummonTimer >= heroSummonCooltime) return EnterHeroState(HeroSummonState::Enabled);

    // With 5 of 20 seconds gone the ratio is 0.25: the shade covers 0.75, the bar is 27.5 wide and
    // the text reads 15. Rounding up keeps the text at 1 through the last second.
    const float ratio = heroSummonTimer / heroSummonCooltime;
    heroSummonCooltimeShadowGauge->fillAmount = 1 - ratio;
    heroSummonCooltimeGaugeBarRect->SetWidth(HeroStateObject::BarWidthAt(ratio));
    heroSummonCooltimeText->SetText(ToText(static_cast<int>(std::ceil(heroSummonCooltime - heroSummonTimer))));
}

void MainBattleUIController::ActiveHeroSummonButton() {
    // The rest of the wait is dropped. The timer needs no clearing, as StartHeroCooldown sets it
    // to zero before the next count.
    if (heroState == HeroSummonState::Cooltime && IsChampionUnanswered(heroSummonCount))
        EnterHeroState(HeroSummonState::Enabled);
}

void MainBattleUIController::SummonHero() {
    // The pause stands while the player chooses; SelectHeroEvent lifts it once a hero is picked.
    BrackenfellManager::Instance()->IsGamePause(true);
    HeroChoiceUIController::Instance()->SetOnUI([this](HeroType hero) { SelectHeroEvent(hero); });
}

void MainBattleUIController::SelectHeroEvent(HeroType heroType) {
    BrackenfellManager::Instance()->IsGamePause(false);
    const auto fortress = CurrentMode().myFortress;
    const Vec2 position = ArrivalPoint(heroType, *fortress);
    fortress->SetHeroBuff();
    // The callback leaves the next state to RefreshHeroSummonObject, which judges by the count
    // raised on the line below.
    UnitManager::Instance()->GetHero(heroType, position, [this](Vec2) { RefreshHeroSummonObject(); });
    ++heroSummonCount;
    EnterHeroState(HeroSummonState::Active);
    GameManager::Instance()->HoldChoicePopups();
    CollectionDataArchive::Instance()->AddMissionCount(Enums::CollectionMission::HeroSummon, 1);
}

void MainBattleUIController::AddHeroStateObject(Ref<Hero> hero, bool usableSkill, float skillCooltime) {
    if (!hero || hero->HeroType == HeroType::None) return;
    heroStateObject->SetActive(true);
    // The widget is filled before the handlers are added, because SetHeroState empties the gauge
    // and would wipe out a value already reported by the hero.
    heroStateObject->SetHeroState(hero->HeroType, usableSkill, skillCooltime);
    hero->OnSkillGaugeChange.Add(heroStateObject, &HeroStateObject::RefreshSkillGauge);
    hero->OnSkillCooltimeChange.Add(heroStateObject, &HeroStateObject::RefreshSkillCooltime);
    hero->OnSkillUsable.Add(heroStateObject, &HeroStateObject::PlayFx);
}

void MainBattleUIController::RefreshHeroSummonObject() {
    // The limit and the supply of heroes come first, so a waiting champion cannot open the button
    // when nobody may be called. After one summon, an enemy already below the second threshold
    // enables the button at once, without the second cooldown.
    if (heroSummonCount >= SummonRules().available_count || !IsHeroLeftToCall()) {
        EnterHeroState(HeroSummonState::Disabled);
    } else if (IsChampionUnanswered(heroSummonCount)) {
        EnterHeroState(HeroSummonState::Enabled);
    } else {
        StartHeroCooldown(SummonRules().cooldown_2);
    }
}

}  // namespace bf
