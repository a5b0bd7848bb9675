/*
 * Opens the energy panel, decides which of its cards are visible and handles the diamond exchange
 * itself, while the cards carry out their own purchases. A successful purchase on the free or the
 * ad card comes back through a callback to RefreshUI, which redraws the whole panel.
 */
#include "ui/shop/energy/EnergyRefillUIController.h"

#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/widgets/ColorChangeController.h"
#include "data/wallet/WalletDataArchive.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/shop/energy/DailyEnergyPackageItem.h"
#include "ui/shop/energy/EnergyPackageItem.h"

namespace bf {
namespace {

using Enums::ItemIndex;
using Enums::ProductType;

const ItemCount kExchangePrice{ItemIndex::Diamond, 80};
const ItemCount kExchangeEnergy{ItemIndex::Energy, BFR::Constants::Energy_Dia_Cost};

}  // namespace

void EnergyRefillUIController::OnCreate() {
    PanelController::OnCreate();
    freeEnergy->Initialized(ProductType::Energy_Free);
    adsEnergy->Initialized(ProductType::Energy_Ads);
    dailyEnergyPackage->Initialized(ProductType::Daily_Energy_Package);
    // Both cards report to the panel rather than just redrawing themselves, because using up the
    // free energy hides one card and shows the other.
    freeEnergy->OnPurchaseSuccess = adsEnergy->OnPurchaseSuccess = [this] { RefreshUI(); };

    priceText_diamond->SetText(ToText(kExchangePrice.cnt));
    diamondPrice_energyText->SetText(fmt::format("x{}", kExchangeEnergy.cnt));
    OnTap(buyButton_diamond, this, &EnergyRefillUIController::Exchange);
    OnTap(closeButton, this, &EnergyRefillUIController::CloseUI);
}

void EnergyRefillUIController::SetOnUI() {
    // Calling this on an open panel merely refreshes it, so the top bar is switched once per
    // opening and CloseUI switches it back once.
    if (!IsOpen()) {
        PollenEventController::TrackScreen("energy_shop");
        PanelController::SetOnUI();
        TopUIController::Instance()->SetTopUI(TopUIController::TopState::EnergyRefill);
    }
    // Must come before RefreshUI, which passes this flag on to the offer report.
    adsEnergy->SetGetEnergyAdOffer();
    RefreshUI();
}

void EnergyRefillUIController::RefreshUI() {
    // Placed first, so that the energy for ads is reported as offered only when the player sees it.
    const bool isFreeLeft = !purchase::IsBoughtOut(ProductType::Energy_Free);
    freeEnergy->SetActive(isFreeLeft);
    adsEnergy->SetActive(!isFreeLeft);
    dailyEnergyPackage->SetActive(purchase::IsReached(BFR::Constants::UnlockEnergyPackageStage) &&
                                  !purchase::IsBoughtOut(ProductType::Daily_Energy_Package));

    freeEnergy->RefreshUI();
    adsEnergy->RefreshUI();
    dailyEnergyPackage->RefreshUI();

    buyButton_diamond->interactable = purchase::CanPay(kExchangePrice);
    priceText_colorController->SetColor(purchase::CanPay(kExchangePrice));
}

void EnergyRefillUIController::CloseUI() {
    // The check has to precede the base call, which closes the panel; closing a panel that is not
    // open leaves the top bar alone.
    if (IsOpen()) TopUIController::Instance()->SetPreviousState();
    PanelController::CloseUI();
}

void EnergyRefillUIController::Exchange() {
    // Room is checked before paying, so a player who cannot hold the energy loses no diamonds.
    if (purchase::IsUnderWay() || !purchase::HasRoomFor({kExchangeEnergy})) return;
    if (!purchase::Pay(kExchangePrice, "buy_energy")) return;
    ItemConfig::ReceiveReward(kExchangeEnergy, "refill_energy_by_diamond");
    // The energy is already granted here; the popup and the redraw wait for the commit's callback.
    purchase::Commit(this, [this] {
        WalletDataArchive::Of(kExchangePrice.Kind()).Refresh();
        purchase::ShowPurchased({kExchangeEnergy});
        RefreshUI();
    });
}

}  // namespace bf
