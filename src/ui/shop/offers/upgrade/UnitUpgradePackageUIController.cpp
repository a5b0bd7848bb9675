/*
 * Shows the open upgrade offers as pages of one popup, the soonest to expire first.
 * TotalPackageSetting rebuilds the list when the popup opens or the archive reports a change, and
 * Initialized then fills the page for the chosen offer. Turning pages moves an index within that
 * stored list. The archive also sends the remaining time, which reaches the screen only for the
 * offer being shown.
 */
#include "ui/shop/offers/upgrade/UnitUpgradePackageUIController.h"
#include "battle/flow/GameManager.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/widgets/ColorChangeController.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/time/Calendar.h"
#include "support/collections/Lists.h"
#include "ui/gacha/unit_roulette/TokenUIController.h"
#include "ui/lobby/widgets/SnapScroll.h"
#include "ui/shop/offers/shared/PageControl.h"
#include "ui/shop/offers/shared/PromotionArt.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/shop/purchase/ValueMark.h"

namespace bf {

using namespace BFR::Constants;

std::vector<Enums::ProductType> UnitUpgradePackageUIController::LiveOffers() {
    const auto archive = PurchaseDataArchive::Instance();
    auto live = archive->UpgradePackageDict.Keys();
    std::erase_if(live, [&](auto offer) { return !archive->IsOfferOpen(offer); });
    // Sorts by expiry through a projection. The sort is stable, so offers that end at the same
    // moment keep their order from the dictionary and do not swap pages between rebuilds.
    std::ranges::stable_sort(live, {}, [&](auto offer) { return archive->UpgradePackageDict.at(offer).expired_time; });
    return live;
}

TimeSpan UnitUpgradePackageUIController::TimeLeft(Enums::ProductType offer) {
    return PurchaseDataArchive::Instance()->UpgradePackageDict.at(offer).expired_time - calendar::Now();
}

void UnitUpgradePackageUIController::OnCreate() {
    using Self = UnitUpgradePackageUIController;
    OfferPanel::OnCreate();
    ProductType = Enums::ProductType::LvUp_Unit_11_1;

    OnTap(buyButton, this, &Self::Buy);
    OnTap(leftButton, this, [this] { Turn(-1); });
    OnTap(rightButton, this, [this] { Turn(+1); });
    snapScroll->OnDrag_LeftToRight = [this] { Turn(-1); };
    snapScroll->OnDrag_RightToLeft = [this] { Turn(+1); };
    PurchaseDataArchive::Instance()->OnUpgradePackageChanged.Add(this, &Self::TotalPackageSetting);
    PurchaseDataArchive::Instance()->OnUpgradePackageRemainTime.Add(this, &Self::RefreshPromotionRemainTime);
}

void UnitUpgradePackageUIController::SetOnUI(Enums::ProductType productType) {
    // The popup has to be open before TotalPackageSetting runs, since that method ignores
    // ProductType while it is closed and would start at the first offer.
    OfferPanel::SetOnUI();
    ProductType = productType;
    TotalPackageSetting();
}

void UnitUpgradePackageUIController::TotalPackageSetting() {
    packageList = LiveOffers();
    if (packageList.empty()) return CloseUI();

    pageControl->SetPage(Count(packageList));
    // The offer on screen is kept by product, not by index. If the player views B in A, B, C and A
    // expires, the list becomes B, C and the index drops from 1 to 0. If B itself is gone, the
    // first offer takes its place.
    currentIndex = IsOpen() && Contains(packageList, ProductType) ? IndexOf(packageList, ProductType) : 0;
    Initialized(packageList[currentIndex]);
}

void UnitUpgradePackageUIController::Turn(int pages) {
    if (Count(packageList) < 2) return;
    // Wraps like a ring: with three offers, one back from 0 is (0 - 1 + 3) % 3 = 2. The arrows are
    // hidden at the ends, so in practice it is a swipe that wraps.
    currentIndex = (currentIndex + pages + Count(packageList)) % Count(packageList);
    Initialized(packageList[currentIndex]);
}

// ProductType is assigned first because the calls that follow read the product from it.
// currentIndex must already be set, as RefreshUI uses it for the arrows and the dots.
void UnitUpgradePackageUIController::Initialized(Enums::ProductType productType) {
    ProductType = productType;
    valueTag->Show(Product().value_tag);
    ShowUnit();
    ShowOfferTexts();
    rewardRow->Show(Product().items);
    ShowPrice(buyButton);
    RefreshUI();

    const auto game = GameManager::Instance();
    // The request to pop this offer up by itself is cleared once the offer has been laid out.
    if (game->AutoPopupUpgradePackage == ProductType) game->ResetAutoUpgradePackage();
}

void UnitUpgradePackageUIController::ShowUnit() {
    const Enums::UnitType type = GetUnitTypeByPackage(ProductType);
    const auto* unit = UnitConfig::UnitDict.Find(UnitConfig::GetUnitId(type));
    // For an unknown unit the name, tier and frame of the previous page remain.
    if (!unit) return;

    const bool isRare = unit->unit_tier == Enums::Tier::Rare;
    const bool isPlus = type == Enums::UnitType::Freischutz || type == Enums::UnitType::DragonFighter;
    unitNameText->LocalizeByKey(GetUnitNameKey(type));
    unitTierText->LocalizeByKey(isRare   ? "unit_select_tier_2"
                                : isPlus ? "unit_select_tier_3_plus"
                                         : "unit_select_tier_3");
    unitTierColorCont->SetColor(!isRare);
    unitTierFrameCont->SetSprite(!isRare);
    frameSpriteCont->SetSprite(!isRare);
}

void UnitUpgradePackageUIController::ShowOfferTexts() {
    // Tries the first and then the second step of a unit, as a level-up or else as a promotion. A
    // level-up of step 2 gives keys such as lvup_offer_title_2 and lvup_offer_startlv_2, while the
    // text keys have fixed numbers. If neither step matches, the texts are left alone.
    for (const int step : {1, 2}) {
        const bool isLevelUp = IsLevelUpPackage(ProductType, step == 1);
        if (!isLevelUp && !IsPromotionPackage(ProductType, step == 1)) continue;

        const auto key = [&](const char* part, int number) {
            return fmt::format("{}_offer_{}_{}", isLevelUp ? "lvup" : "promotion", part, number);
        };
        titleText->LocalizeByKey(key("title", step));
        descriptionText->LocalizeByKey(key("text", 1));
        prevLevelText->LocalizeByKey(key("startlv", step));
        nextLevelText->LocalizeByKey(key("endlv", step));
        scriptText->LocalizedByReplaceKey(key("text", 2), "*", key("endlv", step));
    }
}

void UnitUpgradePackageUIController::RefreshUI() {
    skeleton->Play(GetAnimNameByPackage(ProductType));
    // With three offers, index 0 hides the left arrow and index 2 the right one; a single offer
    // hides both.
    leftButton->SetActive(currentIndex > 0);
    rightButton->SetActive(currentIndex < Count(packageList) - 1);
    pageControl->SetPageIndex(currentIndex);

    if (auto* offer = PurchaseDataArchive::Instance()->UpgradePackageDict.Find(ProductType)) {
        offer->SetOffNoti();
        // Writes the time at once, so a newly turned page does not show the countdown of the last
        // offer until the next event.
        RefreshPromotionRemainTime(ProductType, TimeLeft(ProductType));
    }
}

void UnitUpgradePackageUIController::RefreshPromotionRemainTime(Enums::ProductType productType, TimeSpan remainTime) {
    // Hours are the total, not the hours of the day: 2 days, 1 hour and 30 minutes show as 49 and
    // 30.
    if (productType == ProductType)
        remainTimeText->Localize("offer_expire_time", static_cast<int>(remainTime.TotalHours()), remainTime.Minutes());
}

void UnitUpgradePackageUIController::ShowPurchase(const RewardList& items) {
    purchase::ShowPurchased(items);
    if (const auto tokens = TokenUIController::Instance(); tokens->IsOpen()) tokens->RefreshUI();
    // The popup closes before the change event is raised. TotalPackageSetting listens to that
    // event and rebuilds the list, so the order keeps the rebuild from coming ahead of the close.
    CloseUI();
    PurchaseDataArchive::Instance()->OnUpgradePackageChanged();
}

// Data is saved on every close, including the one TotalPackageSetting makes when no offers are
// left.
void UnitUpgradePackageUIController::CloseUI() {
    OfferPanel::CloseUI();
    BFNetworkManager::Instance()->SaveData(false);
}

}  // namespace bf
