/*
 * Builds the daily energy package, the free and ad energy tiles, and the refill popup that gathers
 * them beside an exchange for diamonds. The builders lay out widgets and store references to them;
 * amounts and prices are not set here.
 */
#include "core/widgets/ColorChangeController.h"
#include "core/widgets/NotiObject.h"
#include "ui/shop/energy/DailyEnergyPackageItem.h"
#include "ui/shop/energy/EnergyPackageItem.h"
#include "ui/shop/energy/EnergyRefillUIController.h"
#include "ui/shop/purchase/ShopKit.h"

namespace bf {

using namespace kit;

DailyEnergyPackageItem& DailyEnergyPackageItem::Build(Node& parent) {
    return BuildAs<DailyEnergyPackageItem>(parent, "shop_package_energy", "shop/energy_barrel", Hue::Blue);
}

// Both kinds fill the same references, so remainText is the label of whichever button was made,
// and the notice sits on that button too.
EnergyPackageItem& EnergyPackageItem::Build(Node& parent, bool isForAd) {
    auto tile = ProductTile(parent, "shop/energy_flask", Hue::Teal);
    auto& self = tile.Add<EnergyPackageItem>();
    self.countText = tile.value;
    auto buy = isForAd ? TicketAdButton(tile.foot, "ad", {}) : tile.foot.Button("free", "text_free", Hue::Green);
    self.buyButton = buy.Fill();
    self.remainText = buy.label;
    self.noti = NotiObject::Build(buy);
    return self;
}

EnergyRefillUIController& EnergyRefillUIController::Build(Node& parent) {
    auto& self = Panel<EnergyRefillUIController>(parent);
    auto popup = Popup(self, "energy_refill_title", {1010, 0});
    popup.Text("energy_refill_body", kBody);
    self.dailyEnergyPackage = DailyEnergyPackageItem::Build(popup);

    // Three tiles go into two columns, so the exchange starts a second row.
    auto offers = popup.Grid(2, {}, 24);
    self.freeEnergy = EnergyPackageItem::Build(offers, false);
    self.adsEnergy = EnergyPackageItem::Build(offers, true);
    // Unlike its two neighbours, the exchange gets no component of its own: the popup itself keeps
    // its amount, price, colour and button.
    auto exchange = ProductTile(offers, "shop/energy_bolts", Hue::Purple);
    self.diamondPrice_energyText = exchange.value;
    auto buy = exchange.foot.PriceButton("exchange", "items/diamond").Fill();
    self.buyButton_diamond = buy;
    self.priceText_diamond = buy.value;
    self.priceText_colorController = buy.value.OffOn();

    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
