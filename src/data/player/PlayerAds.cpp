// PlayerDataArchive: ad counters and cooldowns, no-ads and the speed-up.

#include <algorithm>

#include "config/heroes/HeroConfig.h"
#include "config/rewards/NewDropConfig.h"
#include "core/Constants.h"
#include "data/player/PlayerDataArchive.h"
#include "data/quests/SevenDaysQuestDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/time/Calendar.h"

namespace bf {
namespace {

namespace Constants = BFR::Constants;

// Reads the clock at each call, so the span starts when the ad is counted, not when it was
// offered.
DateTime SecondsFromNow(double seconds) { return calendar::Now().AddSeconds(seconds); }

DateTime EndOfAdCooldown(Enums::DropType box) {
    return SecondsFromNow(NewDropConfig::DropTypeDict.at(box).ads_cool_time);
}

}  // namespace

// The card draw that calls this marks the record.
void PlayerDataArchive::GetAdsSummonCard() {
    // The bonus stops growing at `summon_ads_get_card_count`, while the count of watched ads below
    // goes on.
    if (AdsBonusCardCount < Constants::summon_ads_get_card_count) ++AdsBonusCardCount;
    ++GetCardAdsCount;
    // The day's last ad starts no cooldown. With a maximum of 3, the first two ads set one each,
    // and the third leaves the earlier end as it was.
    if (GetCardAdsCount < Constants::MaxCardAdsCount) GetCardAdsCoolTime = SecondsFromNow(Constants::CardAdsCoolTime);
}

RewardList PlayerDataArchive::GetAdsHeroGem() {
    auto pieces = HeroConfig::GetRandomHeroPiece(Constants::AdsRandomHeroPieceCount);
    CountOne(GetHeroGemAdsCount);
    // Compares the count already raised by this ad, so the last one of the day sets no new
    // cooldown.
    if (GetHeroGemAdsCount < Constants::MaxHeroGemAdsCount) {
        GetHeroGemAdsCoolTime = SecondsFromNow(Constants::HeroGemCoolTime);
    }
    return pieces;
}

// Cuts each end to at most one full cooldown from now and never moves one later. A 10-minute
// cooldown begun at 12:00 ends at 12:10; with the clock set back to 11:00 it ends at 11:10 instead
// of lasting 70 minutes. An end already past stays.
void PlayerDataArchive::HoldBackAdCooldowns() {
    // One that ends later than its own length from now began before a clock set back since.
    GetCardAdsCoolTime = std::min(GetCardAdsCoolTime, SecondsFromNow(Constants::CardAdsCoolTime));
    GetHeroGemAdsCoolTime = std::min(GetHeroGemAdsCoolTime, SecondsFromNow(Constants::HeroGemCoolTime));
    normalDropBoxAdsEnabledTime = std::min(normalDropBoxAdsEnabledTime, EndOfAdCooldown(Enums::DropType::NormalBox));
    epicDropBoxAdsEnabledTime = std::min(epicDropBoxAdsEnabledTime, EndOfAdCooldown(Enums::DropType::EpicBox));
}

// Unlike the card and hero-gem ads, a box ad starts its cooldown every time, without a look at a
// daily maximum.
void PlayerDataArchive::ShowNormalDropBoxAds() {
    CountOne(normalDropBoxAdsCount);
    normalDropBoxAdsEnabledTime = EndOfAdCooldown(Enums::DropType::NormalBox);
}

void PlayerDataArchive::ShowEpicDropBoxAds() {
    CountOne(epicDropBoxAdsCount);
    epicDropBoxAdsEnabledTime = EndOfAdCooldown(Enums::DropType::EpicBox);
}

// A type other than these three changes no counter but still marks the record.
void PlayerDataArchive::OpenDropBox(Enums::DropType type) {
    if (type == Enums::DropType::NormalBox) ++OpenCountNormalDropBox;
    if (type == Enums::DropType::EpicBox) ++OpenCountEpicDropBox;
    if (type == Enums::DropType::PremiumBox) ++OpenCountPremiumDropBox;
    MarkDirty();
}

void PlayerDataArchive::AddAdsViewCount() { CountOne(AdsViewCount); }

void PlayerDataArchive::AddTotalAdsViewCount() {
    // Counts only for players whose record has this flag, which `NewPlayerRecord` sets.
    if (IsIndicatorUser) CountOne(TotalAdsViewCount);
}

void PlayerDataArchive::AddInterstitialAdsViewCount() { CountOne(InterstitialAdsViewCount); }

void PlayerDataArchive::AddRewardAdsCount_RewardNoAds5DRecommendPopup() {
    CountOne(ShowRewardAdsCount_RewardNoAds5DRecommendPopup);
}

void PlayerDataArchive::AddStagePlayCount_InterstitialNoAdsRecommendPopup() {
    CountOne(StagePlayCount_InterstitialNoAdsRecommendPopup);
}

void PlayerDataArchive::SetTemporaryNoAds() {
    Raise(IsTemporaryNoAds);
    // An owner of the permanent product keeps the flag raised above, but gets neither an end time
    // nor the speed-up from here.
    if (PurchaseDataArchive::Instance()->IsPurchased(Enums::ProductType::Permanent_NoAds)) return;
    TemporaryNoAdsEndTime = SecondsFromNow(SevenDaysQuestDataArchive::NoAdsCoreRewardDuration);
    SetOnOffSpeedUp(true);
}

void PlayerDataArchive::SetOnOffSpeedUp(bool isOn) {
    IsSpeedUpOn = isOn;
    // Raised after the field is set, so a listener reads the new value; it is also raised when the
    // value stays the same.
    OnChangeIsSpeedOn();
    MarkDirty();
}

}  // namespace bf
