/*
 * Sells three starter packages that have to be bought in order, either one at a time in a popup or
 * side by side as cards. BoughtCount derives the next place from the owned products, ProductAt
 * turns a place into a product, and Initialized puts that product on an item. The popup then picks
 * the item's state through SetBuy, SetLockObj or SetSoldOut, which all end in ShowState.
 * Initialized has to run first, because ShowState shows the price and value tag of the product it
 * stored.
 */
#include "ui/shop/offers/starter/StarterPackageItem.h"
#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/popups/DefaultPopup.h"
#include "core/popups/InstantMsgUIController.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/ui/Canvas.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/lobby/stage/DeathTipUIcontroller.h"
#include "ui/progression/roster/UnitHeroUIController.h"
#include "ui/shop/offers/shared/Offers.h"
#include "ui/shop/packages/RewardDetailInfoUIController.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/shop/purchase/ValueMark.h"

namespace bf {

namespace {

using enum Enums::ProductType;

// Indexed by place, like kTitleKeys and the items' object lists, so a change of order here has to
// be made in all of them.
constexpr std::array kProducts{Starter_Package_1, Starter_Package_2, Starter_Package_3};
constexpr std::array kTitleKeys{"shop_starter_package_starter_title", "shop_starter_package_expert_title",
                                "shop_starter_package_master_title"};

void PreviewSamurai() { offers::PreviewUnit(Enums::UnitType::Samurai); }

}  // namespace

// `at` throws for a place outside 0 to 2. BoughtCount can return 3, so callers have to handle that
// result before they come here.
Enums::ProductType StarterPackageItem::ProductAt(int place) {
    return BFR::Constants::GetDiscountProduct(kProducts.at(place));
}

int StarterPackageItem::BoughtCount() {
    // Any one of these three products counts as the first package. Without one of them the count
    // stays 0, whatever else is owned.
    if (offers::CountOwned({Starter_Package_1, Starter_Package_1_B, Starter_Package_1_C}) == 0) return 0;
    if (!offers::IsOwned(Starter_Package_2)) return 1;
    return offers::IsOwned(Starter_Package_3) ? 3 : 2;
}

// Every product other than the second and third package gives place 0, so Starter_Package_1_B and
// Starter_Package_1_C are shown as the first package too.
int StarterPackageItem::Place() const {
    return ProductType == Starter_Package_3 ? 2 : ProductType == Starter_Package_2 ? 1 : 0;
}

void StarterPackageItem::OnCreate() {
    // A locked item keeps its button interactable, so that a tap gets here and explains the
    // condition instead of buying.
    OnTap(buyButton, this, [this] {
        lockObj->IsActiveSelf() ? InstantMsgUIController::Instance()->PlayLocalKeyMsg("pu_text_open_condition") : Buy();
    });
    OnTap(infoButton, this, [this] { RewardDetailInfoUIController::Instance()->SetOnUI(ProductType); });
}

void StarterPackageItem::Initialized(Enums::ProductType product) {
    ProductType = product;
    for (int place = 0; place < kCount; ++place) promotionUnitObjects[place]->SetActive(place == Place());
    titleTMP->LocalizeByKey(kTitleKeys[Place()]);
    package_starter->SetActive(Place() == 0);
    package_only_currency->SetActive(Place() != 0);
    // Characters are left out of the row; the promotion figure and the script text stand for the
    // unit.
    rewardRow->Show(purchase::WithoutCharacters(Product().items));
    valueMarkObj->Show(Product().value_tag);
    RefreshUI();
}

void StarterPackageItem::RefreshUI() {
    for (int place = 0; place < kCount; ++place) purchaseObjects[place]->SetActive(place == Place());
}

void StarterPackageItem::ShowState(bool isSoldOut, bool isLocked) {
    soldOutObj->SetActive(isSoldOut);
    lockObj->SetActive(isLocked);
    buyButton->interactable = !isSoldOut;
    ShowPrice(buyButton);
    // Overrides the tag that Initialized showed: a locked item passes 0, and SetBuy brings the
    // product's own value back.
    valueMarkObj->Show(isLocked ? 0 : Product().value_tag);
}

void StarterPackageItem::ShowPurchase(const RewardList& items) {
    ProductView::ShowPurchase(items);
    WalletDataArchive::Of(Enums::ItemIndex::Noads_Ticket).Refresh();
    MainMenuUIController::Instance()->RefreshDeckButtonInfo();
    if (const auto tips = DeathTipUIcontroller::Instance(); tips->IsOpen()) {
        tips->RefreshBanner();
        // Ownership is counted afresh after the purchase, so the tips close only once the third
        // package is bought.
        if (BoughtCount() == kCount) tips->CloseUI(false);
    }
    offers::RefreshIfOpen<UnitHeroUIController>();
}

void StarterSinglePackageUIController::OnCreate() {
    OfferPanel::OnCreate();
    OnTap(previewButton, this, [] { PreviewSamurai(); });
    // The popup marks its item itself, since it works out the next package only in SetOnUI.
    starterPackageItem->OnPurchaseSuccess = [this] { starterPackageItem->SetSoldOut(); };
}

void StarterSinglePackageUIController::SetOnUI() {
    OfferPanel::SetOnUI();
    const int next = StarterPackageItem::BoughtCount();
    // A count of 3 has no product, so the popup closes before ProductAt could throw.
    if (next == StarterPackageItem::kCount) return CloseUI();
    starterPackageItem->Initialized(StarterPackageItem::ProductAt(next));
    starterPackageItem->SetBuy();
}

void StarterChainPackageUIController::OnCreate() {
    OfferPanel::OnCreate();
    OnTap(previewButton, this, [] { PreviewSamurai(); });
    OnTap(infoButton, this, [this] {
        DefaultPopup::Instance()
            ->SetTitle("ui_package_info_title")
            .SetBody("ui_package_info_body")
            .SetOkButton("text_ok", true, {})
            .SetOnUI(localCanvas->sortingOrder + 1);
    });
    // Products are assigned once, at creation. Later refreshes change only the state of each card.
    for (int place = 0; place < StarterPackageItem::kCount; ++place)
        starterPackageItems[place]->Initialized(StarterPackageItem::ProductAt(place));
}

void StarterChainPackageUIController::SetOnUI(bool) {
    OfferPanel::SetOnUI();
    RefreshUI();
}

void StarterChainPackageUIController::RefreshUI() {
    const int next = StarterPackageItem::BoughtCount();
    // With one package bought, next is 1: place 0 is sold out, place 1 can be bought and place 2
    // is locked. With three bought, all cards are sold out and the panel closes below.
    for (int place = 0; place < StarterPackageItem::kCount; ++place) {
        StarterPackageItem& item = *starterPackageItems[place];
        item.RefreshUI();
        if (place < next) item.SetSoldOut();
        if (place == next) item.SetBuy();
        if (place > next) item.SetLockObj();
    }
    if (next == StarterPackageItem::kCount) CloseUI();
}

}  // namespace bf
