/*
 * Looks up products, checks limits, room and funds, takes payment by currency or ad, and saves and
 * announces the result. A product's limits come from its config row, and the count bought so far
 * from its saved record. `WatchAd` and `Commit` each open the loading popup and close it in their
 * callbacks, and `IsUnderWay` reads that popup's open count, so a press handler that asks it first
 * is held off while either waits. `Pay` does not save by itself: a caller pays, grants, and then
 * calls `Commit`.
 */
#include "ui/shop/purchase/Purchase.h"

#include "core/Constants.h"
#include "core/popups/InstantMsgUIController.h"
#include "core/popups/LoadingPopup.h"
#include "core/rewards/InstantRewardUIController.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/stage/StageDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "services/ads/AdMgr.h"
#include "ui/shop/guide/CurrencyGuideUIController.h"

namespace bf::purchase {

using Enums::ItemIndex;
using Enums::ProductType;

// Expects a product that has a row. `HasId` goes through `Find` and tests the result instead,
// which is why it can also be asked about None.
const PurchaseConfig::Purchase& Row(ProductType product) { return PurchaseConfig::ProductDict.at(product); }

PurchaseDataArchive::ProductDict& Record(ProductType product) {
    return PurchaseDataArchive::Instance()->PurchaseDict.at(product);
}

bool HasId(ProductType product, const std::string& product_id) {
    const auto* row = PurchaseConfig::ProductDict.Find(product);
    return row && row->product_id == product_id;
}

// The clamp matters because `IsBoughtOut` tests for exactly 0: with a maximum of 3 and 5 already
// recorded, the difference is -2 and the answer is still 0.
int Remaining(ProductType product) { return std::max(0, Row(product).purchase_max - Record(product).curr_buy_cnt); }

bool IsBoughtOut(ProductType product) { return Remaining(product) == 0; }

RewardList Contents(ProductType product) { return PurchaseDataArchive::ContentsOf(product); }

RewardList WithoutCharacters(RewardList items) {
    // The list came in by value, so the caller's own list keeps its units and heroes.
    std::erase_if(
        items, [](const ItemCount& item) { return item.Kind() == ItemIndex::Unit || item.Kind() == ItemIndex::Hero; });
    return items;
}

bool IsReached(const StageState& gate) { return StageDataArchive::Instance()->IsSameStageState(gate); }

bool HasRoomFor(const RewardList& items) {
    // The toast is a side effect of asking, so this belongs in the handling of a press and not in
    // a refresh.
    if (ItemConfig::CanReceiveWhole(items)) return true;
    InstantMsgUIController::Instance()->PlayLocalKeyMsg("pu_text_holding_full");
    return false;
}

int Balance(ItemIndex currency) { return WalletDataArchive::Of(currency).Value(); }

bool CanPay(const ItemCount& price) { return Balance(price.Kind()) >= price.cnt; }

bool Pay(const ItemCount& price, const std::string& source) {
    // Nothing is taken on failure: a balance of 50 against a price of 80 answers false and stays
    // 50, while 80 against 80 passes and leaves 0.
    if (!CanPay(price)) return false;
    WalletDataArchive::Of(price.Kind()).Add(-price.cnt, source);
    return true;
}

bool IsGuideUnlocked() { return StageDataArchive::Instance()->IsStagePlayed(BFR::Constants::UnlockCurrencyGuideStage); }

bool GuideToMore(ItemIndex currency, Action onLeave) {
    using GuideType = CurrencyGuideUIController::GuideType;
    // When this answers false, `onLeave` is dropped without having run, so the caller must not
    // wait for it.
    if ((currency != ItemIndex::Gold && currency != ItemIndex::Diamond) || !IsGuideUnlocked()) return false;
    const GuideType type = currency == ItemIndex::Gold ? GuideType::Gold : GuideType::Diamond;
    CurrencyGuideUIController::Instance()->SetOnUI(type, 0, std::move(onLeave));
    return true;
}

void WatchAd(Owner owner, AdPlacement placement, Ref<Button> button, Action onWatched) {
    const auto loading = LoadingPopup::Instance();
    loading->SetOnUI();
    if (button) button->interactable = false;

    // The ad front reports the close and the reward in either order; whichever comes first ends the wait.
    const auto endWait = [loading, button, isOver = std::make_shared<bool>(false)] {
        // `exchange` hands back the old value: the first call sees false and goes on, a later one
        // sees true and leaves. The flag sits behind a shared pointer because this lambda is
        // copied into `reward` and also passed on by itself, and the copies must agree; otherwise
        // one `SetOnUI` could be met by two `CloseUI`.
        if (std::exchange(*isOver, true)) return;
        loading->CloseUI();
        if (button) button->interactable = true;
    };
    const auto reward = [=](bool) {
        // The wait ends before `onWatched` runs, so a `Commit` started in there takes a hold of
        // its own and is not mixed up with the ad's.
        endWait();
        owner.Run(onWatched);
        // A ticket that stands in for the ad is spent only after this callback.
        tween::Delay(loading, 0, [] { WalletDataArchive::Of(ItemIndex::Noads_Ticket).Refresh(); }).RealTime();
    };
    // This shows the toast and releases nothing; the popup and the button are left to `endWait`.
    const auto apologise = [] { InstantMsgUIController::Instance()->PlayLocalKeyMsg("pu_text_ads_empty"); };
    AdMgr::Instance()->ShowRewardedAd(loading, placement, reward, apologise, endWait);
}

void ReportOfferOnce(bool& isReported, AdPlacement placement) {
    if (!std::exchange(isReported, true)) PollenEventController::RewardedOffer(placement);
}

void ReportShownOfferOnce(const Component& view, bool& isReported, AdPlacement placement) {
    if (view.IsActiveInHierarchy()) ReportOfferOnce(isReported, placement);
}

// Counts every hold on the loading popup, whoever took it, and not purchases alone.
bool IsUnderWay() { return LoadingPopup::Instance()->OpenCount() > 0; }

void Commit(Owner owner, Action onSaved) {
    // The save's own hold begins only when its turn comes, which would leave room for a second tap.
    const auto loading = LoadingPopup::Instance();
    loading->SetOnUI();
    const auto finish = [=] {
        // The hold is released before `onSaved`, so by the time the reward popup opens, this save
        // no longer counts as under way.
        loading->CloseUI();
        owner.Run(onSaved);
    };
    BFNetworkManager::Instance()->SaveData(loading, finish, true);
}

void ShowPurchased(const RewardList& items, Action onClose) {
    InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Purchased, std::move(onClose), items);
}

}  // namespace bf::purchase
