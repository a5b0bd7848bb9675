/*
 * Builds the node trees of the chapter pass: the ladder page with its rows and sections, the
 * popups, and the lobby icon. Each Build adds its component first and then fills the Refs that the
 * component's other methods work on. Texts left empty here are set when the component refreshes,
 * and nodes built hidden are switched on there. The sizes must agree with the scroll arithmetic in
 * ChapterPassUIController and with the gauge in ChapterPassSection.
 */
#include "core/Constants.h"
#include "core/rewards/RewardItem.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/events/chapter_pass/ChapterInfoUIController.h"
#include "ui/events/chapter_pass/ChapterPassIcon.h"
#include "ui/events/chapter_pass/ChapterPassOffers.h"
#include "ui/events/chapter_pass/ChapterPassSection.h"
#include "ui/events/chapter_pass/ChapterPassUIController.h"
#include "ui/events/passes/PassKit.h"
#include "ui/events/star_pass/AchievementUIController.h"
#include "ui/lobby/widgets/TouchBlockUIController.h"
#include "ui/shop/purchase/RewardRow.h"

namespace bf {

namespace {

using namespace kit;

// Taken from the section, so the rows built here and the distances used for gauge and scrolling
// stay the same.
constexpr float kRowHeight = ChapterPassSection::onePartGaugeHeight;
/// The chapter's picture, below its first stage.
constexpr float kHeadHeight = 720;
// Half of a 540 wide lane, which puts a reward in the middle of its half of the 1080 wide row. The
// column titles use it too, so they stand over their rewards.
constexpr float kTrackX = 270;
constexpr Vec2 kRewardSize{290, 210};

/// One look of the lobby's plate.
Box Plate(Box button, std::string name, Hue hue) {
    // The lobby's plates share one spot at the foot of the button and start hidden;
    // ChapterPassIcon::RefreshUI shows one of them.
    auto plate = button.Row(14).Name(std::move(name)).OnCard(hue).Pad({14, 0, 26, 10}).Height(128).At(kBottom).Hidden();
    plate.Icon("contents/chapterpass", 116);
    return plate;
}

}  // namespace

ChapterPassItem& ChapterPassItem::Build(Node& parent) {
    auto row = Box(parent).Group("stage").Size(1080, kRowHeight);
    auto& self = row.Add<ChapterPassItem>();
    self.reward_normal = PassRewardCell::Build(row, "free", Hue::Blue, kRewardSize);
    self.reward_premium = PassRewardCell::Build(row, "premium", Hue::Yellow, kRewardSize);
    self.stageBadge = PassStepBadge::Build(row);
    Box(self.reward_normal).Over(kCenter, {-kTrackX, 0});
    Box(self.reward_premium).Over(kCenter, {kTrackX, 0});
    return self;
}

// The height is fixed at 5900 while the rows follow StageCount. They end at 720 + 250 *
// StageCount, so at most 20 stages fit (5720) before the top row runs into the next chapter's
// section.
ChapterPassSection& ChapterPassSection::Build(Node& parent) {
    constexpr int kStages = BFR::Constants::StageCount;
    auto section = Box(parent).Group("section").Size(1080, kHeight).At(kBottom);
    auto& self = section.Add<ChapterPassSection>();

    // Starts at 845, the middle of the first row, and spans one gap fewer than there are rows, so
    // it reaches from the middle of the first row to the middle of the last.
    auto ladder = Ladder(section, kBottom, kRowHeight * (kStages - 1)).At(kBottom, {0, kHeadHeight + kRowHeight / 2});
    self.gaugeRect = ladder.fill;
    // Rows are stacked upward from the picture, and stage 1 must be pushed first: RefreshUI and
    // GetRewardRectTransform find a stage at its number minus one.
    for (int row = 0; row < kStages; ++row) {
        auto& item = ChapterPassItem::Build(section);
        Box(item)
            .Name(fmt::format("stage_{}", row + 1))
            .At(kBottom, {0, kHeadHeight + kRowHeight * static_cast<float>(row)});
        self.chapterPassItemList.push_back(item);
    }

    auto head = section.Group("chapter").Size(1000, 620).At(kBottom, {0, 20}).OnCard(Hue::Violet);
    // The picture is 597 high and starts 24 below the edge, so the clip cuts it to the 430 high
    // window. The frame is added afterwards and covers the cut edges.
    auto view = head.Image().Dock(kTop, 430, {22, 22, 22, 0}).Clip();
    view.As<Image>().gradient = PaintGradient{.from = ColorOf(Hue::Blue), .to = kSky};
    self.chapterArtworkImage = view.Image().Size(960, 597).At(kBottom, {0, -24});
    head.Image("progression/picture_frame").Dock(kTop, 446, {14, 14, 14, 0});
    auto ribbon = head.Ribbon("").Width(560).Over(kTop, {0, -6});
    self.titleText = ribbon.label;
    self.infoButton = ribbon.InfoButton("chapterInfo").Over(kRight, {-10, 0});

    auto offer = head.Row().Dock(kBottom, 130, {40, 0, 36, 26});
    auto tag = offer.Group().Grow().Row(12).Justify(Align::Start);
    tag.Icon("passes/ticket_gold", 120);
    tag.Text("pass_track_premium", kHeading).Tint(kGold);
    self.premiumTagObject = tag;
    auto buy = offer.Button("buy", "", Hue::Green).Size(340, 112);
    self.buyButton = buy;
    self.buyButtonText = buy.label;
    // Takes the buy button's place once the premium track is owned, hence the same width of 340.
    auto active = offer.Row(10).OnInset().Size(340, 100).Hidden();
    active.Icon("kit/check", 60);
    active.Text("pass_active").Tint(kGood);
    self.activeButton = active;
    return self;
}

ChapterPassUIController& ChapterPassUIController::Build(Node& parent) {
    constexpr float kHeadBar = 280;
    auto& self = Panel<ChapterPassUIController>(parent);
    auto page = Page(self);
    TrackLane(page.backdrop, Hue::Blue, 0, 540);
    TrackLane(page.backdrop, Hue::Orange, 540, 540);

    auto list = page.backdrop.List().Fill();
    self.scrollRect = list;
    // The content is as tall as all chapters together, although only three sections exist; they
    // are moved to wherever the player scrolls. It hangs from the bottom, since chapter 1 is the
    // lowest.
    self.contentRect = list.content.Dock(kBottom, kChapters * ChapterPassSection::kHeight + bottomSpacing);
    // The inset at the bottom keeps the first chapter's picture clear of the foot bar.
    auto sections = list.Group().Fill({0, 0, 0, kPassFootHeight});
    // One view for the chapter in the centre and one for each neighbour. BindSections decides
    // which chapter each of them shows.
    for (int view = 0; view < 3; ++view) self.chapterPassSectionList.push_back(ChapterPassSection::Build(sections));
    self.touchBlock = TouchBlock(page.backdrop);

    auto head = PassBar(page.backdrop, kTop, kHeadBar);
    head.Ribbon("chapter_pass_title").Width(760).At(kTop, {0, -28});
    TrackTitle(head, "text_free", {}, Hue::Blue).Width(400).At(kBottom, {-kTrackX, 28});
    TrackTitle(head, "pass_track_premium", "passes/ticket_gold", Hue::Orange).Width(400).At(kBottom, {kTrackX, 28});

    auto foot = PassBar(page.backdrop, kBottom, kPassFootHeight);
    auto bundle = foot.PriceButton("bundle", "passes/ticket_gold", "chapter_pass_all_title", Hue::Yellow);
    self.chapterPassBundleOfferButton = bundle.Size(520, 144).At(kBottomRight, {-kMargin, 24});
    self.chapterPassBundleOfferButtonText = bundle.value;
    self.closeButton = page.BackButton();
    return self;
}

ChapterPassOfferUIController& ChapterPassOfferUIController::Build(Node& parent) {
    auto& self = Panel<ChapterPassOfferUIController>(parent);
    auto popup = OfferPopup(self, "chapter_pass_all_title", "passes/tickets", "chapter_pass_all_body", Hue::Orange);
    // The height is fixed and the rewards scroll inside it, as the list for all chapters can be
    // long. The popup for a single chapter puts its rewards in a plain column instead.
    auto list = popup.List().OnInset().Height(520);
    self.scrollRect = list;
    self.rewards = RewardRow::Build(list);
    auto buy = popup.Button("buy", "", Hue::Green).Size(460, 140);
    self.buyButton = buy;
    self.buyButtonText = buy.label;
    self.closeButton = popup.CloseButton();
    return self;
}

ChapterPassUnlockUIController& ChapterPassUnlockUIController::Build(Node& parent) {
    auto& self = Panel<ChapterPassUnlockUIController>(parent);
    auto popup = OfferPopup(self, "chapter_pass_title", "passes/ticket_gold", "chapter_pass_unlock_body", Hue::Orange);
    // The title given above is only a placeholder: RefreshUI replaces it with the chapter's own.
    self.titleText = popup.title;
    self.rewards = RewardRow::Build(popup.Column().OnInset(), 122, 10);
    auto buy = popup.Button("buy", "", Hue::Green).Size(460, 140);
    self.buyButton = buy;
    self.buyButtonText = buy.label;
    self.closeButton = popup.CloseButton();
    return self;
}

// The plates stand on the button's lower edge, so that edge is theirs as well, whichever plate is
// shown.
float ChapterPassIcon::Bottom() const { return chapterPassButton->GetNode().WorldRect().min.y; }

ChapterPassIcon& ChapterPassIcon::Build(Node& parent) {
    constexpr float kPlateBelowGround = 216;
    auto widget = Box(parent).Group("ChapterPassIcon");
    auto& self = widget.Add<ChapterPassIcon>();

    // The button's foot lies 216 below the parent's centre, and the artwork's origin 216 above
    // that foot. The two cancel out, so the landmark stands on the centre while the plate hangs
    // below it.
    auto button =
        widget.Group().Size(520, 640).At(kCenter, {0, -kPlateBelowGround}).Pivot(kBottom).Tappable("chapterPass");
    self.chapterPassButton = button;
    self.chapterPassButton->pressScale = 0.98f;
    self.currentChapterImage = button.Group("artwork").Over(kBottom, {0, kPlateBelowGround}).Add<SkeletonGraphic>();
    self.currentChapterImage->SetData("chapter_artwork");

    auto progress = Plate(button, "progress", Hue::Violet);
    self.chapterPassObject = progress;
    auto lines = progress.Column(0);
    lines.Text("chapter_pass_title", kSmall);
    // Has the same length that ShowProgress scales the fill by, so a full share fills the gauge
    // exactly.
    auto gauge = lines.Gauge(Hue::Green, kGaugeLength, 44);
    self.chapterPassProgress = gauge.fill;
    self.chapterPassProgressTMP = gauge.value.Add<LocalizedTMP>("");
    self.nextRewardItem = RewardItem::BuildSized(progress, 100);

    auto receivable = Plate(button, "receivable", Hue::Green);
    receivable.Text("pass_claim_rewards", kHeading).MaxWidth(420);
    // Stays on for good, because it is only seen together with its plate.
    receivable.RedDot()->SetActive(true);
    receivable.Add<Pulse>();
    self.receivableRewardObject = receivable;

    auto complete = Plate(button, "complete", Hue::Violet);
    complete.Text("pass_complete", kHeading).MaxWidth(380);
    complete.Icon("kit/check", 70);
    self.completeObject = complete;

    self.achievementUI =
        AchievementUI::Build(widget.Group().Over(kCenter, {-430, -140}), Enums::StageDifficulty::Normal);
    self.achievementHardUI =
        AchievementUI::Build(widget.Group().Over(kCenter, {430, -140}), Enums::StageDifficulty::Hard);
    return self;
}

ChapterInfoUIController& ChapterInfoUIController::Build(Node& parent) {
    auto& self = Panel<ChapterInfoUIController>(parent);
    auto popup = Popup(self, "chapter_pass_title", {kPopupWidth, 0}, Hue::Red);
    self.chapterText = popup.title;
    // Both lines look alike and start without text; SetOnUI writes the percentages into them.
    const auto line = [&](Sprite icon) {
        auto row = popup.Row().OnInset();
        row.Icon(icon, 110);
        return row.Text().Left().Grow();
    };
    self.atkText = line("traits/all_unit_atk_up");
    self.hpText = line("traits/all_unit_hp_up");
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
