/*
 * Keeps one row of fixed facts for each daily dungeon and combines it with the player's saved
 * progress to answer what the screens ask. A caller fetches a row by its dungeon, and the row's
 * methods then look up the matching record through its own `dungeon` field. Levels and tickets are
 * read afresh on each call, so nothing here needs a refresh. The last two methods send the player
 * to the dungeon tab or to the shop, by way of one shared helper.
 */
#include "ui/events/dungeons/DungeonOffer.h"

#include <array>

#include "config/dungeons/DungeonBossConfig.h"
#include "config/dungeons/DungeonConquerorConfig.h"
#include "config/dungeons/DungeonGoldConfig.h"
#include "core/Constants.h"
#include "core/UnlimitInt.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/shop/window/ShopPackageTabUIController.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {
namespace {

using enum PollenEventController::AdPlacement;

/// In the order of `Enums::Dungeon`.
const std::array kOffers{
    DungeonOffer{.dungeon = Enums::Dungeon::GoldRush,
                 .mode = Enums::GameMode::GoldRushMode,
                 .unlockStage = BFR::Constants::UnlockGoldDungeonStage,
                 .maxLevel = &DungeonGoldConfig::MaxLevel,
                 .nameKey = "text_dungeon_gold_name",
                 .descriptionKey = "battle_info_text_gold_ver2",
                 .rewardLabelKey = "text_reward_expect",
                 .picture = "onboarding/gold_rush",
                 .banner = "dungeons/banner_gold_rush",
                 .ticketIcon = "items/dungeonticket_gold",
                 .rewardKind = Enums::ItemIndex::Gold,
                 .fullReward = [](int level) { return DungeonGoldConfig::GetReward(level, 0); },
                 .sweepSource = "dungeon_gold_sweep",
                 .doubleSweepAd = ad_rewarded_gold_dungeon_sweep,
                 .doubleBattleAd = ad_rewarded_gold_dungeon_double},
    DungeonOffer{.dungeon = Enums::Dungeon::Conqueror,
                 .mode = Enums::GameMode::ConquerorMode,
                 .unlockStage = BFR::Constants::UnlockConquerorDungeonStage,
                 .maxLevel = &DungeonConquerorConfig::MaxLevel,
                 .nameKey = "text_dungeon_trait_name",
                 .descriptionKey = "dungeon_pu_info_conquer_ver2",
                 .rewardLabelKey = "text_reward_expect",
                 .picture = "onboarding/conqueror",
                 .banner = "dungeons/banner_conqueror",
                 .ticketIcon = "items/dungeonticket_conqueror",
                 .rewardKind = Enums::ItemIndex::TraitPoint,
                 .fullReward = [](int level) { return DungeonConquerorConfig::GetReward(level, 0); },
                 .sweepSource = "dungeon_conqueror_sweep",
                 .doubleSweepAd = ad_rewarded_trait_dungeon_sweep,
                 .doubleBattleAd = ad_rewarded_trait_dungeon_double},
    DungeonOffer{.dungeon = Enums::Dungeon::Boss,
                 .mode = Enums::GameMode::BossMode,
                 .unlockStage = BFR::Constants::UnlockBossDungeonStage,
                 .maxLevel = &DungeonBossConfig::MaxLevel,
                 .nameKey = "text_dungeon_hero_name_ver2",
                 .descriptionKey = "dungeon_pu_info_defense",
                 .rewardLabelKey = "text_reward_each",
                 .picture = "onboarding/boss",
                 .banner = "dungeons/banner_boss",
                 .ticketIcon = "items/dungeonticket_boss",
                 .rewardKind = Enums::ItemIndex::Hero_Piece,
                 .fullReward = [](int level) { return DungeonBossConfig::GetReward(level, 0, 1); },
                 .sweepSource = "dungeon_boss_sweep",
                 .doubleSweepAd = ad_rewarded_heroshard_dungeon_sweep,
                 .doubleBattleAd = ad_rewarded_heroshard_dungeon_double},
};

// Goes from the outside in: the lobby's shop tab, then the package tab within it, then the scroll,
// which acts on the tab just chosen.
void LeadToDungeonsOrPackages(bool isDungeonOpen, bool showsTickets) {
    using Tab = BottomTabUIController::Tab;
    // The return keeps the shop from opening on top of the dungeon tab.
    if (isDungeonOpen) return BottomTabUIController::Instance()->SetTab(Tab::Dungeon);
    BottomTabUIController::Instance()->SetTab(Tab::Shop);
    const auto shop = ShopUIController::Instance();
    shop->SetTab(ShopUIController::TabType::Package);
    if (showsTickets) shop->PackageTabUI->SetScroll_DungeonTicket();
}

}  // namespace

// The enum's number is the row's index, and the row's own `dungeon` is not compared with it, so a
// row out of order would hand out another dungeon's facts unnoticed. A number past the table makes
// at() throw instead of reading beyond it.
const DungeonOffer& DungeonOffer::Of(Enums::Dungeon dungeon) { return kOffers.at(ToInt(dungeon)); }

// With a last level of 50, a best of 0 gives 1, a best of 12 gives 13, and a best of 50 gives
// min(51, 50) = 50. The table holds the address of the last level, not a copy, so the config's
// present value counts.
int DungeonOffer::NextLevel() const { return std::min(DungeonDataArchive::Of(dungeon).best_level + 1, *maxLevel); }

// Worked from the next level and not from the best one: with a last level of 50, a best of 12
// gives 13 - 1 = 12, but a best of 50 gives 50 - 1 = 49. Callers take 0 as nothing to sweep.
int DungeonOffer::SweptLevel() const { return NextLevel() - 1; }

bool DungeonOffer::IsUnlocked() const { return StageDataArchive::Instance()->IsSameStageState(unlockStage); }

// Leaves out the ad tickets, so a dungeon that has only those counts as 0 here, and its banner's
// enter button is off.
int DungeonOffer::FreeTickets() const { return DungeonDataArchive::Of(dungeon).free_ticket; }

std::string DungeonOffer::FreeTicketsText() const { return UnlimitInt::CountToString(FreeTickets(), 4); }

// Asks the same question as the enter popup does before it spends a ticket, so the two agree on
// when a dungeon can be entered.
void DungeonOffer::LeadToMore() const {
    LeadToDungeonsOrPackages(DungeonDataArchive::Instance()->AvailableDungeon(dungeon), false);
}

void DungeonOffer::LeadToMoreWhileAnyTicket() const {
    const auto& record = DungeonDataArchive::Of(dungeon);
    // The counts are read straight from the record, so the lock has to be tested as well. Once
    // unlocked, 0 free and 1 ad ticket lead to the dungeon tab, and 0 of both to the shop.
    LeadToDungeonsOrPackages(IsUnlocked() && (record.free_ticket != 0 || record.ads_ticket != 0), true);
}

}  // namespace bf
