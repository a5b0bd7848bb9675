/*
 * Sets up what makes a special stage differ from a common one: a walking thief or injured soldier,
 * a cannon fortress, or reinforcements that arrive after a while. Initialized reads the stage's
 * row and must run before GetEnemyFortress, which uses the stored pointer. For reinforcements,
 * OnFrame counts the time and then schedules groups as delayed calls bound to this object. Clear
 * cancels those calls and drops the row, which also stops OnFrame.
 */
#include "battle/flow/modes/SpecialStageManager.h"

#include "battle/combat/fortress/CannonFortress.h"
#include "battle/combat/gimmicks/GimmickManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/units/roster/UnitManager.h"
#include "battle/units/walkers/InjuredSoldier.h"
#include "config/units/NewCardConfig.h"
#include "config/units/PromotionConfig.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/sound/SfxController.h"
#include "data/castle/CastleDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace bf {
namespace {

using Enums::StageType;

// In both ranges x is the lower and y the upper bound, not a coordinate.
constexpr Vec2 appearancePositionRange_x{-3, 0};
constexpr Vec2 appearancePositionRange_y{1.4f, 3};
/// However long the column is, it has arrived after this many seconds.
constexpr float kArrivalSeconds = 3;
// Applied to health and attack alike, on top of all the bonuses in ReinforcementStrength.
constexpr float kReinforcementMultiple = 5;

// Larger columns come in larger groups: 21 units arrive singly, 22 to 40 in pairs, and from 41 on
// in fours.
int GroupSize(int count) { return count > 40 ? 4 : count > 21 ? 2 : 1; }

}  // namespace

void SpecialStageManager::Clear() {
    tween::Kill(this);
    CurrentBattleConfig = nullptr;
    for (const auto& walker : {injuredSoldier.walker, thief.walker}) {
        if (walker) walker->SetActive(false);
    }
}

void SpecialStageManager::Initialized(const BattleConfig::Battle& battleConfig) {
    // Clears first, so that a walker or a pending group of the previous stage does not reach into
    // this one.
    Clear();
    CurrentBattleConfig = &battleConfig;

    const auto& values = battleConfig.stage_type_value;
    if (battleConfig.stage_type == StageType::ChaseThief) {
        StartWalker(thief, true);
        UnitManager::Instance()->thief = thief.walker;
    } else if (battleConfig.stage_type == StageType::RescueInjured) {
        StartWalker(injuredSoldier, false);
        UnitManager::Instance()->injuredSoldier = injuredSoldier.walker;
    } else if (battleConfig.stage_type == StageType::HeroAppearance) {
        // For this stage type the values are, in order, the seconds to wait, the unit's id, its
        // promotion and the number of units. A row with fewer than four makes at() throw.
        heroAppearanceTotalTime = static_cast<float>(values.at(0));
        heorAppearanceUnitId = values.at(1);
        heroAppearanceUnitPromotion = values.at(2);
        heroAppearanceUnitCount = values.at(3);
        heroAppearanceCurrentTime = 0;
        isAppear = false;
    }
}

void SpecialStageManager::StartWalker(const WalkerRoute& route, bool isEnemy) {
    const auto& values = CurrentBattleConfig->stage_type_value;
    route.walker->Initialized(isEnemy, route.start, route.start, route.end, values.at(0),
                              static_cast<float>(values.at(1)));
}

Ref<Fortress> SpecialStageManager::GetEnemyFortress() {
    // Both are switched off first, so that just one stands even when the previous battle used the
    // other.
    commonFortress->SetActive(false);
    cannonFortress->SetActive(false);
    if (CurrentBattleConfig->stage_type == StageType::CannonFortress) {
        cannonFortress->SetActive(true);
        cannonFortress->InitializedForStage(CurrentBattleConfig->castle.hp, CastleDataArchive::Instance()->GetHp());
        return cannonFortress;
    }
    commonFortress->SetActive(true);
    commonFortress->Initialized(true, CurrentBattleConfig->castle.hp);
    return commonFortress;
}

