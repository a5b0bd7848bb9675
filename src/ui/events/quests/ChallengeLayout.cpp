/*
 * Lays out the quests window, its four tabs and the rows, boxes and day cards inside them. The
 * window's Build creates the tab views, and each tab's OnAttach then lays out its own content. The
 * Build methods mostly create nodes and store references to them in the component's fields;
 * progress, rewards and states are filled in later by the Initialize and refresh methods. Several
 * lists made here are read by position elsewhere, so the order in which their elements are added
 * matters.
 */
#include "config/quests/ChallengeDailyWeeklyRewardConfig.h"
#include "core/rewards/RewardItem.h"
#include "core/widgets/NotiObject.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/quests/AttendanceChallengeDataArchive.h"
#include "ui/events/quests/AchievementChallengeTab.h"
#include "ui/events/quests/AttendanceChallengeTab.h"
#include "ui/events/quests/ChallengeItem.h"
#include "ui/events/quests/ChallengeUIController.h"
#include "ui/events/quests/QuestBoardTab.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

using namespace kit;

constexpr Vec2 kRowButton{210, 100};
constexpr float kBoxSize = 112;

/// "Resets in" and a clock.
Box ResetCountdown(Box column, const std::string& key) {
    // Only the clock's label is returned, since the caller has to update the time but not the
    // caption.
    auto line = column.Row();
    line.Text(key, kSmall).Tint(kMuted);
    return line.Countdown().Width(460).label;
}

}  // namespace

ChallengeUIController& ChallengeUIController::Build(Node& parent) {
    auto& self = Panel<ChallengeUIController>(parent);
    auto popup = Popup(self, "challenge_title", {1010, 1540});
    popup.window.At(kCenter, {0, -40});
    popup.Pad({36, 104, 36, 52});
    auto views = popup.Group().Grow();
    auto bar = popup.TabBar();

    // Makes a tab's button and view together. For "login" the text key is "challenge_tab_login"
    // and the view's node is "loginView". The views all fill the same group and start hidden;
    // SetTab later shows the selected one.
    auto addTab = [&](const std::string& name, auto addView) -> TabParts {
        auto tab = bar.Tab(name, "challenge_tab_" + name);
        ChallengeTab& view = addView(views.Column().Name(name + "View").Fill().Hidden());
        view.notiObject = NotiObject::Build(tab);
        return {tab, tab.on, view};
    };
    // Must follow the order of the Tab enum, because the controller uses its values as indexes
    // here. The braces also run the calls from first to last, so the buttons are created in that
    // order. Each lambda returns `auto&`, as a plain `auto` would return a copy of the view.
    self.tabs = {
        addTab(
            "login", [](Box view) -> auto& { return view.Add<AttendanceChallengeTab>(); }),
        addTab(
            "daily", [](Box view) -> auto& { return view.Add<DailyChallengeTab>(); }),
        addTab(
            "weekly", [](Box view) -> auto& { return view.Add<WeeklyChallengeTab>(); }),
        addTab(
            "achievement", [](Box view) -> auto& { return view.Add<AchievementChallengeTab>(); }),
    };
    self.closeButton = popup.CloseButton();
    return self;
}

ChallengeItem& ChallengeItem::Build(Node& parent) {
    auto row = Box(parent).Row().Name("quest").OnCard();
    auto& self = row.Add<ChallengeItem>();
    // One sprite per state, in the order None, Reward, Clear; the claimable row is the blue one.
    self.cardSpriteCont = row.Sprites({CardSprite(Hue::Violet), CardSprite(Hue::Blue), CardSprite(Hue::Violet)});
    self.rewardItem = RewardItem::BuildSized(row, 132);

    auto middle = row.Column(8).Grow().Across(Align::Start);
    self.titleText = middle.Text({}, {.size = 38, .wrap = true}).Name("title").Left();
    // Built with the same kFullGauge that ShowState scales the fill to, so a finished quest fills
    // the gauge exactly.
    auto gauge = middle.Gauge(Hue::Green, kFullGauge, 46);
    self.gaugeRect = gauge.fill;
    self.progressText = gauge.value.Name("progress").Add<LocalizedTMP>("");

    // Both buttons have the size of the group they share. ShowState shows at most one: go while in
    // progress, claim when claimable, none once claimed.
    auto action = row.Group().Size(kRowButton);
    self.goButton = action.Button("go", "text_go", Hue::Blue).Size(kRowButton);
    self.claimButton = action.Button("claim", "text_claim", Hue::Green).Size(kRowButton);
    // Shown only for a claimed row, when both buttons are hidden, so the check has the right side
    // to itself.
    auto cleared = row.Cover({});
    cleared.Icon("kit/check", 100).Over(kRight, {-130, 4});
    self.clearObject = cleared;
    return self;
}

