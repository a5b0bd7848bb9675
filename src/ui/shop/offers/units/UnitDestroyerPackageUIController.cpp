/*
 * Shows and sells one Destroyer package in its own popup. SetOnUI swaps the requested product for
 * its discounted form and RefreshUI then fills the title, unit, rewards, mark and price from that
 * product. After a purchase ShowPurchase updates the screens that depend on it and closes the
 * popup.
 */
#include "ui/shop/offers/units/UnitDestroyerPackageUIController.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/lobby/router/MainUIController.h"
#include "ui/lobby/stage/DeathTipUIcontroller.h"
#include "ui/progression/roster/UnitHeroUIController.h"
#include "ui/progression/units/UnitRarityTextPreset.h"
#include "ui/progression/widgets/Progression.h"
#include "ui/shop/offers/shared/Offers.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/shop/purchase/ValueMark.h"

namespace bf {

namespace {

using enum Enums::ProductType;

// Receives the product after the discount lookup. Whatever is neither E nor F takes the first
// title.
const char* TitleOf(Enums::ProductType product) {
    switch (product) {
        case Unit_Destroyer_E: return "main_paid_unit_pu_title_2";
        case Unit_Destroyer_F: return "main_paid_unit_pu_title_3";
        default: return "main_paid_unit_pu_title";
    }
}

}  // namespace

void UnitDestroyerPackageUIController::OnCreate() {
    OfferPanel::OnCreate();
    // Gives SetOnUI without arguments a product to open with before one has been requested.
    ProductType = BFR::Constants::GetDiscountProduct(Unit_Destroyer_A);
    OnTap(buyButton, this, &UnitDestroyerPackageUIController::Buy);
    OnTap(previewButton, this, [] { offers::PreviewUnit(Enums::UnitType::Destroyer); });
}

void UnitDestroyerPackageUIController::SetOnUI(Enums::ProductType productType, int) {
    // A second request while the popup is open is dropped, so the product on screen does not
    // change under the player.
    if (IsOpen()) return;
    OfferPanel::SetOnUI();
    ProductType = BFR::Constants::GetDiscountProduct(productType);
    MainUIController::Instance()->PopupAndTutorialIsDone ? WithholdClose(2, 0.5f) : AllowClose();
    RefreshUI();
}

void UnitDestroyerPackageUIController::RefreshUI() {
    const bool isOwned = offers::IsOwned(ProductType);
    titleText->LocalizeByKey(TitleOf(ProductType));
    ShowUnit();
    rewardRow->Show(purchase::WithoutCharacters(Product().items));
    valueMarkObj->Show(isOwned ? 0 : Product().value_tag);
    buyButton->SetActive(!isOwned);
    ShowPrice(buyButton);
}

void UnitDestroyerPackageUIController::ShowUnit() {
    // The list is tested before front(), which must not be called on an empty one. With no item or
    // an unknown unit the method returns early and the figure, tier and name stay as they were.
    const auto* unit = Product().items.empty() ? nullptr : UnitConfig::UnitDict.Find(Product().items.front().factor);
    if (!unit) return;
    rarityPreset->SetRarity(unit->unit_tier, unit->unit_type);
    progression::ShowUnit(*skeleton, unit->unit_id, ProductType == Unit_Destroyer_F ? 2 : 0);
    nameText->LocalizeByKey(BFR::Constants::GetUnitNameKey(unit->unit_type));
}

// The refresh comes first so that the popup already shows the product as owned while the rewards
// are presented. Characters are left out of that presentation, as they are from the reward row.
void UnitDestroyerPackageUIController::ShowPurchase(const RewardList& items) {
    RefreshUI();
    if (const auto tips = DeathTipUIcontroller::Instance(); tips->IsOpen()) tips->CloseUI(false);
    purchase::ShowPurchased(purchase::WithoutCharacters(items));
    offers::RefreshIfOpen<UnitHeroUIController>();
    CloseUI();
}

}  // namespace bf