void SpecialStageManager::OnFrame() {
    // isAppear lets the reinforcements come once a battle. Time counts only while the battle is
    // being played.
    if (!GameManager::IsPlaying() || !CurrentBattleConfig || isAppear) return;
    if (CurrentBattleConfig->stage_type != StageType::HeroAppearance) return;

    heroAppearanceCurrentTime += Time::Delta();
    if (heroAppearanceCurrentTime < heroAppearanceTotalTime) return;
    isAppear = true;
    ScheduleReinforcements();
}

void SpecialStageManager::ScheduleReinforcements() {
    const int groupSize = GroupSize(heroAppearanceUnitCount);
    // Rounds up, so that a last, smaller group is not lost. For 50 units the group size is 4 and
    // (50 + 3) / 4 gives 13 calls: twelve of 4 and one of 2. With no units there are no calls, and
    // the division by calls below is never reached.
    const int calls = (heroAppearanceUnitCount + groupSize - 1) / groupSize;
    // Worked out once, so that all groups are equally strong even if a bonus changes while they
    // arrive.
    const Strength strength = ReinforcementStrength();
    for (int i = 0; i < calls; ++i) {
        const int count = std::min(groupSize, heroAppearanceUnitCount - i * groupSize);
        // Spreads the calls evenly: with 13 of them the first comes without delay and the last
        // after 3 * 12 / 13, about 2.8 seconds.
        tween::Delay(this, kArrivalSeconds * i / calls, [=, this] { SpawnReinforcements(count, strength); });
    }
}

SpecialStageManager::Strength SpecialStageManager::ReinforcementStrength() const {
    const auto& unit = UnitConfig::UnitDict.at(heorAppearanceUnitId);
    Strength strength{unit.atk, unit.hp};
    // Bonuses are fractions and multiply one another: an attack of 100 raised by 0.2 and then by
    // 0.5 becomes 180, not 170.
    const auto raise = [&](float attackBonus, float hpBonus) {
        strength.attack *= 1 + attackBonus;
        strength.hp *= 1 + hpBonus;
    };

    const auto* card = CardDataArchive::Instance()->FindByUnit(unit.unit_id);
    // Without a card, or at level 0, the unit keeps the base values from its config row at this
    // step.
    if (card && card->level.Value() > 0) {
        const float bonus = NewCardConfig::CardDict.at(card->card_id).GetStat(card->level.Value());
        raise(bonus, bonus);
    }
    if (card && card->promotion_level.Value() > 0) {
        raise(PromotionConfig::GetPromotionAtk(unit.unit_tier, heroAppearanceUnitPromotion),
              PromotionConfig::GetPromotionHp(unit.unit_tier, card->promotion_level.Value()));
    }
    const auto choices = ChoiceManager_AB::Instance();
    raise(choices->GetStat(Enums::StatType::Atk, unit.unit_id), choices->GetStat(Enums::StatType::Hp, unit.unit_id));
    raise(GimmickManager::Instance()->humanAttackBuffPercent, GimmickManager::Instance()->humanHpBuffPercent);
    return strength;
}

void SpecialStageManager::SpawnReinforcements(int count, Strength strength) const {
    // A delayed call can still come after the battle has ended, as the delays run until Clear; it
    // then spawns nothing.
    if (!GameManager::IsPlaying()) return;
    for (int i = 0; i < count; ++i) {
        // Each unit draws its own position, so a group does not appear on one spot.
        const Vec2 position{Random::Range(appearancePositionRange_x.x, appearancePositionRange_x.y),
                            Random::Range(appearancePositionRange_y.x, appearancePositionRange_y.y)};
        const auto unit =
            UnitManager::Instance()->GetUnit(heorAppearanceUnitId, position, strength.hp * kReinforcementMultiple,
                                             strength.attack * kReinforcementMultiple);
        unit->InitializedSkeleton(BFR::Constants::GetPromotionSkinName(heroAppearanceUnitPromotion));
        unit->SetHeroAppearanceBuff();
        PlaySfx(&SfxController::Sfx_Hero_Coming_1);
    }
}

}  // namespace bf
