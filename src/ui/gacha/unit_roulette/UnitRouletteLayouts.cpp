/*
 * Builds the node trees of the roulette page, its reward slots, the token shop and the lobby icon,
 * and hands the finished parts to their controllers. Each Build adds the component to a node and
 * then fills its references, mostly through the conversion from a box to a component found on or
 * inside it. Children added later stand in front, so the order of the calls also decides what
 * covers what.
 */
#include <cmath>
#include <numbers>
#include "core/widgets/NoAdsTicketIcon.h"
#include "ui/gacha/odds/ProbabilityPopups.h"
#include "ui/gacha/unit_roulette/RouletteIcon.h"
#include "ui/gacha/unit_roulette/RouletteUIController.h"
#include "ui/gacha/unit_roulette/TokenUIController.h"
#include "ui/lobby/icons/LobbyIcon.h"
#include "ui/progression/widgets/ProgressionKit.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/shop/purchase/ShopKit.h"
#include "ui/shop/purchase/ValueMark.h"

namespace bf {

using namespace kit;

namespace {

constexpr float kWheelSize = 880;

/// From a wheel's middle, at an angle in degrees clockwise from the top.
Vec2 OnCircle(float angle, float radius) {
    const float radians = angle * std::numbers::pi_v<float> / 180;
    // Sine goes to x and cosine to y, which puts 0 degrees at the top with y up. An angle of 90
    // and a radius of 268 give about {268, 0}, the right-hand side.
    return Vec2{std::sin(radians), std::cos(radians)} * radius;
}

}  // namespace

RouletteRewardItem& RouletteRewardItem::Build(Node& wheel, float angle) {
    auto slot = Box(wheel).Group("slot").Size(150, 150).Over(kCenter, OnCircle(angle, 268));
    auto& self = slot.Add<RouletteRewardItem>();
    // The slot is placed on the circle but not turned here; its angle is kept with the sign
    // reversed, so the slot at 90 degrees stores -90.
    self.originalRotation = -angle;
    self.rewardItem = RewardItem::BuildSized(slot, 146);
    // Larger than the slot it is centred on, so it reaches 15 past each side. The rays come first
    // to stay behind the figure.
    auto unit = slot.Group().Size(180, 180).Over(kCenter).Tappable("unit");
    unit.Rays(250, kWhite);
    self.unitSkeleton = progression::Figure(unit, {180, 180});
    unit.Icon("kit/search", 52).Over(kBottomRight, {-24, 24});
    self.unitInfoButton = unit;
    return self;
}

RouletteUIController& RouletteUIController::Build(Node& parent) {
    auto& self = Panel<RouletteUIController>(parent);
    self.backButtonType = BackButtonType::Ignore;
    auto page = Page(self, {.titleKey = "roulette_title", .hue = Hue::Purple, .bottom = 170});
    // The four spaces without a length in this page have equal weight, so they split the height
    // left over by the banner, the wheel and the buttons.
    page.Space();

    auto banner = page.Row(10).Height(230).OnPanel().Pad({20, 16, 30, 20});
    auto showcase = banner.Group().Size(290, 190);
    showcase.Rays(420).Over(kCenter, {0, 30});
    // The figure shares the showcase's bottom edge but is 300 by 300 in a box of 290 by 190, so it
    // rises 110 above the top and reaches 5 past each side.
    self.featuredArtwork = progression::Figure(showcase.Group().Size(300, 300).At(kBottom), {300, 300});
    auto lines = banner.Column(6).Grow();
    self.featuredName = lines.Text({}, kTitle).Tint(kGold);
    self.guaranteedCount_TMP = lines.Text().FontSize(38).Wrap().Name("guarantee");
    page.Space();

    auto stand = page.Group().Height(kWheelSize + 30);
    // Overhang marks just the graphics that exist when it is called, here the rays alone and not
    // the machine added after them.
    stand.Rays(1300, kWhite.WithAlpha(0.4f)).Overhang();
    auto machine = stand.Group().Size(kWheelSize, kWheelSize).At(kBottom);
    // The reward slots are children of the wheel and follow its rotation. The rim, hub and pointer
    // are its siblings, so they stay still and cover it.
    auto wheel = machine.Icon("roulette/wheel", kWheelSize).Name("wheel");
    self.rouletteRect = wheel;
    // The list's order is the order around the wheel: index 0 is at the top and each next one is a
    // further 360 / kSlots degrees clockwise.
    for (int slot = 0; slot < kSlots; ++slot)
        self.rewardItemList.push_back(RouletteRewardItem::Build(wheel, 360.f * static_cast<float>(slot) / kSlots));
    machine.Icon("roulette/rim", kWheelSize);
    machine.Icon("roulette/hub", 200).Add<Pulse>(1.05f, 1.6f);
    // Its middle is 20 below the wheel's top edge, so the picture spans from 50 above that edge to
    // 90 below it.
    machine.Icon("roulette/pointer", 140).Name("pointer").Over(kTop, {0, -20});
    self.infoButton = stand.InfoButton().At(kTopRight, {-10, -20});
    page.Space();

    auto buttons = page.Row(36);
    const auto spinButton = [&](const char* name, Sprite price, const char* key, Hue hue) {
        return buttons.PriceButton(name, price, key, hue).Size(440, 160);
    };
    auto ad = spinButton("ad", "kit/ad", "roulette_spin_free", Hue::Blue);
    NoAdsTicketIcon::Build(ad.icon);
    self.ads_button = ad;
    self.adsCount_TMP = ad.value;
    auto once = spinButton("spin1", "items/token", "roulette_spin_1", Hue::Green);
    self.spin_1_button = once;
    // OffOn returns the same box, so the price gains its two looks and still converts to the
    // component that the field asks for.
    self.spin_1_TMP = once.value.OffOn();
    auto tenTimes = spinButton("spin10", "items/token", "roulette_spin_10", Hue::Yellow);
    self.spin_10_button = tenTimes;
    self.spin_10_TMP = tenTimes.value.OffOn();
    page.Space();

    self.closeButton = page.BackButton();
    // The timer and the shop button hang on the window instead of the page, which keeps them out
    // of the column and its spacing.
    auto timer = page.window.Countdown().At(kBottom, {-95, 68});
    self.timerObject = timer;
    self.timerTMP = timer.label;
    auto shop = page.window.Button("tokens", "items/token", "roulette_token_shop", Hue::Orange)
                    .At(kBottomRight, {-kMargin, 38});
    self.tokenShopButton = shop;
    self.tokenShopNotiObject = shop.RedDot();
    // Added after the window's other children so that, while shown, it takes the taps meant for
    // them. The group has no picture, so Blocking gives it a PointerArea.
    self.touchBlock = page.window.Group("touchBlock").Blocking().Hidden();

    // A sibling of this panel under the same parent, added later and so in front of it.
    self.informationUI = RouletteInformationUIController::Build(parent);
    return self;
}

FreeTokenItem& FreeTokenItem::Build(Node& parent) {
    auto row = Box(parent).Row().OnCard(Hue::Teal).Pad({28, 20, 28, 30}).Name("free_token");
    auto& self = row.Add<FreeTokenItem>();
    self.rewardItem = RewardItem::BuildSized(row, 140);
    // The text takes the spare width, which pushes the button to the row's far end.
    row.Text("roulette_free_token", kHeading).Left().Grow();
    auto take = row.Button("take", "text_free", Hue::Green).Size(250, 108);
    self.button = take;
    self.notiObject = take.RedDot();
    self.soldOutObject = SoldOutStamp(row);
    return self;
}

TokenPackageUI& TokenPackageUI::Build(Node& parent, int number) {
    // One hue for three packages: numbers 1 to 3 give index 0, 4 to 6 give 1, and 7 gives 2. The
    // at() call throws from number 10 on, so more packages need more hues.
    static constexpr std::array kHues{Hue::Blue, Hue::Purple, Hue::Orange};
    auto card = OfferCard(parent, fmt::format("roulette_toke_product_title_{}", number),
                          Sprite(fmt::format("roulette/tokens_{}", number)), kHues.at((number - 1) / 3));
    card.Name(fmt::format("token_{}", number));
    auto& self = card.Add<TokenPackageUI>();
    self.contents = RewardRow::Build(card.details, 124);
    self.buyButton = card.buy;
    self.valueTag = ValueMark::Build(card, ValueMark::kLeastSize);
    return self;
}

TokenUIController& TokenUIController::Build(Node& parent) {
    auto& self = Panel<TokenUIController>(parent);
    auto popup = Popup(self, "roulette_token_shop_title", {1000, 1580}, Hue::Orange);
    auto list = popup.List(30).OnInset().Pad({34, 24});
    self.list = list;
    self.freeToken = FreeTokenItem::Build(list);
    // Numbers start at 1 and the controller's slots at 0, so packages[0] holds number 1. The
    // controller indexes up to kPackages, so the vector must be filled completely.
    for (int number = 1; number <= kPackages; ++number) self.packages.push_back(TokenPackageUI::Build(list, number));
    self.closeButton = popup.CloseButton();
    return self;
}

RouletteIcon& RouletteIcon::Build(Node& parent) {
    constexpr int kBulbs = 8;
    auto icon = LobbyIcon(parent, "roulette", {}, "more_guide_roulette", Hue::Purple);
    auto& self = icon.Add<RouletteIcon>();
    self.button = icon;
    self.notiObject = icon.dot;
    self.rouletteTextObject = icon.caption;
    self.timerObject = icon.timer.Over(kBottom, {0, 2});
    // The controller needs a LocalizedTMP, which is added to the very node that holds the timer's
    // Label.
    self.timerTMP = icon.timer.As<Label>().GetNode().Add<LocalizedTMP>("");

    // The wheel, the bulbs and the unit's picture are siblings: turning the wheel leaves the bulbs
    // in place, and the picture covers both. Bulb 3 of 8 is at 135 degrees, about {35, -35} from
    // the middle.
    auto wheel = icon.icon.Icon("roulette/icon_wheel", 120).Over(kCenter);
    std::vector<Ref<Image>> bulbs;
    for (int bulb = 0; bulb < kBulbs; ++bulb)
        bulbs.push_back(
            icon.icon.Icon("roulette/bulb", 30).Over(kCenter, OnCircle(360.f * static_cast<float>(bulb) / kBulbs, 50)));
    self.unitImage = icon.icon.Icon({}, 84).Over(kCenter, {-30, -14});
    icon.icon.Add<RouletteIconEffect>(wheel, bulbs);
    return self;
}

}  // namespace bf
