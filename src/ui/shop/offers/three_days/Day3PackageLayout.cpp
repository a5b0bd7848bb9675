/*
 * Builds the popup for the three-day packages: a bar of three tier tabs above one shared package
 * item, which holds three day rows and a foot. The builders only create nodes and fill fields. The
 * controller later puts a package on the shared item, and the rows, tabs and foot switch their
 * parts on and off as the purchase and the days go on.
 */
#include "core/widgets/SpriteChangeController.h"
#include "ui/effects/showcase/CardSpreadAnimation.h"
#include "ui/shop/offers/shared/OfferKit.h"
#include "ui/shop/offers/three_days/Day3PackageUIController.h"

namespace bf {

using namespace kit;

Day3Item& Day3Item::Build(Node& parent, int day) {
    auto row = Box(parent).Row(10).Name(fmt::format("day{}", day)).Height(172).OnCard(Hue::Teal).Pad({20, 8, 22, 20});
    auto& self = row.Add<Day3Item>();
    // Sprites are picked by tier, so their order has to be that of TierOf: teal for 0, blue for 1
    // and purple for 2. The stage backdrop below follows the same order.
    self.frameSpriteCont =
        Box(row.As<Image>()).Sprites({CardSprite(Hue::Teal), CardSprite(Hue::Blue), CardSprite(Hue::Purple)});

    auto leaf = row.Icon("offers/calendar", 136);
    leaf.Text("offer_day", kSmall).FontSize(28).Size(110, 36).Over(kCenter, {0, 32});
    leaf.Value(std::to_string(day), {.size = 66, .color = kInk, .outlined = false})
        .Size(110, 76)
        .Over(kCenter, {0, -24});
    self.rewardRow = RewardRow::Build(row.Column().Grow(), 128, 10);

    // Three layers share this space: the text at the bottom, then the claim button, then the lock.
    // Before the package is bought the row hides the upper two, and the text shows through.
    auto state = row.Group().Size(210, 130);
    state.Text(day == 1 ? "offer_day_now" : "text_free").Tint(kGold).Fill();
    auto claim = state.Button("claim", "text_claim", Hue::Green).Size(210, 104);
    self.getButton = claim;
    self.noti = claim.RedDot();

    auto lock = state.Column(0).Name("locked").OnInset().Pad(6).Fill().Hidden();
    lock.Icon("kit/lock", 56);
    self.lockRemainTimeText = lock.Text({}, kSmall);
    self.lockObj = lock;

    // The check covers the whole row rather than only the state area, and is shown once the day is
    // claimed.
    auto claimed = row.Cover("kit/check");
    claimed.icon.Over(kLeft, {88, 0});
    self.soldOutObj = claimed;
    return self;
}

Day3PackageItem& Day3PackageItem::Build(Node& parent) {
    auto column = Box(parent).Column(14);
    auto& self = column.Add<Day3PackageItem>();

    auto stage = OfferStage(column, Hue::Teal, 420);
    self.backdrop = stage.backdrop.Sprites({StageSprite(Hue::Teal), StageSprite(Hue::Blue), StageSprite(Hue::Purple)});
    auto fan = stage.scene.Group().Size(10, 10).Over(kCenter, {200, -10});
    // Cards spread evenly around the middle. Place -1.5 gives offset -54, -18 and rotation 13.5,
    // while place 0.5 gives offset 18, -6 and rotation -4.5, so the outer cards shift and tilt
    // more.
    for (const float place : {-1.5f, -0.5f, 0.5f, 1.5f})
        self.cardImages.push_back(
            fan.Icon("items/card", 170).Over(kCenter, {place * 36, std::abs(place) * -12}).Rotate(place * -9));
    auto& spread = fan.Add<CardSpreadAnimation>();
    spread.spreadDistance = 34;
    spread.holdDuration = 2;
    spread.playOnStart = spread.loopAnimation = true;
    self.figure = StageFigure(stage.scene, 290, -110);
    self.titleText = NamePlate(stage, {}, Hue::Orange);
    self.valueMarkObj = StageValueMark(stage);

    column.Space(26);
    self.day_1 = Day3Item::Build(column, 1);
    self.day_2 = Day3Item::Build(column, 2);
    self.day_3 = Day3Item::Build(column, 3);

    // Button and texts overlap on purpose: RefreshUI shows exactly one of them, for a package that
    // is not bought, still paying out or complete.
    auto foot = column.Group().Height(146);
    self.buyButton = BigBuyButton(foot);
    self.activeObj = foot.Text("offer_three_days_active", kBody).Fill().Hidden();
    self.completeObj = foot.Text("offer_three_days_complete", kHeading).Tint(kGood).Fill().Hidden();
    return self;
}

Day3PackageTab& Day3PackageTab::Build(Node& parent, std::string name, const std::string& key) {
    auto tab = Box(parent).Tab(std::move(name), key);
    auto& self = tab.Add<Day3PackageTab>();
    self.selectButton = tab;
    self.activeObj = tab.on;
    self.completeObj = tab.Icon("kit/check", 52).Over(kTopLeft, {22, -14}).Hidden();
    self.notiObj = tab.RedDot();
    return self;
}

Day3PackageUIController& Day3PackageUIController::Build(Node& parent) {
    auto& self = Panel<Day3PackageUIController>(parent);
    auto popup = Popup(self, "offer_three_days_title");
    auto bar = popup.TabBar();
    // The position in this list is the tier, which the controller uses as an index to choose each
    // tab's package.
    self.tabs = {Day3PackageTab::Build(bar, "normal", "offer_three_days_tab_1"),
                 Day3PackageTab::Build(bar, "rare", "offer_three_days_tab_2"),
                 Day3PackageTab::Build(bar, "epic", "offer_three_days_tab_3")};
    self.day3PackageItem = Day3PackageItem::Build(popup);
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
