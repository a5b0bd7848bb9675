/*
 * Builds the node trees of the grand roulette and hands their widgets to the components that drive
 * them. Building the card also builds its three rows, but a row starts with nothing more than a
 * pool: its cells are taken from there when the row is initialized. Rewards, the price and the
 * places of the rows are left blank here and set later by the components.
 */
#include "core/widgets/ColorChangeController.h"
#include "core/widgets/NotiObject.h"
#include "ui/gacha/grand_roulette/GrandRoulette.h"
#include "ui/kit/Kit.h"
#include "ui/shop/purchase/ShopKit.h"

namespace bf {

using namespace kit;

RouletteItem& RouletteItem::Build(Node& parent) {
    constexpr float kSize = RouletteBundle::ItemWidth;
    auto place = Box(parent).Group().Size(kSize, kSize).Over(kCenter).Tappable("cell");
    auto& self = place.Add<RouletteItem>();
    self.button = place;
    // Both effects are made for the cell, and SetItem then shows one and hides the other.
    self.rewardParticle = place.Glow(250, kWhite.WithAlpha(0.35f));
    self.heroParticle = place.Rays(310);
    auto cell = place.Cell(Hue::Grey, {}, kSize);
    self.itemImage = cell;
    self.itemImage->keepAspect = true;
    self.itemCountText = cell.value;
    return self;
}

RouletteBundle& RouletteBundle::Build(Node& parent) {
    // The row keeps this size however many cells it gets, so positions along it need no correction
    // for its width.
    auto row = Box(parent).Group("bundle").Size(1, 1).Over(kCenter);
    auto& self = row.Add<RouletteBundle>();
    self.cellPool = {RouletteItem::Build, row};
    return self;
}

GrandRoulette& GrandRoulette::Build(Node& parent) {
    auto card = Box(parent).Column(14).OnCard(Hue::Purple).Pad({20, 22, 20, 38}).Name("GrandRoulette");
    auto& self = card.Add<GrandRoulette>();

    auto heading = card.Row().Pad({20, 0, 10, 14});
    heading.Text("grand_roulette_text").Left().Grow();
    self.infoButton = heading.InfoButton();

    auto machine = card.Group().Size(970, 330);
    machine.Image("roulette/strip_back").Fill();
    auto window = machine.Group("strip").Fill({26, 40}).Clip();
    // The origin lies 2 * (180 + 20) = 400 left of the window's middle. A row at x = 0 thus has
    // its third cell, which is 400 from the row's origin, right under the pointer.
    auto origin = window.Group().Size(1, 1).Over(kCenter, {-centerItemOffset * itemWidth, 0});
    for (auto& bundle : self.rouletteBundleList) bundle = RouletteBundle::Build(origin);
    // Added after the window, so that the frame lies over the moving cells.
    machine.Image("roulette/strip_frame").Fill();
    self.pointerRect = machine.Icon("roulette/pointer", 120).Name("pointer").Over(kTop, {0, -14}).Pivot({0.5f, 0.7f});

    auto buttons = card.Row(40);
    auto free = buttons.Button("free", "text_free", Hue::Green);
    self.freeButton = free;
    self.freeNotiObject = NotiObject::Build(free);
    auto ad = TicketAdButton(buttons, "ad");
    self.adsButton = ad;
    self.adsButtonTMP = ad.label;
    self.adsNotiObject = NotiObject::Build(ad);
    auto wait = WaitButton(buttons, "wait");
    self.remainingTimeButton = wait;
    self.remainingTimeButtonTMP = wait.label;
    auto paid = buttons.PriceButton("paid", "items/diamond", {}, Hue::Yellow);
    self.diamondButton = paid;
    self.currencyImage = paid.icon;
    self.diamondButtonText = paid.value;
    self.diamondButtonTextColorChangeController = paid.value.OffOn();
    return self;
}

}  // namespace bf
