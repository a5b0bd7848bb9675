/*
 * Builds the node trees of the dungeon screens: the tab with its banners, the enter popup, the
 * result and the give-up popup. Each Build lays out its widgets and stores the ones that change in
 * the fields of its controller, whose code then fills, shows or hides them. The controllers wire
 * their buttons in OnCreate, so the fields must be set by then. A banner belongs to one dungeon
 * and gets its pictures here, while the popups are shared and get theirs on opening.
 */
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/SortingOrder.h"
#include "core/widgets/UIGrayscaleManager.h"
#include "ui/events/dungeons/DungeonEnterUIController.h"
#include "ui/events/dungeons/DungeonExitUIController.h"
#include "ui/events/dungeons/DungeonOffer.h"
#include "ui/events/dungeons/DungeonResultUIController.h"
#include "ui/events/dungeons/DungeonTabUIController.h"
#include "ui/gacha/bubble/BubbleAnimationController.h"
#include "ui/kit/Celebration.h"
#include "ui/kit/Kit.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/shop/purchase/ShopKit.h"

namespace bf {
namespace {

using namespace kit;

constexpr Vec2 kBannerSize{1016, 420};
// As high as the banner but narrower: set against the right edge, it starts 1016 - 767 = 249 from
// the left. The name, 370 wide from 36, ends at 406 and so overlaps it.
constexpr Vec2 kBannerPicture{767, 420};
constexpr Vec2 kBannerButton{290, 116};

/// An emblem over a ribbon, at the head of a result.
Box Verdict(Box parent, Sprite emblem, const std::string& titleKey, Hue hue, bool isFestive) {
    Box verdict = parent.Column(0);
    // The emblem's 520 is more than the stage's 420, so it reaches beyond the stage by 100 in all.
    Box stage = verdict.Group().Height(420);
    if (isFestive) Celebration(stage, kGold);
    stage.Icon(emblem, 520);
    verdict.Ribbon(titleKey, hue);
    return verdict;
}

}  // namespace

// Sets what stays the same for this dungeon. The level, the tickets and the lock are left to
// DungeonSlotUI::RefreshUI.
DungeonSlotUI& DungeonSlotUI::Build(Node& parent, Enums::Dungeon dungeon) {
    const auto& offer = DungeonOffer::Of(dungeon);
    Box slot = Box(parent).Group("slot").Size(kBannerSize);
    auto& self = slot.Add<DungeonSlotUI>();
    self.DungeonType = dungeon;

    // A group of its own for what turns grey under lock. The ticket pill and the buttons hang from
    // the slot instead, outside the grayscale effect.
    Box banner = slot.Group("banner");
    self.bannerEffect = banner.Add<UIGrayscaleManager>();
    self.bannerEffect->grayTextColor = Color::Hex(0xd8d8de);
    banner.Image(offer.picture).Size(kBannerPicture).At(kRight);
    banner.Image(offer.banner);
    banner.Text(offer.nameKey, kTitle).Left().Size(370, 90).At(kTopLeft, {36, -26});
    self.bestLevelText =
        banner.Text({}, kHeading).Name("level").Tint(kGold).Left().Size(300, 64).At(kTopLeft, {38, -112});
    // As wide as its caption's longest word, "Belohnungen", at the least size that reads with ease.
    banner.Icon(ItemSpriteContainer::Instance()->GetRewardFrame(offer.rewardKind), 186)
        .At(kBottomLeft, {40, 46})
        .FramedCaption("text_rewards");

    Widget tickets = slot.Pill(offer.ticketIcon).Name("tickets").Width(200).At(kTopRight, {-28, -28});
    // The whole pill is kept as well as its text, since a locked slot hides it altogether.
    self.ticketObject = tickets;
    self.ticketText = tickets.value;
    self.enterButton = slot.Button("enter", "dungeon_enter_bt").Size(kBannerButton).At(kBottomRight, {-26, 26});
    // Has the same size and place as the enter button. RefreshUI shows exactly one of the two.
    self.lockButton =
        slot.Button("lock", "kit/lock", "text_locked", Hue::Grey).Size(kBannerButton).At(kBottomRight, {-26, 26});
    return self;
}

DungeonTabUIController& DungeonTabUIController::Build(Node& parent) {
    auto& self = Panel<DungeonTabUIController>(parent, SortingOrder::kTabScreen);
    self.backButtonType = BackButtonType::None;
    auto page = Page(self, {.titleKey = "dungeon_tab_title"});

    Box banners = page.Column(4).Grow();
    // One space before the first banner and one after each, four for three banners, set them apart
    // from each other and from both ends.
    banners.Space();
    // The gold rush must stay first: the tab points its first-visit guide at the front slot.
    for (const auto dungeon : {Enums::Dungeon::GoldRush, Enums::Dungeon::Conqueror, Enums::Dungeon::Boss}) {
        self.slots.push_back(DungeonSlotUI::Build(banners, dungeon));
        banners.Space();
    }
    page.Text("dungeon_tab_refill", kNote);
    // Hangs from the window and not from the column, so it takes no room among the banners. The
    // offset puts it below the top bar.
    self.addTicketButton = page.window.IconButton("addTicket", "kit/plus", Hue::Red).At(kTopLeft, {16, -kTopBarHeight});
    return self;
}

DungeonEnterUIController& DungeonEnterUIController::Build(Node& parent) {
    auto& self = Panel<DungeonEnterUIController>(parent);
    auto popup = Popup(self, "main_tab_dungeon");
    // The popup's title doubles as the dungeon's name: the key given above is replaced at each
    // opening.
    self.nameText = popup.title;
    self.closeButton = popup.CloseButton();

    Box scene = popup.Group().Size(840, 480);
    // Leaves 480 - 460 = 20 of the scene free at its foot, where the level panel sits across the
    // picture's lower edge.
    self.picture = scene.Image().Size(840, 460).At(kTop);
    Box level = scene.Row(14).OnPanel().Pad({44, 10}).Over(kBottom, {0, 22});
    level.Text("text_level_only", kHeading);
    self.levelText = level.Value({}, kTitle).Name("level").Tint(kGold);
    // The gold ticket is only a first icon, which SetOnUI swaps for that of the chosen dungeon.
    Widget tickets = scene.Pill("items/dungeonticket_gold").Name("tickets").Width(200).At(kTopRight, {-22, -22});
    self.ticketIcon = tickets.icon;
    self.ticketText = tickets.value;
    self.descriptionText = popup.Text({}, kBody);

    Box reward = popup.Column(10).OnInset();
    self.rewardLabelText = reward.Text().Tint(kSky);
    self.rewardRow = RewardRow::Build(reward, kCellSize);
    self.bossInfoButton = reward.InfoButton().At(kTopRight, {-12, -12});
    // Pinned by its foot, 16 below the top edge of the reward box, so that a longer text grows
    // upwards and leaves the rewards in view.
    self.bossInfoBubble = reward.Bubble("dungeon_pu_boss_reward_info")
                              .Over(kTop, {0, -16})
                              .Pivot(kBottom)
                              .Add<BubbleAnimationController>(0.2f, 3.f);

    Box buttons = popup.Row();
    self.sweepButton = buttons.Button("sweep", "dungeon_sweep_bt", Hue::Green);
    self.enterButton = buttons.Button("enter", "dungeon_enter_bt");
    return self;
}

// Builds all three verdicts, of which SetOnUI leaves one active to match the result type. The
// level, rewards and buttons below serve all of them.
DungeonResultUIController& DungeonResultUIController::Build(Node& parent) {
    auto& self = Panel<DungeonResultUIController>(parent);
    auto screen = Overlay(self);
    self.result_clear = Verdict(screen, "results/victory", "stage_result_victory", Hue::Yellow, true);
    self.result_defeat = Verdict(screen, "results/defeat", "stage_result_defeat", Hue::Violet, false);
    self.result_sweep = Verdict(screen, "dungeons/sweep", "dungeon_result_sweep", Hue::Green, true);
    self.levelText = screen.Text({}, kTitle).Name("level");

    Box reward = screen.Column().OnPanel().Pad(32).Width(860);
    reward.Header("text_rewards");
    self.rewardRow = RewardRow::Build(reward, 180);

    // Two buttons of 410 with 32 between them take 852, just within the 860 of the reward panel
    // above.
    Box buttons = screen.Row(32);
    self.adDoubleButton = TicketAdButton(buttons, "double", "dungeon_result_double_bt").Size(410, 140);
    self.receiveButton = buttons.Button("receive", "text_claim", Hue::Green).Size(410, 140);
    return self;
}

DungeonExitUIController& DungeonExitUIController::Build(Node& parent) {
    auto& self = Panel<DungeonExitUIController>(parent);
    // The base class builds the whole popup. Only its two texts are kept, since their wording
    // depends on the mode at opening.
    const Wording wording = self.BuildPopup();
    self.titleText = wording.title;
    self.bodyText = wording.body;
    return self;
}

}  // namespace bf
