// The game manager's start-up, and the offers that it queues for the lobby.

#include "battle/flow/GameManager.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/flow/modes/NormalMode.h"
#include "core/Constants.h"
#include "core/popups/ContentChangeNoticeUIController.h"
#include "core/popups/IntroAnimationUIController.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/trait/NewTraitDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "services/publisher/Tessaline.h"
#include "support/collections/Lists.h"
#include "support/log/Log.h"
#include "support/text/Strings.h"
#include "ui/shop/offers/upgrade/UnitUpgradePackageUIController.h"

namespace bf {
namespace {

namespace Constants = BFR::Constants;
using Enums::ItemIndex;
using Enums::ProductType;
using Notice = ContentChangeNoticeUIController;

// One entry of the remote reward_ads_control list. Of its fields, only reward_ads_id and show_ads
// decide anything here.
struct RespponseAdsControl {
    int idx = 0;
    std::string reward_ads_id;
    int show_ads = 0;
    BF_FIELDS(idx, reward_ads_id, show_ads)
};

// Ties the id that an entry carries to the flag that it sets. An id without a row here changes
// nothing.
constexpr std::pair<std::string_view, bool GameManager::*> kAdSwitches[] = {
    {"select_all", &GameManager::IsGetAllAds},
    {"select_reroll", &GameManager::IsRerollAds},
    {"boss_selection", &GameManager::IsBonusChoiceAds},
    {"unit_product_boost", &GameManager::IsBoostAds},
    {"stage_clear", &GameManager::IsDoubleStageRewardAds},
};

/// A malformed switch counts as absent: the game must start whatever the publisher sends.
template <class T>
T ReadRemote(std::string_view name, const std::string& text) {
    // An unset switch yields an empty value without a warning; only text that fails to parse is
    // logged.
    if (text.empty()) return {};
    try {
        return FromJsonText<T>(text);
    } catch (const std::exception& error) {
        log::Warn("ignoring the remote switch {}: {}", name, error.what());
        return {};
    }
}

// The flag is set and marked dirty before SaveData is called, so that the record being saved
// already holds it and the next start returns at the first check.
void ReportOldPlayerOnce(Owner owner) {
    const auto player = PlayerDataArchive::Instance();
    if (player->IsNewUserAfterWithPollen || player->IsOldUserSendEvent) return;
    player->IsOldUserSendEvent = true;
    PlayerDataArchive::MarkDirty();
    BFNetworkManager::Instance()->SaveData(owner, PollenEventController::SendOldUserEvent, true);
}

/// Turns the retired no-ads and speed products into those that replaced them.
void MigrateOldPurchases() {
    const auto purchases = PurchaseDataArchive::Instance();
    // No_Ads is looked at first. Speed is handled only when No_Ads is not owned, so one call
    // converts at most one product.
    const bool ownsNoAds = purchases->IsPurchased(ProductType::No_Ads);
    if (!ownsNoAds && !purchases->IsPurchased(ProductType::Speed)) return;

    auto& retired = purchases->PurchaseDict.at(ownsNoAds ? ProductType::No_Ads : ProductType::Speed);
    // The monthly product takes over the end date of the retired one, so the remaining time
    // carries over.
    purchases->PurchaseDict.at(ProductType::Monthly_Vip).BuyPackage(retired.purchase_end_date);
    if (ownsNoAds) {
        purchases->PurchaseDict.at(ProductType::Permanent_NoAds).BuyPackage();
    } else {
        PlayerDataArchive::Instance()->SetOnOffSpeedUp(true);
    }
    // Must come last: the end date is read from this record above, and while it still counts as
    // purchased the next start would convert it again.
    retired.ResetPackage();
}

/// Keeps each of the player's units once, as the deck screen writes a deck: an edited or damaged record may hold an id
/// that no unit has, or a unit twice, which every screen that shows the deck would fail on.
void DropUnknownDeckUnits() {
    std::vector<int> known;
    for (const auto& [type, unit] : UnitDataArchive::Instance()->UnitDict) known.push_back(unit.unit_id);
    auto& decks = PlayerDataArchive::Instance()->Data_1_13;
    for (std::vector<int>* deck : {&decks.stage_deck, &decks.gold_dungeon_deck, &decks.conqueror_dungeon_deck,
                                   &decks.boss_dungeon_deck, &decks.raid_deck}) {
        std::vector<int> kept;
        // Order is kept and the first occurrence wins: with units 1, 2 and 3 known, a deck of 2,
        // 9, 2, 3 becomes 2, 3.
        for (const int unitId : *deck) {
            if (Contains(known, unitId) && !Contains(kept, unitId)) kept.push_back(unitId);
        }
        *deck = std::move(kept);
    }
}

// Only the stage deck is refilled; the other decks may stay short or empty after the clean-up. A
// short stage deck is not topped up but replaced by the first unlocked units in the order of
// UnitDict, and it stays short if too few are unlocked.
void RepairStageDeck() {
    DropUnknownDeckUnits();
    auto& deck = PlayerDataArchive::Instance()->Data_1_13.stage_deck;
    if (Count(deck) >= Constants::MinDeckUnitCount) return;
    deck.clear();
    for (const auto& [type, unit] : UnitDataArchive::Instance()->UnitDict) {
        if (unit.is_unlocked && Count(deck) < Constants::MinDeckUnitCount) deck.push_back(unit.unit_id);
    }
}

/// Exchanges a retired kind of currency for diamonds, if the player has any, and says so.
void ExchangeRetired(Owner owner, std::vector<ItemIndex> kinds, void (WalletDataArchive::*exchange)(),
                     Notice::Change change) {
    if (std::ranges::none_of(kinds, [](ItemIndex kind) { return WalletDataArchive::Of(kind).Value() > 0; })) return;

    (*WalletDataArchive::Instance().*exchange)();
    // Added after the check above, so that owning diamonds does not trigger an exchange, yet their
    // balance is redrawn with the others.
    kinds.push_back(ItemIndex::Diamond);
    const Action refresh = [kinds] {
        for (const ItemIndex kind : kinds) WalletDataArchive::Of(kind).Refresh();
    };
    // The notice's callback saves and then passes on the refresh. It captures by value because the
    // locals here are gone by the time it runs.
    Notice::Of(change)->SetOnUI([=] { BFNetworkManager::Instance()->SaveData(owner, refresh, true); });
}

}  // namespace

// The services are installed and the deck is repaired before any state is entered, since lobby and
// battle rely on both. A new player is one who has not cleared the first stage, so leaving it
// midway leads back to it at the next start. The stage chosen here is then replaced by
// PrepareFirstStage.
void GameManager::Initialized() {
    SetPollenRemoteControl();
    DisplayAreaAttack = false;
    ReportOldPlayerOnce(this);
    MigrateOldPurchases();
    currentStage = StageDataArchive::Instance()->GetBestStage(Enums::StageDifficulty::Normal);
    InstallBattleServices();
    GameModeManager::Instance()->ChangeGameMode(Enums::GameMode::NormalMode);
    RepairStageDeck();

    const bool isNewPlayer = !StageDataArchive::Instance()->IsStageClear(Constants::FirstStage);
    if (isNewPlayer) {
        PrepareFirstStage();
    } else {
        SetGameState(Enums::GameState::Main);
        ShowContentChangeNotices();
    }
    // With the intro still unseen, PlayIntro starts the first stage itself once it has closed. A
    // returning player sees the intro over the lobby entered above.
    if (!PlayerDataArchive::Instance()->IsIntroShowed) {
        StartRoutine(PlayIntro(isNewPlayer));
    } else if (isNewPlayer) {
        StartFirstStage();
    }
}

void GameManager::SetPollenRemoteControl() {
    const auto& remote = Tessaline::gameConfig();
    for (const auto& entry : ReadRemote<std::vector<std::string>>("raid_ban_unit_list", remote.raid_ban_unit_list)) {
        // Entries that are not numbers are dropped one by one: "12" and "x" add only 12.
        if (const auto unitId = ParseNumber<int>(entry)) RaidBanUnitIdList.push_back(*unitId);
    }

    const auto sales =
        ReadRemote<OrderedMap<std::string, bool>>("purchase_select_control", remote.purchase_select_control);
    // Without this key the constant keeps its value.
    if (const bool* sale = sales.Find("interstitial_sale_control")) Constants::interstitial_sale_control = *sale;

    for (const auto& entry :
         ReadRemote<std::vector<RespponseAdsControl>>("reward_ads_control", remote.reward_ads_control)) {
        for (const auto& [id, flag] : kAdSwitches) {
            // Only 1 switches on; 0 or 2 switches off. If an id comes twice, the later entry
            // stands, and a flag whose id never comes is left as it is.
            if (id == entry.reward_ads_id) this->*flag = entry.show_ads == 1;
        }
    }
}

// Kept apart from StartFirstStage so that the intro can play between the two.
void GameManager::PrepareFirstStage() {
    currentStage = Constants::FirstStage;
    const auto* stage = StageDataArchive::Instance()->GetStageData(currentStage);
    GameModeManager::Instance()->GetNormalModeController()->SetDefaultReward(stage->GetRepetitionReward(1));
    BFNetworkManager::Instance()->SaveData();
}

void GameManager::StartFirstStage() {
    // Passes through Main because entering it empties OnGameEnd; its screen work is skipped as
    // Play follows at once.
    SetGameState(Enums::GameState::Main, true);
    SetGameState(Enums::GameState::Play);
}

void GameManager::ShowContentChangeNotices() {
    // Nothing has to be saved after this notice, hence the empty action.
    if (NewTraitDataArchive::Instance()->IsNewTrait) Notice::Of(Notice::Change::NewTrait)->SetOnUI(Action());
    ExchangeRetired(this, {ItemIndex::Normal_Master_Card, ItemIndex::Rare_Master_Card, ItemIndex::Epic_Master_Card},
                    &WalletDataArchive::ExchangeMasterCard, Notice::Change::MasterCardDeleted);
    ExchangeRetired(
        this,
        {ItemIndex::Gem_Red, ItemIndex::Gem_Yellow, ItemIndex::Gem_Green, ItemIndex::Gem_Blue, ItemIndex::Gem_Purple},
        &WalletDataArchive::ExchangeHeroShard, Notice::Change::HeroShardDeleted);
}

Routine GameManager::PlayIntro(bool thenFirstStage) {
    co_await WaitFrame();
    const auto intro = IntroAnimationUIController::Instance();
    intro->SetOnUI_CustomSortingOrder();
    // The intro closes once its end is saved, after any retries; the first stage must not begin beneath it.
    co_await WaitUntil([intro] { return !intro->IsOpen(); });
    if (thenFirstStage) StartFirstStage();
}

// Holds a single offer. Between two level-up packages the higher unit type wins and a tie keeps
// the queued one; in any other case the newer offer replaces the older.
void GameManager::SetAutoPopupUpgradePackage(ProductType productType) {
    const ProductType queued = AutoPopupUpgradePackage;
    const bool areBothLevelUps =
        Constants::IsLevelUpPackage(queued, true) && Constants::IsLevelUpPackage(productType, true);
    if (areBothLevelUps && Constants::GetUnitTypeByPackage(queued) >= Constants::GetUnitTypeByPackage(productType))
        return;
    AutoPopupUpgradePackage = productType;
}

void GameManager::PopupAutoUpgradePackage() {
    if (AutoPopupUpgradePackage == Enums::ProductType::None) return;
    UnitUpgradePackageUIController::Instance()->SetOnUI(AutoPopupUpgradePackage);
    // Clears the slot so that the same offer opens once, until another is queued.
    ResetAutoUpgradePackage();
}

}  // namespace bf
