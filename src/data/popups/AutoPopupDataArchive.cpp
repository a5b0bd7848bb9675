/*
 * Picks the popups that open by themselves at one place and keeps the cool-downs that follow from
 * the choice. SetData comes first, because it fills the cool-downs and the group lists that
 * GetOpenablePopupList walks. For each group that walk asks TakePopup, which takes the rows from
 * Candidates, tests them with IsRelevant and sets the next opening time with NextOpenTime. A
 * defeat that yields a popup also passes the first turn to the next group. Changes stay in memory
 * and request a save through MarkDirty; GetResponseData turns them back into a record.
 */
#include "data/popups/AutoPopupDataArchive.h"

#include <algorithm>
#include <array>
#include <set>

#include "config/battle/BattleConfig.h"
#include "config/shop/AutoPopupConfig.h"
#include "core/Constants.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/time/Calendar.h"
#include "data/time/ServerTimeManager.h"
#include "services/publisher/Tessaline.h"
#include "support/collections/Lists.h"
#include "ui/shop/offers/no_ads/AdRemovalCardUIController.h"
#include "ui/shop/offers/shared/Offers.h"

namespace bf {
namespace {

namespace constants = BFR::Constants;
using Kind = Enums::AutoPopup;
using Place = Enums::AutoPopupPlace;
using Enums::ProductType;
using Enums::UnitType;
using Row = AutoPopupConfig::AutoPopup;
using Stored = AutoPopupDataArchive::ResponseAutoPopup;

// The values of a row's `reset_type` that differ from a plain cool-down.
constexpr int kUntilMidnightAtMost = 2;
constexpr int kOnlyOnce = 3;

/// The place of the no-ads offer that follows an interstitial ad.
constexpr auto kAfterInterstitialAd = Place(5);

// SetData and GetResponseData both run over this table. A kind without a row here would be neither
// loaded nor stored, so its cool-down would be forgotten at the next launch.
constexpr std::pair<Kind, DateTime Stored::*> kStoredTimes[] = {
    {Kind::Attendance, &Stored::attendance},
    {Kind::InterstitialNoAds, &Stored::interstitial_noads},
    {Kind::DestroyerPackage, &Stored::destroyer_package},
    {Kind::StarterPackage, &Stored::starter_package},
    {Kind::ThreeDaysPackage, &Stored::three_days_package},
    {Kind::ChapterPackage_Single, &Stored::chapter_package},
    {Kind::UnitUpgradePackage, &Stored::unit_upgrade_package},
    {Kind::DailyUnitPackage, &Stored::daily_unit_package},
    {Kind::HeroUpgradePackage, &Stored::hero_upgrade_package},
    {Kind::UnitUnlock, &Stored::unit_unlock},
    {Kind::Review, &Stored::review},
    {Kind::HeroPackage, &Stored::hero_package},
    {Kind::PromotionPackage, &Stored::promotion_package},
    {Kind::DragonPackage, &Stored::dragon_package},
    {Kind::EpicRoulette, &Stored::epic_roulette},
};

void MarkDirty() { BFNetworkManager::PrepareForSave(AutoPopupDataArchive::dbkey); }

bool HasReached(const StageState& threshold) { return StageDataArchive::Instance()->IsSameStageState(threshold); }
bool IsOwned(ProductType product) { return PurchaseDataArchive::Instance()->IsPurchased(product); }
bool IsLocked(UnitType unit) { return !UnitDataArchive::Instance()->IsUnlocked(unit); }

// One owned product out of the four is enough to make this false and so to end the no-ads offer.
bool SeesInterstitialAds() {
    return std::ranges::none_of(std::array{ProductType::Interstitial_NoAds, ProductType::Interstitial_NoAds_B,
                                           ProductType::Interstitial_NoAds_C, ProductType::Permanent_NoAds},
                                IsOwned);
}

// An entry counts while it is both unlocked and still marked new; one such unit or hero is enough.
bool HasNewcomer() {
    const auto isNew = [](const auto& entry) { return entry.second.is_unlocked && entry.second.is_new; };
    return std::ranges::any_of(UnitDataArchive::Instance()->UnitDict, isNew) ||
           std::ranges::any_of(HeroDataArchive::Instance()->HeroDict, isNew);
}

/// False when the remote setting names no stage.
bool HasClearedReviewStage() {
    const int stageIndex = Tessaline::gameConfig().rate_us_time;
    // The index is tested first so that NormalStageAt is not asked for an index the dictionary
    // lacks.
    return BattleConfig::StageIndexDict.contains(stageIndex) &&
           StageDataArchive::Instance()->IsStageClear(BattleConfig::NormalStageAt(stageIndex));
}

// The stage table decides where a chapter ends. For a threshold of chapter 2, stage 5, the stage
// looked at is 2-6 if the table has it, and otherwise 3-1.
bool HasPlayedStageAfter(const StageState& threshold) {
    Stage next{threshold.difficulty, threshold.chapter, threshold.stage + 1};
    if (!BattleConfig::FindStage(next)) next = {threshold.difficulty, threshold.chapter + 1, 1};
    return StageDataArchive::Instance()->IsStagePlayed(next);
}

/// Whether the player's progress calls for this kind of popup.
bool IsRelevant(Kind kind) {
    const auto purchases = PurchaseDataArchive::Instance();
    switch (kind) {
        case Kind::Attendance: return HasReached(constants::UnlockChallengeStage);
        case Kind::InterstitialNoAds: return HasReached(constants::UnlockAdsProductStage) && SeesInterstitialAds();
        case Kind::DestroyerPackage:
            return HasReached(constants::UnlockDestroyerPackageStage) && IsLocked(UnitType::Destroyer);
        case Kind::StarterPackage:
            return HasReached(constants::UnlockSamuraiPackageStage) && IsLocked(UnitType::Samurai);
        case Kind::DragonPackage: return HasReached(constants::UnlockDragonPackageStage) && IsLocked(UnitType::Dragon);
        case Kind::ThreeDaysPackage:
            return HasReached(constants::UnlockDay3PackageAutoPopupStage) && !purchases->IsDay3PackagePurchased();
        case Kind::ChapterPackage_Single: return purchases->GetHighestChapterPackage() > 0;
        case Kind::UnitUnlock: return HasNewcomer();
        case Kind::Review: return HasClearedReviewStage();
        case Kind::HeroPackage:
            return HasPlayedStageAfter(constants::UnlockHeroPackageStage) &&
                   !purchases->PurchasableHeroPackage().empty();
        // The offer has an end time of its own, so it drops out when that passes, whatever the
        // cool-down says.
        case Kind::PromotionPackage:
            return PlayerDataArchive::Instance()->PromotionPackageExpiredTime > calendar::Now() &&
                   !IsOwned(ProductType::Promotion_Package_Bonus);
        case Kind::EpicRoulette: return HasReached(constants::UnlockRoulleteStage);
        // Kinds without a case, such as UnitUpgradePackage, DailyUnitPackage and
        // HeroUpgradePackage, are never picked by TakePopup, though their stored times are still
        // loaded and written back.
        default: return false;
    }
}

/// The rows of one group and place that progress has not switched off, by priority.
std::vector<Row> Candidates(int group, Place place) {
    std::vector<Row> rows = AutoPopupConfig::AutoPopupDict.Values();
    // A row without an offStage has no stage that ends it; the test for its presence must come
    // before the dereference.
    std::erase_if(rows, [&](const Row& row) {
        return row.popup_group != group || row.popup_place != place ||
               (row.offStage && StageDataArchive::Instance()->IsStageClear(*row.offStage));
    });
    // Lower numbers come first, and the stable sort leaves rows of equal priority in table order,
    // so the choice between them is repeatable.
    std::ranges::stable_sort(rows, {}, &Row::popup_priority);
    return rows;
}

// With a reset_time of 86400 at 18:00, a plain cool-down ends at 18:00 the next day, but a type 2
// row ends at the coming midnight. With 3600 both end at 19:00, as midnight is then the later of
// the two.
DateTime NextOpenTime(const Row& row) {
    // A hundred years stand for never, so TakePopup can compare times without a special case for
    // these rows.
    if (row.reset_type == kOnlyOnce) return calendar::Now().AddYears(100);
    const DateTime cooledDown = calendar::Now().AddSeconds(row.reset_time);
    return row.reset_type == kUntilMidnightAtMost ? std::min(cooledDown, calendar::NextMidnight()) : cooledDown;
}

Stored NewRecord() {
    Stored record;
    record.last_login_time = ServerTimeManager::Instance()->Now();
    record.current_popup_group_defeat = AutoPopupConfig::lowestGroup_Defeat;
    return record;
}

}  // namespace

void AutoPopupDataArchive::SetData(const std::optional<ResponseAutoPopup>& record) {
    // Zero is the field's default, so a record without a group number is treated like no record at
    // all: a new one replaces it whole, cool-downs included.
    const Stored stored = record && record->current_popup_group_defeat != 0 ? *record : NewRecord();
    for (const auto& [kind, time] : kStoredTimes) AutoPopupDict[kind] = stored.*time;
    LastLoginTime = stored.last_login_time;
    currentPopupGroup_defeat = stored.current_popup_group_defeat;
    interstitialNoAdsPopupCountAfterInterstitialAd = stored.interstitial_noads_popup_count_after_interstitial_ad;
    // This has to follow the assignment of currentPopupGroup_defeat, which decides where the
    // defeat list begins.
    SetGroupList();
}

Stored AutoPopupDataArchive::GetResponseData() const {
    Stored stored;
    for (const auto& [kind, time] : kStoredTimes) stored.*time = AutoPopupDict.ValueOr(kind);
    stored.last_login_time = LastLoginTime;
    stored.current_popup_group_defeat = currentPopupGroup_defeat;
    stored.interstitial_noads_popup_count_after_interstitial_ad = interstitialNoAdsPopupCountAfterInterstitialAd;
    return stored;
}

void AutoPopupDataArchive::SetGroupList() {
    // Many rows share a group; the sets reduce them to distinct numbers in ascending order.
    std::set<int> groups, defeatGroups;
    for (const auto& [id, row] : AutoPopupConfig::AutoPopupDict) {
        groups.insert(row.popup_group);
        if (row.popup_place == Place::Main_Defeat) defeatGroups.insert(row.popup_group);
    }
    groupNumberList.assign(groups.begin(), groups.end());
    groupNumberList_defeat.assign(defeatGroups.begin(), defeatGroups.end());
    // With groups 1, 2, 3 and a current group of 2 the order becomes 2, 3, 1. If the table no
    // longer has the current group, find gives the end, and the rotation leaves the ascending
    // order as it is.
    std::rotate(groupNumberList_defeat.begin(), std::ranges::find(groupNumberList_defeat, currentPopupGroup_defeat),
                groupNumberList_defeat.end());
}

std::vector<Kind> AutoPopupDataArchive::GetOpenablePopupList(Place place) {
    const bool isDefeat = place == Place::Main_Defeat;
    std::vector<Kind> popups;
    for (int group : isDefeat ? groupNumberList_defeat : groupNumberList) {
        if (const auto kind = TakePopup(group, place)) popups.push_back(*kind);
        // Stopping here matters because TakePopup starts a cool-down: the groups beyond the limit
        // are not asked, and their popups stay due for the next call.
        if (Count(popups) >= AutoPopupConfig::pu_count_max()) break;
    }
    // A stored day that lies ahead of the clock is left alone; otherwise the time moves up to now.
    if (LastLoginTime.Date() <= calendar::Today()) LastLoginTime = calendar::Now();
    // A defeat that shows nothing does not use up the group's turn. A popup in the list also
    // proves that there is at least one defeat group, which the rotation relies on.
    if (isDefeat && !popups.empty()) SetPopupGroup_Defeat();
    return popups;
}

/// The group's first popup that is due and relevant, whose cool-down starts now.
std::optional<Kind> AutoPopupDataArchive::TakePopup(int group, Place place) {
    for (const Row& row : Candidates(group, place)) {
        const Kind kind = row.popup_type;
        // The time is kept by kind and not by row, so two rows of the same kind, even at different
        // places, share one cool-down. A time equal to now already counts as due.
        if (AutoPopupDict.ValueOr(kind) > calendar::Now() || !IsRelevant(kind)) continue;
        AutoPopupDict[kind] = NextOpenTime(row);
        MarkDirty();
        if (kind == Kind::InterstitialNoAds && place == kAfterInterstitialAd) AddInterstitialNoAdsPopupCount();
        return kind;
    }
    return std::nullopt;
}

// Moves the first group to the back: 1, 2, 3 becomes 2, 3, 1. Storing the new front is enough for
// SetGroupList to rebuild the same order after a restart. The list must not be empty.
void AutoPopupDataArchive::SetPopupGroup_Defeat() {
    std::rotate(groupNumberList_defeat.begin(), groupNumberList_defeat.begin() + 1, groupNumberList_defeat.end());
    currentPopupGroup_defeat = groupNumberList_defeat.front();
    MarkDirty();
}

// With a sale count of 3, the first two calls just count, the third also refreshes the open offer
// cards, and later calls return at once. The stored number therefore does not grow past the limit.
void AutoPopupDataArchive::AddInterstitialNoAdsPopupCount() {
    const int saleCount = Tessaline::gameConfig().interstitial_ads_sale;
    if (interstitialNoAdsPopupCountAfterInterstitialAd >= saleCount) return;
    ++interstitialNoAdsPopupCountAfterInterstitialAd;
    MarkDirty();
    if (interstitialNoAdsPopupCountAfterInterstitialAd < saleCount) return;
    if (const auto card = AdRemovalCardUIController::Instance(); card && card->IsOpen()) card->RefreshData();
    offers::RefreshIfOpen<AB_AdRemovalCardUIController>();
}

}  // namespace bf
