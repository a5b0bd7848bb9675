/*
 * Stands in for the enemy castle during a raid, with a shield that weakens hits and soaks up what
 * is left before HP is touched. `Initialized` prepares the battle and calls `BossSetting`, which
 * starts a level with fresh HP and no shield stacks. `SetDamage` and `SetShieldByTurtle` share
 * `Sp`, `shieldOverlapCount` and `damageDecreasingProportion`, which are reset together when the
 * shield breaks. For one boss it also keeps `dpsList`, from which `KillHighestDPSUnits` ranks the
 * player's units.
 */
#include "battle/combat/fortress/RaidBossFortress.h"

#include "battle/combat/attacks/AttackModule.h"
#include "battle/combat/missiles/Missile.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/scenery/CameraController.h"
#include "battle/units/roster/UnitManager.h"
#include "config/dungeons/RaidConfig.h"
#include "config/heroes/HeroConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/PromotionConfig.h"
#include "core/assets/ItemSpineContainer.h"
#include "core/sound/SfxController.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "engine/time/Random.h"
#include "ui/events/raid/PVE_TopUIController.h"

namespace bf {
namespace {

using Enums::UnitType;

constexpr int kGrimReaperId = 20006;
constexpr int kMaxShieldStacks = 3;

const std::vector<int>& RaidDeck() {
    return PlayerDataArchive::Instance()->Data_1_13.GetDeck(Enums::GameMode::RaidMode);
}

float Dps(float attack, float attacksPerSecond) {
    // Cuts the result down to two decimals: 10.5 attack at 1.333 attacks per second is 13.9965 and
    // becomes 13.99. Units whose values agree after the cut share one rank in
    // `KillHighestDPSUnits`.
    return std::floor(attacksPerSecond * SnapToThousandth(attack) * 100) / 100;
}

/// Shows an effect for so many game seconds.
void ShowFx(Owner owner, Ref<SkeletonRenderer> fx, std::string_view clip, float seconds) {
    fx->SetActive(true);
    fx->Play(clip);
    tween::Delay(owner, seconds, [fx] { fx->SetActive(false); });
}

}  // namespace

void RaidBossFortress::Initialized(bool enemySide, double hp) {
    // The kill below also cancels the delayed hiding that `ShowFx` started for these two effects,
    // so they are hidden here by hand.
    boss_change_fx->SetActive(false);
    boss_tree_attack_effect->SetActive(false);
    tween::Kill(this);
    GameManager::Instance()->OnGameEnd.AddOnce(this, &RaidBossFortress::StopActing);
    isEnemy = enemySide;
    BossSetting(hp);
    ResetTint();
}

void RaidBossFortress::StopActing() {
    boss_skeleton->ClearState();
    tween::Kill(this);
}

void RaidBossFortress::BossSetting(double hp) {
    ResetHp(hp);
    turtle_shield_fx->SetActive(false);
    shieldOverlapCount = 0;
    damageDecreasingProportion = 0;
    // The observers must be added after `ResetHp`, which drops the ones already there.
    Hp.AddOnChange(true, this, [this] { PVE_TopUIController::Instance()->SetHpGauge(Level, Hp.Value(), MaxHp); });
    Sp.AddOnChange(true, this,
                   [this] { PVE_TopUIController::Instance()->SetSpGauge(Level, Hp.Value(), MaxHp, Sp.Value()); });
}

void RaidBossFortress::SetSpineId(int spine_id) {
    boss_skeleton->SetData(ItemSpineContainer::Instance()->GetUnitSpine(spine_id));
    if (spine_id != kGrimReaperId) return;
    UpdateDPS_AB();
    ChoiceManager_AB::Instance()->OnGetChoice.AddOnce(this, &RaidBossFortress::UpdateDPS_AB);
}

void RaidBossFortress::SetSkin(const std::string& skinName) { boss_skeleton->SetSkin(skinName); }

void RaidBossFortress::PlaySkillAnim(Action onSkill) {
    OnSkill = std::move(onSkill);
    boss_skeleton->OnEvent.AddOnce(this, &RaidBossFortress::HandleEvent);
    // Speeds the clip up only when it is longer than the interval: a 2 s attack with a 1.6 s
    // interval plays at 1.25, with a 5 s interval at 1. An interval of 0 also gives 1 and avoids
    // the division.
    const float speed = skill_cool_time > 0 ? std::max(boss_skeleton->Duration("attack") / skill_cool_time, 1.f) : 1;
    boss_skeleton->Play("attack", false, speed);
    boss_skeleton->Queue("idle", true);
}

void RaidBossFortress::HandleEvent(const std::string& name) {
    // The clip may raise other events too; only the blow triggers the skill.
    if (name == AttackModule::AttackEventName && OnSkill) OnSkill();
}

void RaidBossFortress::SetPlayBossChangeFx() { ShowFx(this, boss_change_fx, "change", 1); }

void RaidBossFortress::PlaySkillFx(const std::string& skinName) {
    ShowFx(this, boss_tree_attack_effect, RaidEffectClip(skinName), 1.7f);
}

void RaidBossFortress::SetDamage(double damage) {
    if (!CanBeHit()) return;
    CameraController::Instance()->Shake(kHitShake);
    Flash();

    // With a reduction of 0.3 and 50 shield, a hit of 100 shrinks to 70; the shield absorbs 50 and
    // HP loses 20. The reduction has to be read before `SetShield`, which zeroes it when the
    // shield breaks.
    const double reduced = (1 - damageDecreasingProportion) * damage;
    const double absorbed = std::min(Sp.Value(), reduced);
    const double hpDamage = reduced - absorbed;
    if (Level < RaidConfig::RaidBossMaxLevel) {
        Hp.SetValue(Hp.Value() - hpDamage);
        if (Hp.Value() <= 0) {
            isRuined = true;
            OnExplosionFortress();
        }
    }
    SetShield(-absorbed);
    // A hit that the shield outlasts is not reported. The hit that breaks it reports just the part
    // that got through, and at the highest level that part is reported though HP stays the same.
    if (Sp.Value() <= 0) OnDamaged(hpDamage);
}

void RaidBossFortress::SetShield(double change) {
    // Without a shield nothing is absorbed, so this return keeps unshielded hits from replaying
    // the breaking effect.
    if (change == 0) return;
    Sp.SetValue(std::max(Sp.Value() + change, 0.0));
    if (Sp.Value() > 0) return;
    ShieldFx(false);
    damageDecreasingProportion = 0;
    shieldOverlapCount = 0;
}

void RaidBossFortress::SetShieldByTurtle(double shieldValue, float multiple) {
    Sp.SetValue(shieldValue);
    shieldOverlapCount = std::min(shieldOverlapCount + 1, kMaxShieldStacks);
    // Each stack triples the reduction: a `multiple` of 0.1 gives 0.1, 0.3 and then 0.9, where the
    // cap of three stacks holds it. `multiple` must not exceed 1/9, or the third stack would pass
    // 1 and make the reduced damage negative. The new `Sp` replaces the old value instead of
    // adding to it.
    damageDecreasingProportion = std::pow(3.f, static_cast<float>(shieldOverlapCount - 1)) * multiple;
    ShieldFx(true);
}

void RaidBossFortress::ShieldFx(bool on) {
    // These delays belong to the effect, not to the boss. Killing them keeps the hiding of a just
    // broken shield from switching off a new one.
    tween::Kill(turtle_shield_fx);
    if (on) {
        turtle_shield_fx->SetActive(true);
        turtle_shield_fx->Play(fmt::format("shield_Lv_{}", shieldOverlapCount), true);
    } else {
        ShowFx(turtle_shield_fx, turtle_shield_fx, "shield_broken", 1.66f);
        tween::Delay(turtle_shield_fx, 0.43f, [] { PlaySfx(&SfxController::Sfx_Raid_Boss_5_Skill_3); });
    }
}

float RaidBossFortress::GetUnitDPS(int unitId) {
    const auto& row = UnitConfig::UnitDict.at(unitId);
    // A mini golem has its own base stats but takes its card, promotion and choice bonuses from
    // the golem.
    const int cardUnitId = row.unit_type == UnitType::Mini_Golem ? UnitConfig::GetUnitId(UnitType::Golem) : unitId;
    float attack = row.atk;
    if (const auto* card = CardDataArchive::Instance()->FindByUnit(cardUnitId)) {
        const int level = card->level.Value();
        if (level > 0) attack *= 1 + NewCardConfig::CardDict.at(card->card_id).GetStat(level);
        attack *= 1 + PromotionConfig::GetPromotionAtk(row.unit_tier, card->promotion_level.Value());
    }
    const auto choices = ChoiceManager_AB::Instance();
    // The bonuses multiply: 100 attack with 0.5 from the level, 0.2 from promotion and 0.1 from
    // choices gives 100 * 1.5 * 1.2 * 1.1 = 198. A unit without a card gets only the choices.
    return Dps(attack * (1 + choices->GetStat(Enums::StatType::Atk, cardUnitId)),
               row.atk_spd * (1 + choices->GetStat(Enums::StatType::AtkSpd, cardUnitId)));
}

float RaidBossFortress::GetHeroDPS(int heroId) {
    const auto type = static_cast<Enums::HeroType>(heroId);
    const int level = HeroDataArchive::Instance()->HeroDict.at(type).level;
    const auto& row = HeroConfig::HeroDict.at(type);
    return Dps(row.GetAtk(level), row.GetAtkSpd(level));
}

void RaidBossFortress::UpdateDPS_AB() {
    dpsList.clear();
    for (const int unitId : RaidDeck()) {
        // Deck entries without a unit row are skipped, since `GetUnitDPS` would throw on them.
        if (UnitConfig::UnitDict.contains(unitId)) dpsList.push_back({false, unitId, GetUnitDPS(unitId)});
    }
}

void RaidBossFortress::ListMiniGolem() {
    const int miniGolem = UnitConfig::GetUnitId(UnitType::Mini_Golem);
    const bool isListed =
        std::ranges::any_of(dpsList, [&](const DPS& entry) { return !entry.isHero && entry.id == miniGolem; });
    if (!isListed && Contains(RaidDeck(), UnitConfig::GetUnitId(UnitType::Golem))) {
        dpsList.push_back({false, miniGolem, GetUnitDPS(miniGolem)});
    }
}

std::vector<Ref<BaseUnit>> RaidBossFortress::KillHighestDPSUnits(int count) {
    // `UpdateDPS_AB` rebuilds the list from the deck alone, so the mini golem is added again here
    // whenever it is missing.
    ListMiniGolem();
    std::map<float, std::vector<Ref<BaseUnit>>, std::greater<>> unitsByDps;
    for (const auto& unit : UnitManager::Instance()->GetTotalMyUnitList({UnitType::NinjaLog})) {
        const auto entry = std::ranges::find_if(dpsList, [&](const DPS& listed) {
            return listed.id == (listed.isHero ? ToInt(unit->HeroType) : unit->UnitId);
        });
        if (entry != dpsList.end() && unit->IsActiveSelf()) unitsByDps[entry->dps].push_back(unit);
    }

    std::vector<Ref<BaseUnit>> chosen;
    for (auto& [dps, equals] : unitsByDps) {
        // Ranks are taken from the highest down, and chance decides only within the rank that
        // doesn't fit. For a count of 3 with two units at 50 and four at 30, both of the first
        // rank are chosen and one random unit of the second. Later ranks shrink to nothing.
        const int remaining = std::max(count - Count(chosen), 0);
        if (Count(equals) > remaining) {
            Random::Game().Shuffle(equals);
            equals.resize(remaining);
        }
        chosen.insert(chosen.end(), equals.begin(), equals.end());
    }
    return chosen;
}

}  // namespace bf
