/*
 * Decides whether the publisher's SDK shows a rewarded ad, an interstitial or a banner, from the
 * player's purchases, tickets and progress. A rewarded ad may be replaced by an entitlement or a
 * ticket, and then the reward is granted at once. Skipped and watched ads both advance the quests,
 * but only watched ones raise the player's view counters.
 */
#include "services/ads/AdMgr.h"

#include "data/collection/CollectionDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "services/publisher/Tessaline.h"

namespace bf {
namespace {

using Enums::ProductType;

bool Owns(ProductType product) { return PurchaseDataArchive::Instance()->IsPurchased(product); }

bool IsEntitledToSkip() {
    return Owns(ProductType::Permanent_NoAds) || PlayerDataArchive::Instance()->IsTemporaryNoAds ||
           Owns(ProductType::Reward_NoAds_5d);
}

/// A skipped ad counts too.
void CountForQuests() {
    ChallengeDataArchive::Instance()->RenewalWithValue(Enums::ChallengeClearType::TotalAdsWatched, 1);
    CollectionDataArchive::Instance()->AddMissionCount(Enums::CollectionMission::ShowAds, 1);
}

void CountView() {
    const auto player = PlayerDataArchive::Instance();
    player->AddAdsViewCount();
    player->AddTotalAdsViewCount();
    player->AddRewardAdsCount_RewardNoAds5DRecommendPopup();
}

}  // namespace

void AdMgr::InitializeAdMgr(Action onInitialized) {
    if (IsInitialized) {
        Owner(this).Run(onInitialized);
    } else {
        // One action is kept, so a later call replaces that of an earlier one.
        OnInitialized = std::move(onInitialized);
    }
}

void AdMgr::ShowRewardedAd(Owner owner, PollenEventController::AdPlacement place, std::function<void(bool)> onSuccess,
                           Action onFailed, Action onClosed) {
    WealthController& tickets = WalletDataArchive::Of(Enums::ItemIndex::Noads_Ticket);
    // The entitlement is looked at first and remembered, so that an entitled player never pays.
    // One with 3 tickets keeps all 3, while a player without an entitlement who holds 1 spends it.
    if (const bool entitled = IsEntitledToSkip(); entitled || tickets.Value() >= 1) {
        owner.Run(onClosed);
        owner.Run(onSuccess, false);
        if (!entitled) tickets.Add(-1, "use_noads_ticket");
        CountForQuests();
        return;
    }
    Tessaline::showRewarded(EnumName(place), [=](bool watched) {
        // An ad closed early counts for neither the quests nor the view counters.
        if (!watched) {
            owner.Run(onClosed);
            owner.Run(onFailed);
            return;
        }
        owner.Run(onSuccess, true);
        owner.Run(onClosed);
        CountForQuests();
        CountView();
    });
}

// Checks no purchases itself; the caller does so beforehand, as InterstitialAdsManager does.
bool AdMgr::ShowInterstitial(Owner owner, Action onClosed) {
    const auto place = PollenEventController::AdPlacement::ad_interstitial_interstitial;
    return Tessaline::showInterstitial(EnumName(place), owner.Bind(std::move(onClosed)));
}

void AdMgr::ShowBanner() {
    const int timing = Tessaline::gameConfig().banner_timing;
    // A timing below 2 turns the banner off, as there would be no earlier stage to ask for below.
    // A timing of 5 shows it once stage 1-4 is cleared on Normal.
    if (timing < 2 || OwnsInterstitialNoAds()) return;
    if (StageDataArchive::Instance()->IsStageClear(Enums::StageDifficulty::Normal, 1, timing - 1))
        Tessaline::showBanner();
}

void AdMgr::HideBanner() { Tessaline::hideBanner(); }

// Permanent_NoAds is not among these, so a caller to whom it matters asks for it separately.
bool AdMgr::OwnsInterstitialNoAds() {
    return Owns(ProductType::Interstitial_NoAds) || Owns(ProductType::Interstitial_NoAds_B) ||
           Owns(ProductType::Interstitial_NoAds_C);
}

}  // namespace bf
