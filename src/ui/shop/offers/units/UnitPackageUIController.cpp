/*
 * Drives the unit offer popup and the shop cards that sell the same units. The popup keeps one
 * current unit: tabs, swipes and SetOnUI all go through SetTab, and RefreshUI checks that the unit
 * is still on sale, moves to another if not, or closes. Pages that are off sale are skipped by
 * building the list of pages on sale anew whenever it is needed. A purchase made in the popup or
 * on a card refreshes the same set of screens.
 */
#include "ui/shop/offers/units/UnitPackageUIController.h"
#include "battle/flow/GameManager.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/widgets/ColorChangeController.h"
#include "data/wallet/WalletDataArchive.h"
#include "services/ads/AdMgr.h"
#include "support/collections/Lists.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/lobby/stage/DeathTipUIcontroller.h"
#include "ui/lobby/widgets/SnapScroll.h"
#include "ui/progression/roster/UnitHeroUIController.h"
#include "ui/shop/offers/shared/Offers.h"
#include "ui/shop/offers/shared/PageControl.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/shop/purchase/ValueMark.h"

namespace bf {

namespace {

using Enums::GameState;
using Enums::UnitType;

// End counts as battle too, so the ad banner is handled the same way on the result state as during
// play.
bool IsInBattle() {
    const GameState state = GameManager::Instance()->CurrentGameState();
    return state == GameState::Play || state == GameState::End;
}

/// Every screen that offers or lists the unit.
void RefreshAfterUnitPurchase() {
    WalletDataArchive::Of(Enums::ItemIndex::Gold).Refresh();
    WalletDataArchive::Of(Enums::ItemIndex::Diamond).Refresh();
    MainMenuUIController::Instance()->RefreshUI();
    if (const auto tips = DeathTipUIcontroller::Instance(); tips->IsOpen()) tips->RefreshBanner();
    offers::RefreshIfOpen<UnitHeroUIController>();
    // If the purchase took the offer off sale, this refresh moves the open popup to another unit
    // or closes it.
    offers::RefreshIfOpen<UnitPackageUIController>();
}

}  // namespace

void UnitPackageStateItem::SetUnitType(UnitType type, std::function<void(UnitType)> onClickButton) {
    unitType = type;
    unitNameTMP->LocalizeByKey(BFR::Constants::GetUnitNameKey(type));
    OnTap(button, this, [type, onClick = std::move(onClickButton)] { onClick(type); });
}

// Two separate things: isOn shows or hides the whole tab, while the highlight depends on the unit
// being displayed.
void UnitPackageStateItem::OnOff(bool isOn, UnitType shownUnit) {
    SetActive(isOn);
    activeObject->SetActive(shownUnit == unitType);
}

void UnitPackageUIController::OnCreate() {
    OfferPanel::OnCreate();
    for (size_t page = 0; page < kPages.size(); ++page)
        packageStateItemList[page]->SetUnitType(kPages[page], [this](UnitType unit) { SetTab(unit); });
    OnTap(buyButton, this, &UnitPackageUIController::Buy);
    OnTap(previewButton, this, [this] { offers::PreviewUnit(currentUnitType); });
    // Dragging to the left brings in the next page and dragging to the right the previous one.
    snapScroll->OnDrag_RightToLeft = [this] { SnapScrollLeft(); };
    snapScroll->OnDrag_LeftToRight = [this] { SnapScrollRight(); };
}

// With nothing on sale the unit can be None. The popup then opens and SetTab closes it at once,
// and CloseUI brings back the banner hidden here.
void UnitPackageUIController::SetOnUI(UnitType unitType) {
    if (IsInBattle()) AdMgr::Instance()->HideBanner();
    OfferPanel::SetOnUI();
    SetTab(unitType);
}

void UnitPackageUIController::SetTab(UnitType unitType) {
    currentUnitType = unitType;
    unitType == UnitType::None ? CloseUI() : RefreshUI();
}

void UnitPackageUIController::RefreshUI() {
    if (!IsSaleablePackage(currentUnitType)) currentUnitType = SetBestUnitPackage();
    if (currentUnitType == UnitType::None) return CloseUI();

    // The sale check above has proved that the offer exists, so the pointer can be used directly.
    // ProductType is set before the calls below because the price, mark and rewards are read from
    // it.
    ProductType = offers::FindUnitOffer(currentUnitType)->product;
    ShowPrice(buyButton);
    RefreshPackageList();
    SetProductInfo();
}

void UnitPackageUIController::RefreshPackageList() {
    for (size_t page = 0; page < kPages.size(); ++page) {
        packageStateItemList[page]->OnOff(IsSaleablePackage(kPages[page]), currentUnitType);
        artworkList[page]->SetActive(kPages[page] == currentUnitType);
    }
    // The dots count the pages on sale, not all pages. With the Samurai off sale the list is
    // Destroyer, Dragon, so the Dragon has dot 1 although its page index is 2.
    const auto onSale = PagesOnSale();
    dots->SetPage(Count(onSale));
    dots->SetPageIndex(IndexOf(onSale, currentUnitType));
}

void UnitPackageUIController::SetProductInfo() {
    const bool isEpic = currentUnitType == UnitType::Dragon;
    titleTMP->LocalizeByKey(BFR::Constants::GetUnitNameKey(currentUnitType));
    descriptionTMP->LocalizeByKey(offers::FindUnitOffer(currentUnitType)->subtitleKey);
    tierTMP->LocalizeByKey(isEpic ? "unit_select_tier_3" : "unit_select_tier_2");
    tierColorController->SetColor(isEpic ? 2 : 1);
    valueMark->Show(Product().value_tag);
    rewardRow->Show(Product().items);
}

// A unit without an offer, None included, counts as not for sale.
bool UnitPackageUIController::IsSaleablePackage(UnitType unitType) {
    const auto* offer = offers::FindUnitOffer(unitType);
    return offer && offer->IsOnSale();
}

std::vector<UnitType> UnitPackageUIController::PagesOnSale() {
    std::vector<UnitType> pages;
    std::ranges::copy_if(kPages, std::back_inserter(pages), IsSaleablePackage);
    return pages;
}

// Changes no state in spite of its name; the caller stores or passes on the result.
UnitType UnitPackageUIController::SetBestUnitPackage() {
    const auto onSale = PagesOnSale();
    return onSale.empty() ? UnitType::None : onSale.front();
}

// Wraps around at both ends. With three pages on sale, going back from index 0 gives (0 - 1 + 3) %
// 3 = 2; adding the count keeps the left side of % from being negative. With fewer than two pages
// nothing happens.
void UnitPackageUIController::Turn(int pages) {
    const auto onSale = PagesOnSale();
    if (Count(onSale) > 1) SetTab(onSale[(IndexOf(onSale, currentUnitType) + pages + Count(onSale)) % Count(onSale)]);
}

void UnitPackageUIController::ShowPurchase(const RewardList& items) {
    ProductView::ShowPurchase(items);
    RefreshAfterUnitPurchase();
}

// The top bar is set back only in the main state, and the banner returns only in battle, which
// mirrors the hiding in SetOnUI.
void UnitPackageUIController::CloseUI() {
    OfferPanel::CloseUI();
    if (GameManager::Instance()->CurrentGameState() == GameState::Main)
        TopUIController::Instance()->SetTopUI(TopUIController::TopState::Main);
    if (IsInBattle()) AdMgr::Instance()->ShowBanner();
}

void UnitPackageItem::OnCreate() {
    OnTap(buyButton, this, &UnitPackageItem::Buy);
    OnTap(previewButton, this, [this] { offers::PreviewUnit(currentUnitType); });
}

void UnitPackageItem::RefreshUI() {
    SetActive(UnitPackageUIController::IsSaleablePackage(currentUnitType));
    if (!IsActiveSelf()) return;
    // The reward cells are built once and kept; later refreshes renew just the mark and the price.
    if (rewardRow->Cells().empty()) rewardRow->Show(Product().items);
    valueMark->Show(Product().value_tag);
    ShowPrice(buyButton);
}

void UnitPackageItem::ShowPurchase(const RewardList& items) {
    ProductView::ShowPurchase(items);
    RefreshAfterUnitPurchase();
}

}  // namespace bf
