/*
 * Answers what differs between the boxes: their looks, their ad allowance and the rewards of an
 * opening. The ad functions read the counters and times kept in PlayerDataArchive and choose
 * between the normal and the epic box alone. Draw counts the openings, picks groups and turns them
 * into a list of rewards, which the caller has to grant.
 */
#include "ui/gacha/boxes/DropBoxes.h"

#include "core/Constants.h"
#include "data/drop/GuaranteedDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/time/Calendar.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf::dropbox {
namespace {

using Enums::DropType;

constexpr Look kNormal{"normal_box", "ui_shop_box_title_normal", "chests/normal_closed", "chests/normal_open",
                       kit::Hue::Blue};
constexpr Look kEpic{"epic_box", "ui_shop_box_title_hard", "chests/epic_closed", "chests/epic_open", kit::Hue::Purple};
constexpr Look kPremium{"premium_box", "ui_shop_box_title_premium", "chests/premium_closed", "chests/premium_open",
                        kit::Hue::Orange};

// The ad functions branch on this, so the premium box would be given the epic box's counters and
// times.
bool IsNormal(DropType box) { return box == DropType::NormalBox; }

TimeSpan CooldownLeft(DropType box) {
    const auto player = PlayerDataArchive::Instance();
    // Turns negative once the ad is enabled: five seconds past that time gives -5 s.
    return (IsNormal(box) ? player->normalDropBoxAdsEnabledTime : player->epicDropBoxAdsEnabledTime) - calendar::Now();
}

std::vector<int> PickGroups(DropType box, int picks, bool isCollection) {
    std::vector<int> groups;
    for (int pick = 0; pick < picks; ++pick)
        std::ranges::copy(NewDropConfig::GetGuaranteedRandomGroupIndex(box, isCollection), std::back_inserter(groups));
    return groups;
}

}  // namespace

const Look& LookOf(DropType box) {
    return box == DropType::PremiumBox ? kPremium : box == DropType::EpicBox ? kEpic : kNormal;
}

const NewDropConfig::DropType& Row(DropType box) { return NewDropConfig::DropTypeDict.at(box); }

purchase::AdPlacement AdPlacementOf(DropType box) {
    return IsNormal(box) ? purchase::AdPlacement::ad_rewarded_normal_drop_box
                         : purchase::AdPlacement::ad_rewarded_epic_drop_box;
}

int AdsLeft(DropType box) {
    const auto player = PlayerDataArchive::Instance();
    return Row(box).ads_count - (IsNormal(box) ? player->normalDropBoxAdsCount : player->epicDropBoxAdsCount);
}

bool IsAdReady(DropType box) { return AdsLeft(box) > 0 && CooldownLeft(box) <= TimeSpan::Zero(); }

// At exactly zero this is still false while IsAdReady is already true.
bool IsAdPastCooldown(DropType box) { return AdsLeft(box) > 0 && CooldownLeft(box) < TimeSpan::Zero(); }

void CountAd(DropType box) {
    const auto player = PlayerDataArchive::Instance();
    IsNormal(box) ? player->ShowNormalDropBoxAds() : player->ShowEpicDropBoxAds();
}

TimeSpan TimeToNextAd(DropType box) {
    const TimeSpan toReset = PlayerDataArchive::Instance()->NextDropBoxResetTime - calendar::Now();
    // With ads left, a cool-down of 4 minutes wins over a reset in 3 hours; with none left, only
    // the reset counts. Once an ad is ready the result is zero or negative.
    return AdsLeft(box) > 0 ? std::min(toReset, CooldownLeft(box)) : toReset;
}

Event<TimeSpan, TimeSpan>& OnCountdown(DropType box) {
    const auto player = PlayerDataArchive::Instance();
    return IsNormal(box) ? player->OnNextNormalDropBoxEnabledTimeChange : player->OnNextEpicDropBoxEnabledTimeChange;
}

RewardList Draw(DropType box, int draws) {
    GuaranteedDataArchive::Instance()->UseDropBox(box, draws);
    const bool hasAlbum = purchase::IsReached(BFR::Constants::UnlockCollectionStage);
    RewardList rewards;
    for (int draw = 0; draw < draws; ++draw) {
        const auto groups = PickGroups(box, Row(box).rewards_variation, false);
        // Without the album zero picks are made, and this list of groups stays empty.
        const auto albumGroups = PickGroups(box, hasAlbum ? Row(box).collection_variation : 0, true);
        // Fresh for each opening, so ids from one do not carry over to the next.
        std::vector<int> drawnIds;
        std::ranges::copy(NewDropConfig::GetRandomReward(groups, albumGroups, box, drawnIds),
                          std::back_inserter(rewards));
    }
    return rewards;
}

}  // namespace bf::dropbox
