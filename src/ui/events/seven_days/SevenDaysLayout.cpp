/*
 * Builds the node trees of the seven-day popup and of its tabs, quest rows and core rewards, out
 * of the shared kit's boxes. Each Build adds its component, stores in it the nodes that its
 * methods change later, and returns it. No quest data is read here: texts left empty and marks
 * such as ticks, locks and dots get their content when the popup refreshes. The popup's own Build
 * makes only the frame; BuildTabsAndTrack and RefreshQuests pass the other three Builds to
 * Instantiate.
 */
#include "core/assets/ItemSpineContainer.h"
#include "core/rewards/RewardItem.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/events/seven_days/SevenDaysQuestPopupUIController.h"
#include "ui/events/seven_days/SevenDaysViews.h"
#include "ui/gacha/bubble/BubbleAnimationController.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

using namespace kit;

constexpr float kRewardSize = 112;
/// Beside a text, for the red dot on its box's top right corner.
constexpr float kDotRoom = 30;

// Fixes the size, so that the function takes a parent alone. The quest rows and the core rewards
// both hand it to their pools as the builder of new items.
RewardItem& SmallReward(Node& parent) { return RewardItem::BuildSized(parent, kRewardSize); }

}  // namespace

SevenDaysQuestPopupUIController& SevenDaysQuestPopupUIController::Build(Node& parent) {
    auto& self = Panel<SevenDaysQuestPopupUIController>(parent);
    auto popup = Popup(self, "7days_quest_title", {1010, 1540}, Hue::Orange);
    popup.Pad({36, 104, 36, 52});

    auto track = popup.Group().Height(330).OnCard();
    // As wide as `maxX`, the width that RefreshCoreBar gives a full fill. The chests are children
    // of the whole gauge and not of the fill, so their places stay put while the fill's width
    // changes.
    auto gauge = track.Gauge(Hue::Yellow, maxX, 46).At(kBottomLeft, {180, 84});
    self.gaugeRect = gauge.fill;
    self.chestParent = gauge;
    track.Icon("items/medal", 130).At(kBottomLeft, {30, 110});
    self.coreProgressText = track.Pill().Size(140, 64).At(kBottomLeft, {26, 60}).value;

    self.tabParent = popup.TabBar();
    self.scrollRect = popup.List(14).OnInset();
    self.closeButton = popup.CloseButton();

    auto developer = popup.Row(8).Name("developer");
    self.cheatObject = developer;
    self.dayPlusButton = developer.IconButton("day", "kit/clock", Hue::Red);
    self.skillPlusButton = developer.IconButton("skill", "skills/meteor", Hue::Red);
    self.dungeonPlusButton = developer.IconButton("dungeon", "contents/dungeon", Hue::Red);
    self.adsPlusButton = developer.IconButton("ads", "kit/ad", Hue::Red);
    self.saveButton = developer.IconButton("save", "kit/check", Hue::Red);
    return self;
}

SevenDays_DayTabUI& SevenDays_DayTabUI::Build(Node& parent) {
    auto tab = Box(parent).Tab("day", {});
    auto& self = tab.Add<SevenDays_DayTabUI>();
    self.tabButton = tab;
    self.dayText = tab.label.FontSize(33).Fill({6, 8, 6, 18});
    self.selectedObject = tab.on;
    self.completeObject = tab.Icon("kit/check", 72).Over(kCenter, {0, 4});
    // The padlock: RefreshUI shows it while the day is still locked and hides it once the day has
    // come.
    self.unlockObject = tab.Icon("kit/lock", 52).Over(kTop, {0, -4});
    // Out on the corner, clear of the day's name, which fills the tab.
    self.notiObject = tab.RedDot().Over(kTopRight, {-2, 2});
    return self;
}

SevenDays_QuestUI& SevenDays_QuestUI::Build(Node& parent) {
    constexpr Vec2 kButton{214, 100};
    auto row = Box(parent).Row(14).Name("quest").OnCard();
    auto& self = row.Add<SevenDays_QuestUI>();

    auto task = row.Column(10).Grow().Across(Align::Start);
    self.questTitleText = task.Text({}, {.size = 38, .wrap = true}).Name("title").Left();
    self.gaugeRect = task.Gauge(Hue::Green, kFullGauge, 29).fill;
    auto prizes = task.Row(10).Justify(Align::Start);
    self.progressRewardText = prizes.Cell(Hue::Yellow, "items/medal", kRewardSize).value;
    self.rewardItemPool = {SmallReward, prizes};

    // Claim and status buttons share this one box at equal size. SetButton shows exactly one of
    // them, so the row keeps its layout when a quest becomes claimable.
    auto action = row.Group().Size(kButton);
    auto receive = action.Button("claim", "text_claim", Hue::Green).Size(kButton);
    receive.label.Fill({16, 8, kDotRoom, 22});
    // Can stay on for good, since the button around it is itself shown only while there is
    // something to claim.
    receive.RedDot()->SetActive(true);
    self.receiveButton = receive;
    auto status = action.Button("status", {}, Hue::Grey).Size(kButton);
    // Looks like a button but only reports the state, so it must not take taps.
    status.As<Button>().interactable = false;
    self.progressButtonObject = status;
    self.progressButtonText = status.label;
    self.completeObject = row.Cover("kit/check");
    return self;
}

SevenDays_CoreRewardUI& SevenDays_CoreRewardUI::Build(Node& parent, Enums::AttendantQuestCoreRewardType type, float x) {
    const bool isHero = type == Enums::AttendantQuestCoreRewardType::Hero;
    auto view = Box(parent).Group().Size(isHero ? Vec2{200, 200} : Vec2{112, 112}).Tappable(isHero ? "hero" : "chest");
    // The pivot puts the middle of the view's lower edge at `x`, where the fill ends once the
    // reward is reached. The wider hero is moved 40 further right.
    view.At(kTopLeft, {x + (isHero ? 40 : 0), 6}).Pivot(kBottom);
    auto& self = view.Add<SevenDays_CoreRewardUI>();
    self.button = view;

    if (isHero) view.Glow(300, kGold);
    auto picture = isHero ? view.Group() : view.Icon("items/gold_chest", 112);
    if (isHero) {
        auto& figure = picture.Add<SkeletonGraphic>();
        figure.fitToRect = figure.flipX = true;
        // The same hero is named by `kGrandPrize` in SevenDaysViews.cpp, which the preview and the
        // unlocking screen use. Change both together, or the track shows one hero and those
        // screens another.
        figure.SetData(ItemSpineContainer::Instance()->GetHeroSpine(Enums::HeroType::Hero_Kreek));
        figure.Play("idle", true);
    }
    self.picture = picture;
    self.attentionAnimation = picture.Add<Pulse>(1.12f, 0.8f);
    self.receivedCheckObject = view.Icon("kit/check", 76).Over(kCenter);
    self.notiObject = view.RedDot();
    // For the hero, -40 takes back the shift of the view. At x = 595 the hero stands at 635 and
    // its number at 595, in line with the end of the bar.
    self.progressText = view.Value({}, kSmall).Over(kBottom, {isHero ? -40.f : 0, -78});

    auto bubble = view.Row(8).Over(kTop, {0, 4}).Pivot(kBottom).On("kit/bubble", 18);
    self.rewardBubbleController = bubble.Add<BubbleAnimationController>(0.2f);
    self.rewardItemPool = {SmallReward, bubble};
    return self;
}

}  // namespace bf