// Serves the daily and the weekly board alike; `family` picks the reward table and must be set
// before this runs.
void QuestBoardTab::OnAttach() {
    Box tab(*this);
    auto board = tab.Group().Height(270).OnCard();
    auto gauge = board.Gauge(IsDaily() ? Hue::Yellow : Hue::Purple, kFullGauge, 44).At(kLeft, {136, -32});
    progressGaugeRect = gauge.fill;
    pointStateObject = ChallengePointStateObject::Build(board);

    const auto& boxes = ChallengeDailyWeeklyRewardConfig::Of(family);
    for (const auto& [number, box] : boxes) {
        // Places each box along the gauge by its share of the last box's points: with a last box
        // at 100, one that needs 20 stands a fifth of the way. The last box must therefore need
        // the most, and more than zero.
        const float along = static_cast<float>(box.need_reward_point) / boxes.back().second.need_reward_point;
        auto& item = DailyWeeklyRewardItem::Build(gauge, box.need_reward_point);
        Box(item).Over(kLeft, {kFullGauge * along, 92});
        // Added in the table's order, because Initialize later numbers the boxes by their place in
        // this list.
        rewardItemList.push_back(item);
    }

    remainTimeText = ResetCountdown(tab, "challenge_reset_in");
    list = tab.List(14).OnInset();
}

ChallengePointStateObject& ChallengePointStateObject::Build(Node& parent) {
    auto counter = Box(parent).Group("points").Size(140, 200).At(kLeft, {14, 0});
    auto& self = counter.Add<ChallengePointStateObject>();
    self.iconImage = counter.Icon({}, 132).Over(kCenter, {0, 44});
    self.pointText = counter.Pill().Size(132, 64).Over(kCenter, {0, -32}).value;
    return self;
}

DailyWeeklyRewardItem& DailyWeeklyRewardItem::Build(Node& parent, int needPoint) {
    auto box = Box(parent).Group().Size(kBoxSize, kBoxSize).Tappable("box");
    auto& self = box.Add<DailyWeeklyRewardItem>();
    box.Image("kit/capsule").Size(8, 60).Over(kBottom, {0, -28}).Tint(kInk);
    box.Value(std::to_string(needPoint), kSmall).Over(kBottom, {0, -82});
    self.rewardItem = RewardItem::BuildSized(box, kBoxSize);
    // Lets taps on the reward pass through to the box, whose own button opens it.
    Box(self.rewardItem).Add<CanvasGroup>().blocksInput = false;
    self.receivedObject = box.Cover("kit/check");
    auto ready = box.Selection();
    ready.Add<Pulse>();
    // The dot stays on for good; it shows and hides with `noti`, the selection frame around it.
    ready.RedDot()->SetActive(true);
    self.noti = ready;
    return self;
}

void AchievementChallengeTab::OnAttach() {
    Box tab(*this);
    list = tab.List(14).OnInset();
    receiveAllButton = tab.Button("claimAll", "text_claim_all", Hue::Green).Width(440).OffOn();
}

void AttendanceChallengeTab::OnAttach() {
    using Cycle = AttendanceChallengeDataArchive;
    Box tab(*this);
    tab.Text("daily_rewards_info", kBody);
    auto calendar = tab.Column().OnInset().Grow();
    auto days = calendar.Grid(3);
    // Stops before the last day, which gets the grand card below the grid. In a cycle from 1 to 7,
    // six cards fill two rows of three and the seventh stands alone. The list stays in day order.
    for (int day = Cycle::firstDay; day < Cycle::lastDay; ++day) {
        attendanceChallengeItemList.push_back(AttendanceChallengeItem::Build(days, false));
    }
    attendanceChallengeItemList.push_back(AttendanceChallengeItem::Build(calendar, true));
    timeLeftText = ResetCountdown(tab, "daily_rewards_next_in");
}

AttendanceChallengeItem& AttendanceChallengeItem::Build(Node& parent, bool isGrand) {
    const Sprite plain = CardSprite(isGrand ? Hue::Purple : Hue::Blue);
    auto card = Box(parent).Image(plain).Height(isGrand ? 340 : 320).Tappable("day");
    auto& self = card.Add<AttendanceChallengeItem>();
    self.rewardButton = card;
    // Index 0 is the day's plain frame, index 1 the yellow one.
    self.frameSpriteController = card.Sprites({plain, CardSprite(Hue::Yellow)});
    card.Glow(isGrand ? 330 : 250).Over(kCenter, {0, -16});
    self.titleText = card.Text({}, isGrand ? kHeading : kLabel).Name("title").Dock(kTop, 64, {16, 18, 16, 0});
    // The pool gets a builder and the row to build in, rather than a fixed set of rewards.
    self.rewardItemPool = {AttendanceChallengeItemReward::Build, card.Row(isGrand ? 50 : 0).Fill({10, 80, 10, 24})};
    auto claimed = card.Cover("kit/check");
    claimed.icon.Size(130, 130);
    self.receivedObject = claimed;
    self.notiObject = card.RedDot();
    return self;
}

AttendanceChallengeItemReward& AttendanceChallengeItemReward::Build(Node& parent) {
    // A tap target of its own inside the card, which is tappable as well.
    auto reward = Box(parent).Column(-6).Tappable("reward");
    auto& self = reward.Add<AttendanceChallengeItemReward>();
    self.button = reward;
    self.rewardImage = reward.Icon({}, 144);
    self.rewardAmount = reward.Value({}, kHeading);
    return self;
}

}  // namespace bf
