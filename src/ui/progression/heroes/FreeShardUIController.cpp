/*
 * Draws the ad offer from the player's ad count and cool time, and turns a watched ad into hero
 * pieces. A tap runs WatchAd, whose callback GrantPieces takes the pieces from the player's data
 * and, once they are committed, shows them and redraws the popup and its host. While the player
 * waits, the remaining-time event drives the clock and asks for a redraw when it reaches zero.
 */
#include "ui/progression/heroes/FreeShardUIController.h"

#include "config/heroes/HeroConfig.h"
#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/rewards/InstantRewardUIController.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/time/ServerTimeManager.h"
#include "data/wallet/WalletDataArchive.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {
namespace {

using BFR::Constants::MaxHeroGemAdsCount;

constexpr auto kPlacement = purchase::AdPlacement::ad_rewarded_get_shard;

}  // namespace

void FreeShardUIController::OnCreate() {
    PanelController::OnCreate();
    adsButton->OnClick.Add(this, &FreeShardUIController::WatchAd);
    closeButton->OnClick.Add(this, &FreeShardUIController::CloseUI);
    rewardCountText->SetText(fmt::format("x{}", BFR::Constants::AdsRandomHeroPieceCount));
    PlayerDataArchive::Instance()->OnAdsHeroGemRemainTimeChange.Add(this, &FreeShardUIController::UpdateRemainTime);
}

void FreeShardUIController::SetOnUI() {
    PanelController::SetOnUI();
    // Cleared before the redraw, which hands the flag to ReportOfferOnce, so that each opening can
    // report the offer anew.
    isHeroGemAdsOffer = false;
    SetAdsHeroGemButton();
}

void FreeShardUIController::SetAdsHeroGemButton() {
    // The remaining-time event can also arrive while the popup is closed; an offer that nobody
    // sees must not be reported.
    if (!IsOpen()) return;
    const auto player = PlayerDataArchive::Instance();
    const int adsLeft = std::max(0, MaxHeroGemAdsCount - player->GetHeroGemAdsCount);
    // With no ads left this is false even if the cool time is still ahead, so the player sees a
    // disabled button with a count of 0, not the clock.
    const bool isCooling = adsLeft > 0 && ServerTimeManager::Instance()->UniversalNow() < player->GetHeroGemAdsCoolTime;
    const bool isOffered = adsLeft > 0 && !isCooling;

    adsObject->SetActive(!isCooling);
    coolTimeObject->SetActive(isCooling);
    adsButtonSpriteController->SetSprite(isOffered ? 1 : 0);
    adsButton->interactable = isOffered;
    adsButtonAnim->SetEnabled(isOffered);
    adsRemainCountText->Localize("hero_pu_ads_receive_bt_count", adsLeft, MaxHeroGemAdsCount);
    if (isOffered) purchase::ReportOfferOnce(isHeroGemAdsOffer, kPlacement);
}

void FreeShardUIController::UpdateRemainTime(TimeSpan remainTime) {
    // 3725 seconds read "01:02:05"; a time already past leaves the text blank.
    coolTimeButtonText->SetText(
        remainTime < TimeSpan::Zero()
            ? ""
            : fmt::format("{:02}:{:02}:{:02}", remainTime.Hours(), remainTime.Minutes(), remainTime.Seconds()));
    if (remainTime <= TimeSpan::Zero()) SetAdsHeroGemButton();
}

void FreeShardUIController::WatchAd() {
    if (purchase::IsUnderWay()) return;
    // The pieces are random, so room is checked for the most that could come, and before the ad,
    // so that nobody watches one in vain.
    if (!purchase::HasRoomFor(HeroConfig::MostRandomHeroPieces(BFR::Constants::AdsRandomHeroPieceCount))) return;
    purchase::WatchAd(this, kPlacement, adsButton, [this] { GrantPieces(); });
}

void FreeShardUIController::GrantPieces() {
    const RewardList pieces = PlayerDataArchive::Instance()->GetAdsHeroGem();
    // The list is captured by value, so the callback has its own copy whenever it runs.
    purchase::Commit(this, [this, pieces] {
        InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, {}, pieces);
        isHeroGemAdsOffer = false;
        if (OnHeroUIRefresh) OnHeroUIRefresh();
        SetAdsHeroGemButton();
        WalletDataArchive::Of(Enums::ItemIndex::Noads_Ticket).Refresh();
    });
}

}  // namespace bf
