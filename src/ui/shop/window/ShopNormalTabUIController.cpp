/*
 * Runs the everyday tab: it decides which sections are unlocked, whether the free or the ad
 * package of gold and diamonds is on show, and whether the tab carries a dot. The two static
 * questions read saved state and cooldowns, not the widgets, so they can be answered while the tab
 * is hidden. `Initialized` gives the boxes their types and subscribes the dot to keys and box
 * countdowns, so it has to come before the first `RefreshUI`. A full refresh then updates the
 * sections and ends with the dot and the locks.
 */
#include "ui/shop/window/ShopNormalTabUIController.h"

#include "core/Constants.h"
#include "core/widgets/NotiObject.h"
#include "data/wallet/WalletDataArchive.h"
#include "ui/gacha/boxes/DropBoxItem.h"
#include "ui/gacha/result/GachaResultUIController.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/shop/currency/DiamondPackageItem.h"
#include "ui/shop/currency/GoldPackageItem.h"
#include "ui/shop/daily/DailyShopSection.h"

namespace bf {
namespace {

using namespace BFR::Constants;
using Enums::DropType;
using Enums::ItemIndex;
using Enums::ProductType;
using purchase::IsBoughtOut;
using purchase::IsReached;

constexpr std::array kKeys{ItemIndex::Silver_key, ItemIndex::Gold_Key, ItemIndex::Diamond_Key};

}  // namespace

bool ShopNormalTabUIController::HasSomethingFree() {
    const bool hasKey = std::ranges::any_of(kKeys, [](ItemIndex key) { return purchase::Balance(key) > 0; });
    // Each reason counts only from its own section's stage on: a player who holds a key but has
    // not reached the drop box stage gets no dot for it.
    return (IsReached(UnlockShopNormal_GoldStage) && !IsBoughtOut(ProductType::Free_Gold)) ||
           (IsReached(UnlockShopNormal_DiamondStage) && !IsBoughtOut(ProductType::Dia_Free)) ||
           (IsReached(UnlockShopNormal_DropBoxStage) && hasKey);
}

bool ShopNormalTabUIController::HasSomethingForAnAd() {
    // The stage of the ads ticket section gates all four offers together. The premium box is not
    // among them.
    return IsReached(UnlockShopNormal_AdsTicketStage) &&
           (!IsBoughtOut(ProductType::Gold_Ads) || !IsBoughtOut(ProductType::Dia_Ads) ||
            dropbox::IsAdPastCooldown(DropType::NormalBox) || dropbox::IsAdPastCooldown(DropType::EpicBox));
}

namespace {

// Leaves exactly one of the pair active. The ad package takes over once the free one is used up,
// and stays on show even when it is bought out itself.
void ShowFreeThenAds(CurrencyPackageItem& free, CurrencyPackageItem& ads) {
    const bool isFreeLeft = !IsBoughtOut(free.ProductType);
    free.SetActive(isFreeLeft);
    ads.SetActive(!isFreeLeft);
}

}  // namespace

void ShopNormalTabUIController::Initialized() {
    ShopTabUIController::Initialized();
    // The types come first, since the refreshes and the dot below deal with boxes that know what
    // they are.
    normalDropBoxItem->Initialized(DropType::NormalBox);
    epicDropBoxItem->Initialized(DropType::EpicBox);
    premiumDropBoxItem->Initialized(DropType::PremiumBox);
    dailyShop->Initialized();

    // Keys can be won or spent outside this tab, so the dot follows the wallet and does not wait
    // for a refresh of the whole tab.
    for (const ItemIndex key : kKeys)
        WalletDataArchive::Of(key).OnRefreshWealth.Add(this, &ShopNormalTabUIController::RefreshNoti);
    // These are the two boxes whose cooldown `HasSomethingForAnAd` asks about; their countdowns
    // can turn the dot on with no press at all.
    for (const DropType box : {DropType::NormalBox, DropType::EpicBox})
        dropbox::OnCountdown(box).Add(this, &ShopNormalTabUIController::RefreshNoti);
    RefreshNoti();
}

void ShopNormalTabUIController::RefreshUI() {
    ShowFreeThenAds(*gold_package_free, *gold_package_ads);
    ShowFreeThenAds(*dia_package_free, *dia_package_ads);
    // The bottom bar's Shop dot rests on the same reasons as this tab's, so it is brought up to
    // date along with it.
    BottomTabUIController::Instance()->ShopTabNotiShowable();
    ShopTabUIController::RefreshUI();
    for (const auto& box : {normalDropBoxItem, epicDropBoxItem, premiumDropBoxItem}) box->RefreshUI();
    dailyShop->RefreshUI();
    RefreshNoti();
    ShowUnlockedSections();
}

void ShopNormalTabUIController::ShowUnlockedSections() {
    dropBoxObj->SetActive(IsReached(UnlockShopNormal_DropBoxStage));
    dailyShopObj->SetActive(IsReached(UnlockShopNormal_DailyShopStage));
    ticketObj->SetActive(IsReached(UnlockShopNormal_AdsTicketStage));
    goldObj->SetActive(IsReached(UnlockShopNormal_GoldStage));
    diamondObj->SetActive(IsReached(UnlockShopNormal_DiamondStage));
}

void ShopNormalTabUIController::RefreshNoti() {
    const bool isFree = HasSomethingFree();
    // The ad question is asked only if nothing is free, because free things alone are enough for a
    // dot.
    normalTabNotiObject->SetActive(IsReached(UnlockShop_NormalTabStage) && (isFree || HasSomethingForAnAd()));
    // False stands for the red dot of something free. With a key in hand and an ad waiting as
    // well, `isFree` is true and the red dot wins.
    normalTabNotiObject->SetNoti(!isFree);
}

// Reaches the widgets that make ad offers, so that each can report its offer anew. The free
// packages and the premium box are left out.
void ShopNormalTabUIController::RearmAdOffers() {
    gold_package_ads->SetGetGoldAdOffer();
    dia_package_ads->SetGetDiaAdOffer();
    normalDropBoxItem->RearmAdOffer();
    epicDropBoxItem->RearmAdOffer();
    dailyShop->RearmAdOffers();
}

void ShopNormalTabUIController::SetGachaResultUI(Ref<DropBoxItem> box, const RewardList& rewards,
                                                 const DuplicateRewards& duplicated_reward, Action onComplete,
                                                 Action onClose) {
    // Both actions are moved on to the result screen, which runs them from there; nothing here may
    // use them after this call.
    GachaResultUIController::Instance()->SetOnUI(box, rewards, duplicated_reward, std::move(onComplete),
                                                 std::move(onClose));
}

}  // namespace bf
