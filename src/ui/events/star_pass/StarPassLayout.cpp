/*
 * Builds the node trees of the star pass: the list and its rows, the screen, the lobby button and
 * the sales popup. Each Build function adds its component, stores references to the parts that the
 * component later changes, and returns it. The screen's Build also makes the list and the popup,
 * so one call per difficulty yields a complete pass. Hard differs in colours, titles and the
 * contents of the popup.
 */
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/events/passes/PassKit.h"
#include "ui/events/star_pass/AchievementScrollViewController.h"
#include "ui/events/star_pass/AchievementUIController.h"
#include "ui/events/star_pass/PremiumPackageUiController.h"
#include "ui/lobby/icons/LobbyIcon.h"
#include "ui/shop/purchase/RewardRow.h"

namespace bf {

namespace {

using namespace kit;
using Enums::StageDifficulty;

constexpr float kHeadBar = 280;
// Half of a 540-wide lane. From the middle of a 1080-wide row, the two tracks are centred at 540 -
// 270 = 270 and 540 + 270 = 810, the middles of the lanes starting at 0 and 540.
constexpr float kTrackX = 270;
constexpr Vec2 kRewardSize{290, 210};

// Heading and row share a column of their own, so that hiding the column removes both.
RewardRow& RewardShelf(Box popup, const std::string& titleKey) {
    auto shelf = popup.Column(14).OnInset();
    shelf.Text(titleKey).Tint(kGold);
    return RewardRow::Build(shelf);
}

}  // namespace

AchievementItem& AchievementItem::Build(Node& parent) {
    auto row = Box(parent).Group("row").Size(1080, kHeight).At(kTop);
    auto& self = row.Add<AchievementItem>();
    self.reward_normal = PassRewardCell::Build(row, "free", Hue::Blue, kRewardSize);
    self.reward_premium = PassRewardCell::Build(row, "premium", Hue::Yellow, kRewardSize);
    Box(self.reward_normal).Over(kCenter, {-kTrackX, -14});
    Box(self.reward_premium).Over(kCenter, {kTrackX, -14});
    // The icon starts without a sprite, because the difficulty that decides it is not known here;
    // it arrives with Initialized.
    auto star = row.Icon({}, 160).Over(kCenter, {0, -10});
    self.star_obj = star;
    self.star_text = star.Value().Fill({36, 22, 36, 8});
    return self;
}

AchievementScrollViewController& AchievementScrollViewController::Build(Node& parent) {
    // Leaves the top 280 free for the head bar, which the screen builds with the same constant.
    auto list = Box(parent).List().Fill({0, kHeadBar, 0, 0});
    auto& self = list.Add<AchievementScrollViewController>();
    self.scrollRect = list;
    self.contentRect = list.content.Dock(kTop, AchievementItem::kHeight);
    // The ladder takes the row height as its step, so its marks stay level with the rows only
    // while both use kHeight.
    auto ladder = Ladder(list, kTop, AchievementItem::kHeight).At(kTop);
    self.emptyGauge = ladder;
    self.fillGauge = ladder.fill;
    return self;
}

AchievementUIController& AchievementUIController::Build(Node& parent, StageDifficulty difficulty) {
    const Hue hue = difficulty == StageDifficulty::Hard ? Hue::Red : Hue::Violet;
    auto& self = Panel<AchievementUIController>(parent);
    // Of() finds screens by this value, so it must be set before anyone looks this one up.
    self.Difficulty = difficulty;
    auto page = Page(self, {.hue = hue});
    TrackLane(page.backdrop, Hue::Blue, 0, 540);
    TrackLane(page.backdrop, Hue::Orange, 540, 540);
    self.achievementScrollViewController = AchievementScrollViewController::Build(page.backdrop);

    auto head = PassBar(page.backdrop, kTop, kHeadBar);
    head.Ribbon(AchievementUIController::TitleKeyOf(difficulty)).Width(760).At(kTop, {0, -28});
    // The track titles are shifted by the same 270 as the reward cells, which keeps each title
    // above its own column.
    TrackTitle(head, "text_free", {}, Hue::Blue).Width(400).At(kBottom, {-kTrackX, 28});
    auto premium =
        TrackTitle(head, "pass_track_premium", "passes/ticket_gold", Hue::Orange).Width(400).At(kBottom, {kTrackX, 28});
    self.premiumLockIcon = premium.Icon("kit/lock", 52);

    auto foot = PassBar(page.backdrop, kBottom, kPassFootHeight);
    auto buy =
        foot.Button("buy", "passes/ticket_gold", "pass_unlock_premium").Size(620, 132).At(kBottomRight, {-kMargin, 30});
    // One node under two references: the first receives the tap, the second lets RefreshUI hide it
    // once the track is owned.
    self.buyButton = buy;
    self.premiumBanner = buy;
    self.closeButton = page.BackButton();

    // The popup hangs on the screen's parent, not on its page, and gets the same difficulty, so
    // both refer to the same product.
    self.currentPremiumPackageUI = PremiumPackageUiController::Build(parent, difficulty);
    return self;
}

AchievementUI& AchievementUI::Build(Node& parent, StageDifficulty difficulty) {
    const bool isHard = difficulty == StageDifficulty::Hard;
    auto icon = LobbyIcon(parent, isHard ? "starPassHard" : "starPass", AchievementUIController::StarOf(difficulty),
                          "star_pass_title");
    // The component sits on the icon's own node, so when RefreshAchievement switches itself off,
    // the entire icon disappears.
    auto& self = icon.Add<AchievementUI>();
    self.difficulty = difficulty;
    self.achieveButton = icon;
    return self;
}

PremiumPackageUiController& PremiumPackageUiController::Build(Node& parent, StageDifficulty difficulty) {
    const bool isHard = difficulty == StageDifficulty::Hard;
    auto& self = Panel<PremiumPackageUiController>(parent);
    // OnCreate derives the product from this, so it has to be set before that runs.
    self.Difficulty = difficulty;
    auto popup = OfferPopup(self, AchievementUIController::TitleKeyOf(difficulty),
                            isHard ? Sprite{} : Sprite{"passes/star_chest"}, "star_pass_premium_body",
                            isHard ? Hue::Red : Hue::Orange);
    self.totalPremiumRewards = RewardShelf(popup, "star_pass_all_rewards");
    // Either the showcase or the instant rewards are built, never both. The reference left empty
    // is what the controller checks before it uses that part.
    if (isHard) {
        self.skeleton = Box(popup.body->Find("showcase")).Group("figure").Fill(6).Add<SkeletonGraphic>();
        self.skeleton->fitToRect = true;
    } else {
        self.receivablePremiumRewards = RewardShelf(popup, "star_pass_instant_rewards");
    }
    self.buyButton = popup.Button("buy", "text_buy", Hue::Green).Size(460, 140);
    auto close = popup.CloseButton();
    self.closeButton = close;
    // Needed on every difficulty: each opening fades the close button through this group without
    // checking for it.
    self.closeButtonCanvasGroup = close.Add<CanvasGroup>();
    return self;
}

}  // namespace bf
