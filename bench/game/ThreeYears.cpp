/*
 * Describes a finished game for benchmarks to start from: the last normal stage, plus a `prepare`
 * step that fills the data archives. That step edits the archives' shared instances in place,
 * first the hard stages and achievements, then the roster's levels, then cosmetics, albums and the
 * purchase count. Nothing changes until `prepare` is called. Top levels are looked up in the
 * config tables rather than written here, so the record follows those tables as they grow.
 */
#include "game/ThreeYears.h"

#include "config/account/AccountConfig.h"
#include "config/account/ProfileCosmeticConfig.h"
#include "config/battle/BattleConfig.h"
#include "config/castle/CastleUpgradeConfig.h"
#include "config/heroes/HeroUpgradeConfig.h"
#include "config/skills/SkillConfig.h"
#include "config/traits/TraitConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/PromotionConfig.h"
#include "config/units/UnitConfig.h"
#include "data/account/AccountDataArchive.h"
#include "data/castle/CastleDataArchive.h"
#include "data/collection/CollectionDataArchive.h"
#include "data/profile/ProfileDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/stage/AchievementDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/trait/NewTraitDataArchive.h"
#include "data/trait/TraitDataArchive.h"

namespace bf::bench {
namespace {

/// A purchase or two on most of three years' days.
constexpr int kPurchases = 2500;

void WinEveryHardStage() {
    const auto stages = StageDataArchive::Instance();
    // Hard stages only: the normal ones are stood for by the chapter and stage that
    // ThreeYearsOfPlay returns.
    for (auto& [chapter, chapterStages] : stages->HardStageDict) {
        for (auto& [number, stage] : chapterStages) {
            stage.PlayedStage();
            stage.isClear.SetValue(true);
            stage.isReceivedReward = true;
            stages->SetBestStageIndex({Enums::StageDifficulty::Hard, chapter, number});
        }
    }
    for (auto& [difficulty, achievements] : AchievementDataArchive::Instance()->AchievementDict) {
        for (auto& [index, achievement] : achievements)
            achievement.isFree_received = achievement.isPremium_received = true;
    }
}

void RaiseTheRosterToTheTop() {
    for (auto& [type, hero] : HeroDataArchive::Instance()->HeroDict) hero.level = HeroUpgradeConfig::GetHeroMaxLevel();
    for (auto& [type, skill] : SkillDataArchive::Instance()->SkillDict)
        skill.level = SkillConfig::SkillDict.at(type).skill_max_level;
    for (auto& [id, card] : CardDataArchive::Instance()->CardDict) {
        const NewCardConfig::ResponseCard& row = NewCardConfig::CardDict.at(id);
        card.level.SetValue(row.max_card_level);
        // The promotion cap hangs on the unit's tier, not on the card itself, so the lookup goes
        // from card id to row, to unit, to tier, to cap.
        card.promotion_level.SetValue(
            PromotionConfig::PromotionMaxLevel.at(UnitConfig::UnitDict.at(row.unit_id).unit_tier));
    }
    auto& castle = CastleDataArchive::Instance()->CastleData;
    castle.hp_lv = CastleUpgradeConfig::MaxHpLevel;
    castle.atk_lv = CastleUpgradeConfig::MaxAtkLevel;
    castle.is_tower_unlock = true;
    for (auto& [id, trait] : TraitDataArchive::Instance()->TraitDict)
        trait.level = TraitConfig::TraitDict.at(id).trait_max_level;
    auto& grades = NewTraitDataArchive::Instance()->CurrentTrait;
    grades.normal_trait_grade = grades.special_trait_grade = AccountConfig::MaxLevel;
    const int last = AccountConfig::MaxLevel;
    // Filled by position: the last level, the need_xp of that level's row, and the last level
    // again, so the order must match the struct's fields.
    AccountDataArchive::Instance()->Account = {last, AccountConfig::LevelDict.at(last).need_xp, last};
}

void CollectEverything() {
    const auto profile = ProfileDataArchive::Instance();
    for (const auto& [id, cosmetic] : ProfileCosmeticConfig::profileDict) {
        // The cosmetic must be added first, because the lookup after it is dereferenced at once.
        profile->AddCosmetic(cosmetic.item_idx, id);
        profile->GetCosmetic(cosmetic.item_idx, id)->NotNew();
    }
    for (auto& [id, book] : CollectionDataArchive::Instance()->Collection.book) {
        for (auto& [cardId, card] : book.card) card.is_unlock = card.is_received = true;
        book.is_received = true;
    }
    PurchaseDataArchive::Instance()->TotalPurchaseCount = kPurchases;
}

}  // namespace

Progress ThreeYearsOfPlay() {
    // The last stage is taken from the last chapter's own table, since each chapter keeps its own
    // stages. Both calls to back() need a table that isn't empty and lists its keys in order.
    const int lastChapter = BattleConfig::StageDict.at(Enums::StageDifficulty::Normal).Keys().back();
    const int lastStage = BattleConfig::StageDict.at(Enums::StageDifficulty::Normal).at(lastChapter).Keys().back();
    return {.chapter = lastChapter, .stage = lastStage, .ownsEverything = true, .prepare = [] {
                WinEveryHardStage();
                RaiseTheRosterToTheTop();
                CollectEverything();
            }};
}

}  // namespace bf::bench
