/*
 * Builds the nodes of the boost pack and mission screens and hands them to the components that
 * drive them. A Build function adds its component to a node, fills in its references and returns
 * it; taps are bound later, in OnCreate or Initialized, and prices, texts and locks are filled in
 * by Show and RefreshUI. The popup builds its two pages, the pack page builds its three cards, and
 * the mission page gets a pool that builds its rows on demand.
 */
#include "core/widgets/ColorChangeController.h"
#include "ui/gacha/boost_packs/BoostPackEpicMissionUIController.h"
#include "ui/gacha/boost_packs/BoostPackResultUIController.h"
#include "ui/gacha/result/ChestEffects.h"
#include "ui/kit/Kit.h"

namespace bf {

using namespace kit;

BoostPackButton& BoostPackButton::Build(Node& parent, std::string name, const std::string& key) {
    // This coin is just the first picture: Show replaces it with the icon of the pack's real
    // price.
    auto face = Box(parent).PriceButton(std::move(name), "items/collection_coin_normal", key);
    auto& self = face.Add<BoostPackButton>();
    self.button = face;
    self.costImage = face.icon;
    self.costText = face.value;
    self.costTextColorCont = face.value.OffOn();
    return self;
}

BoostPackItem& BoostPackItem::Build(Node& parent, Enums::BoostPackType type) {
    // The type's number indexes both this array and kAll, so their orders must agree: index 1
    // gives Blue and the pack named collection. A number past the end makes `at` throw.
    static constexpr std::array kHues{Hue::Purple, Hue::Blue, Hue::Orange};
    const boostpack::Pack& pack = boostpack::kAll.at(ToInt(type));
    auto card = Box(parent).Row(10).OnCard(kHues.at(ToInt(type))).Pad({14, 20, 28, 32}).Grow();
    card.Name(fmt::format("{}_pack", pack.name));
    // The item keeps a reference to the pack, not a copy; that holds because kAll lives as long as
    // the program.
    auto& self = card.Add<BoostPackItem>(pack);

    auto stage = card.Group().Size(270, 290);
    stage.Rays(340, kWhite.WithAlpha(0.55f));
    stage.Icon(Sprite(fmt::format("album/pack_{}", pack.name)), 280).Over(kCenter).Rotate(6);
    auto side = card.Column(8).Grow();
    side.Text(pack.titleKey, kHeading);
    side.Text(pack.textKey, kSmall).Wrap().Height(90);
    self.buyButton = BoostPackButton::Build(side, "buy", {});
    Box(self.buyButton).Size(300, 108);

    // The pack and its name stay readable under the lock; its reason covers the text and the price.
    auto lock = card.Image("kit/rounded").Name("lock").Fill(3).Tint(kDim.WithAlpha(0.6f)).Blocking();
    self.lockObj = lock;
    auto notice = lock.Image("kit/rounded").Tint(kDim.WithAlpha(0.95f)).Fill({300, 86, 22, 22});
    auto reason = notice.Row(12).Fill({16, 8});
    reason.Icon("kit/lock", 84);
    // RefreshUI changes this text for the collection pack alone; the epic and resource packs keep
    // the key given here.
    self.lockText = reason.Text("collection_boost_res_locked", kSmall).Wrap().Grow();
    // The other two cards leave infoButton empty, which BoostPackItem::Initialized checks before
    // it binds a tap.
    if (type == Enums::BoostPackType::Resource) self.infoButton = card.InfoButton().At(kTopLeft, {16, -16});
    return self;
}

BoostPackTabUI& BoostPackTabUI::Build(Node& parent, Node& tabButton) {
    using enum Enums::BoostPackType;
    auto column = Box(parent).Column(14).Fill();
    auto& self = column.Add<BoostPackTabUI>();
    for (const auto type : {Epic, Collection, Resource}) self.packs.push_back(BoostPackItem::Build(column, type));
    // The dot hangs on the tab button and not on the page, so it stays in view while the other
    // page is shown.
    self.notiObj = Box(tabButton).RedDot();
    return self;
}

CollectionMissionItem& CollectionMissionItem::Build(Node& parent) {
    auto row = Box(parent).Row(16).OnCard().Pad({18, 14, 20, 24}).Name("mission");
    auto& self = row.Add<CollectionMissionItem>();
    self.rewardItem = RewardItem::BuildSized(row, 130);
    auto middle = row.Column(10).Grow().Across(Align::Start);
    self.missionText = middle.Text().FontSize(38).Left();
    // RefreshUI passes the same kGaugeWidth to FillGauge, so the gauge's size and its fill change
    // together.
    auto gauge = middle.Gauge(Hue::Green, kGaugeWidth).Name("progress");
    self.gaugeRect = gauge.fill;
    self.gaugeText = gauge.value;
    // Both buttons share one spot of one size, since RefreshUI shows at most one of them at a
    // time.
    auto action = row.Group().Size(kSmallButton);
    self.receiveButton = action.Button("claim", "text_claim", Hue::Green).Size(kSmallButton);
    self.goButton = action.Button("go", "text_go", Hue::Blue).Size(kSmallButton);
    return self;
}

CollectionMissionTabUI& CollectionMissionTabUI::Build(Node& parent, Node& tabButton) {
    auto list = Box(parent).List(10).OnInset().Fill();
    auto& self = list.Add<CollectionMissionTabUI>();
    // No row exists yet: CollectionMissionTabUI::Initialized takes them from this pool, one for
    // each mission.
    self.missionItemPool = {CollectionMissionItem::Build, list.content};
    self.notiObj = Box(tabButton).RedDot();
    return self;
}

BoostPackEpicMissionUIController& BoostPackEpicMissionUIController::Build(Node& parent) {
    auto& self = Panel<BoostPackEpicMissionUIController>(parent);
    auto popup = Popup(self, "collection_boost_title", {1000, 1420});
    self.titleText = popup.title;
    // Both pages fill this one group and rely on SetTab to hide one of them. Each page needs its
    // tab button first, to put the red dot on it.
    auto pages = popup.Group().Grow();

    auto tabs = popup.TabBar();
    auto packs = tabs.Tab("packs", "collection_boost_title");
    self.boostPackTabButton = packs;
    self.boostPackTab_active = packs.on;
    self.boostPackTab = BoostPackTabUI::Build(pages, packs);
    auto missions = tabs.Tab("missions", "collection_mission_title");
    self.missionTabButton = missions;
    self.missionTab_active = missions.on;
    self.missionTab = CollectionMissionTabUI::Build(pages, missions);
    self.closeButton = popup.CloseButton();
    return self;
}

BoostPackEffect& BoostPackEffect::Build(Node& parent) {
    constexpr float kPackSize = 720;
    auto stage = Box(parent).Group().Height(1000);
    auto& self = stage.Add<BoostPackEffect>();
    self.tearEffectObject = ChestBurst(stage).At(kCenter);
    auto pack = stage.Group().Size(kPackSize, kPackSize).Over(kCenter);
    // The three pictures are children of this node, so moving or turning it carries them along
    // together. The reward cells belong to the stage instead and stay put.
    self.boostPackParent = pack;
    self.boostPackImageBefore = pack.Icon({}, kPackSize).Over(kCenter);
    self.boostPackImageAfter = pack.Icon({}, kPackSize).Over(kCenter);
    self.flyingTornImage = pack.Icon({}, kPackSize).Over(kCenter);
    self.cellPool = {GachaRewardItem::BuildLarge, stage.Flow(40).Width(900).Over(kCenter)};
    return self;
}

BoostPackResultUIController& BoostPackResultUIController::Build(Node& parent) {
    auto& self = Panel<BoostPackResultUIController>(parent);
    // With the back button ignored, closeButton is how the player leaves, and SetOnUI keeps it
    // hidden until the opening has completed.
    self.backButtonType = BackButtonType::Ignore;
    auto page = Page(self, {.titleKey = "collection_boost_title", .bottom = 120});
    self.titleText = page.title;
    page.Space();
    self.boostPackEffect = BoostPackEffect::Build(page);
    page.Space();
    auto buttons = page.Row(40).Height(150);
    self.closeButton = buttons.Button("close", "text_ok", Hue::Violet).Height(150);
    self.repeatButton = BoostPackButton::Build(buttons, "repeat", "collection_boost_again");
    return self;
}

}  // namespace bf
