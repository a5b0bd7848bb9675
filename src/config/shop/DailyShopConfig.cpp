/*
 * Chooses the product for a daily shop slot. GetSlotItem narrows the slot's rows to those that are
 * useful to the player and open at the best stage reached, then draws one by weight. Usefulness is
 * read from the unit and skill archives, so the same slot can offer other products once something
 * is unlocked.
 */
#include "config/shop/DailyShopConfig.h"

#include "config/TableFill.h"
#include "config/battle/BattleConfig.h"
#include "config/rewards/WeightedDraw.h"
#include "config/units/NewCardConfig.h"
#include "data/roster/SkillDataArchive.h"
#include "data/roster/UnitDataArchive.h"

namespace bf {
namespace {

// Upper bound for a product without max_stage. It has to stay above every real stage index, or
// unbounded products would drop out of the late game.
constexpr int kBeyondLastStage = 1000;

/// Pieces serve only while their owner is locked, experience only afterwards.
bool IsUseful(const DailyShopConfig::DailyShop& product) {
    const int owner = product.include_item.idx;
    switch (product.include_type) {
        case Enums::ItemIndex::Card:
            // A card's idx is not a unit, so its unit is looked up first.
            return UnitDataArchive::Instance()->IsUnlocked(NewCardConfig::CardDict.at(owner).unit_id);
        case Enums::ItemIndex::Unit_Piece: return !UnitDataArchive::Instance()->IsUnlocked(owner);
        case Enums::ItemIndex::Skill_Exp:
            return SkillDataArchive::Instance()->IsUnlocked(static_cast<Enums::Skill>(owner));
        case Enums::ItemIndex::Skill_Piece:
            return !SkillDataArchive::Instance()->IsUnlocked(static_cast<Enums::Skill>(owner));
        default: return true;
    }
}

// A list that is not empty needs all three entries, because at() throws on a shorter one.
int StageIndexOr(const std::vector<int>& stage, int unbounded) {
    if (stage.empty()) return unbounded;
    return BattleConfig::GetStageIndex(static_cast<Enums::StageDifficulty>(stage.at(0)), stage.at(1), stage.at(2));
}

// The range is half open: bounds that resolve to 10 and 20 offer the product from 10 to 19.
bool IsOfferedAt(const DailyShopConfig::DailyShop& product, int stageIndex) {
    return StageIndexOr(product.min_stage, 0) <= stageIndex &&
           stageIndex < StageIndexOr(product.max_stage, kBeyondLastStage);
}

}  // namespace

void DailyShopConfig::SetConfig(const std::vector<ResponseDailyShop>& rows) {
    FillLastWins(DailyShopDict, rows, &DailyShop::product_idx);
}

int DailyShopConfig::GetSlotItem(int slot_idx, int best_stage_index) {
    int fallback = 0;
    WeightedDraw draw;
    for (const auto& [id, product] : DailyShopDict) {
        if (product.slot_idx != slot_idx || product.weight <= 0) continue;
        // Remembered before the checks below, so the slot can still be filled when no product
        // passes them.
        if (fallback == 0) fallback = id;
        if (IsUseful(product) && IsOfferedAt(product, best_stage_index)) draw.Add(id, product.weight);
    }
    // Pick answers 0 when no candidate was added, so 0 cannot serve as a product id.
    const int drawn = draw.Pick(Random::Game());
    return drawn != 0 ? drawn : fallback;
}

}  // namespace bf
