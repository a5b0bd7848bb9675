/*
 * Runs the token shop's popup: a free token and a list of packages, each tied by its slot to a
 * sale product and a regular one. Opening the panel refreshes every row, and a refresh is also
 * what swaps a bought-out sale for its regular product. Claims and purchases both end in
 * ShowNewTokens, which updates the wallet, the reward display and an open roulette.
 */
#include "ui/gacha/unit_roulette/TokenUIController.h"
#include "config/rewards/RouletteConfig.h"
#include "core/panel/Controls.h"
#include "core/rewards/InstantRewardUIController.h"
#include "data/roulette/RouletteDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/ui/ScrollView.h"
#include "ui/gacha/unit_roulette/RouletteIcon.h"
#include "ui/gacha/unit_roulette/RouletteUIController.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/shop/purchase/ValueMark.h"

namespace bf {

namespace {

using Enums::ItemIndex;
using Product = Enums::ProductType;

ItemCount FreeToken() { return {ItemIndex::Token, RouletteConfig::FreeTokenCount}; }

// Relies on the sale products having consecutive values in the enum: slot 0 is Spin_Token_Sale_1
// and slot 6 is six values later.
Product SaleOf(int slot) { return Product(ToInt(Product::Spin_Token_Sale_1) + slot); }
Product RegularOf(int slot) { return Product(ToInt(Product::Spin_Token_1) + slot); }

void ShowNewTokens(Enums::InstantRewardType type, const RewardList& items) {
    WalletDataArchive::Of(ItemIndex::Token).Refresh();
    InstantRewardUIController::Instance()->SetOnUI(type, {}, items);
    RouletteUIController::RefreshIfOpen();
}

}  // namespace

void FreeTokenItem::OnCreate() { OnTap(button, this, &FreeTokenItem::Take); }

void FreeTokenItem::RefreshUI() {
    const bool isOffered = RouletteUIController::HasFreeToken();
    rewardItem->SetReward(FreeToken());
    soldOutObject->SetActive(!isOffered);
    notiObject->SetActive(isOffered);
    button->interactable = isOffered;
}

void FreeTokenItem::Take() {
    // Asked again at the tap, because the button only reflects the state of the last RefreshUI.
    if (!RouletteUIController::HasFreeToken()) return;
    RouletteDataArchive::Instance()->GetFreeToken();
    ItemConfig::ReceiveReward(FreeToken(), "unit_roulette_free_token");
    purchase::Commit(this, [] {
        ShowNewTokens(Enums::InstantRewardType::Reward, {FreeToken()});
        MainMenuUIController::Instance()->rouletteIcon->RefreshUI();
    });
}

void TokenPackageUI::OnCreate() { OnTap(buyButton, this, &TokenPackageUI::Buy); }

// Runs again when a sale gives way to the regular product, so all that depends on the product is
// set here.
void TokenPackageUI::Initialized(Enums::ProductType product) {
    ProductView::Initialized(product);
    contents->Show(Product().items);
    valueTag->Show(Product().value_tag);
}

void TokenPackageUI::RefreshUI() { ShowPrice(buyButton); }

void TokenPackageUI::ShowPurchase(const RewardList& items) {
    ShowNewTokens(Enums::InstantRewardType::Purchased, items);
}

void TokenUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &TokenUIController::CloseUI);
    for (int slot = 0; slot < kPackages; ++slot) packages[slot]->Initialized(SaleOf(slot));
}

void TokenUIController::SetOnUI() {
    // Tested before the base call opens the panel, so that showing an open panel again does not
    // switch the bar a second time; CloseUI pairs with it by restoring only when open.
    if (!IsOpen()) TopUIController::Instance()->SetTopUI(TopUIController::TopState::AllOff);
    PanelController::SetOnUI();
    list->SetVerticalPosition(1);
    RefreshUI();
}

void TokenUIController::CloseUI() {
    if (IsOpen()) TopUIController::Instance()->SetPreviousState();
    PanelController::CloseUI();
}

void TokenUIController::RefreshUI() {
    freeToken->RefreshUI();
    for (int slot = 0; slot < kPackages; ++slot) {
        TokenPackageUI& package = *packages[slot];
        // Once the package holds its regular product the first test fails, so the switch is made a
        // single time.
        if (package.ProductType == SaleOf(slot) && purchase::IsBoughtOut(SaleOf(slot)))
            package.Initialized(RegularOf(slot));
        package.RefreshUI();
    }
}

}  // namespace bf
