/*
 * Builds the node trees of the season pass screen, its lines, its track heads, the lobby icon and
 * three popups, and hands each controller the references it works with. Texts that depend on data
 * are left empty and parts that depend on state start hidden; the controllers fill and show them
 * later. The screen, its lines and its heads share the width constants and LeftOf, so that the
 * columns meet from top to bottom.
 */
#include "ui/events/passes/PassKit.h"
#include "ui/events/season_pass/SeasonPassIcon.h"
#include "ui/events/season_pass/SeasonPassLine.h"
#include "ui/events/season_pass/SeasonPassPopups.h"
#include "ui/events/season_pass/SeasonPassUIController.h"
#include "ui/lobby/widgets/TouchBlockUIController.h"
#include "ui/shop/purchase/RewardRow.h"

namespace bf {

namespace {

using namespace kit;
using Track = Enums::SeasonPassRewardType;

/// The ladder on the left, and beside it three tracks of equal width.
constexpr float kLadderWidth = 156;
// The ladder and three tracks fill the page: 156 + 3 * 308 = 1080, the width of the cut line too.
// Change one and the others must follow.
constexpr float kTrackWidth = 308;
// Used twice, as the height of the head and as the gap left above the list, so the first line
// starts right below the head.
constexpr float kHeadHeight = 700;
constexpr float kTrackHeadHeight = 200;

// What tells one track from another on screen. The name also goes into node names, such as
// "buy_epic".
struct TrackLook {
    const char* name;
    const char* titleKey;
    const char* ticket;
    Hue hue;
};

// Indexed by the track's number, so the rows must keep the order of the enum.
constexpr TrackLook kTrackLooks[] = {
    {"normal", "text_free", "passes/ticket_blue", Hue::Blue},
    {"epic", "pass_track_epic", "passes/ticket_purple", Hue::Purple},
    {"legendary", "pass_track_legendary", "passes/ticket_gold", Hue::Orange},
};

const TrackLook& LookOf(Track track) { return kTrackLooks[static_cast<int>(track)]; }
// The track numbered 1 starts at 156 + 308 = 464.
float LeftOf(Track track) { return kLadderWidth + kTrackWidth * static_cast<float>(track); }

/// The plate above a track, with its name; what it says about the price goes into the result.
Box TrackHead(Box parent, Track track) {
    const TrackLook& look = LookOf(track);
    auto head = parent.Group(look.name)
                    .Size(kTrackWidth - 10, kTrackHeadHeight)
                    .At(kBottomLeft, {LeftOf(track) + 2, 0})
                    .OnCard(look.hue);
    auto title = head.Row(6).Dock(kTop, 76, {18, 10, 18, 0});
    title.Icon(look.ticket, 70);
    title.Text(look.titleKey).FontSize(38);
    // The lower part is returned empty: the free track gets the active mark there, a bought one
    // its offer.
    return head.Group().Dock(kBottom, 92, {20, 0, 20, 24});
}

Box ActiveMark(Box parent) {
    auto mark = parent.Row(8);
    mark.Icon("kit/check", 52);
    mark.Text("pass_active").FontSize(38);
    return mark;
}

// The number is left blank for the caller to fill, and its size follows the badge: 92 gives a font
// of 41.4.
Box StepNumber(Box parent, float size) {
    return parent.Icon("passes/step_reached", size).Value({}, kLabel).FontSize(size * 0.45f).Fill({12, 6, 12, 10});
}

}  // namespace

SeasonPassLine& SeasonPassLine::Build(Node& parent) {
    auto line = Box(parent).Group("step").Height(kHeight);
    auto& self = line.Add<SeasonPassLine>();
    // The strip is 24 wide and starts at 78 - 12 = 66, so its middle is the ladder's middle, 78,
    // where the badge is put too. It runs the full height of the line, and as lines follow without
    // a gap the strips join into one ladder.
    line.Image().Tint(kInk).Dock(kLeft, 24, {kLadderWidth / 2 - 12, 0, 0, 0});
    self.stepBadge = PassStepBadge::Build(line);
    Box(self.stepBadge).Over(kLeft, {kLadderWidth / 2, 0});
    for (const Track track : kSeasonPassTracks) {
        auto& cell = PassRewardCell::Build(line, LookOf(track).name, LookOf(track).hue, {240, 196});
        // A lane is 6 narrower than its track, so its middle lies 308 / 2 - 3 = 151 from the
        // track's left edge.
        Box(cell).Over(kLeft, {LeftOf(track) + kTrackWidth / 2 - 3, 0});
        // Stored under the track's number, which is how the line looks its cells up when it hooks
        // taps, refreshes and claims.
        self.rewards[static_cast<size_t>(track)] = cell;
    }
    return self;
}

SeasonPassTrackOffer& SeasonPassTrackOffer::Build(Node& parent, Track track) {
    auto price = TrackHead(parent, track);
    auto& self = price.Add<SeasonPassTrackOffer>();
    // The offer keeps its track for good, while the pass it sells is set anew by each Show.
    self.track = track;
    auto buy = price.Button(fmt::format("buy_{}", LookOf(track).name), "", Hue::Green).Size(250, 92);
    // A price's currency over its amount, of up to thirteen letters ("COP 40.000.000,00"), at the least text size.
    buy.label.Fill({16, 2, 16, 20});
    self.buyButton = buy;
    self.buyButtonText = buy.label;
    // Lies in the same place as the buy button; RefreshUI shows one of the two.
    self.ownedObject = ActiveMark(price).Hidden();
    return self;
}

SeasonPassUIController& SeasonPassUIController::Build(Node& parent) {
    auto& self = Panel<SeasonPassUIController>(parent);
    auto page = Page(self);
    for (const Track track : kSeasonPassTracks)
        TrackLane(page.backdrop, LookOf(track).hue, LeftOf(track), kTrackWidth - 6);

    // Room is left for the head above and the foot below, using the same heights that those bars
    // are built with.
    auto list = page.backdrop.List(0).Fill({0, kHeadHeight, 0, kPassFootHeight});
    self.scrollRect = list;
    self.contentRect = list.content;
    // Lines are made on demand inside the list's content, since passes may differ in their number
    // of steps.
    self.linePool = {SeasonPassLine::Build, list.content};
    // Marks the border between reached steps and the rest. RefreshCutLine moves it down by whole
    // line heights, which is why it hangs from the top.
    auto cutLine = list.Image().Name("cutLine").Tint(kGold).Size(1080, 8).Over(kTop);
    self.cutLine = cutLine;
    auto unlock = cutLine.PriceButton("unlock", "items/diamond", {}, Hue::Yellow)
                      .Size(290, 92)
                      .Over(kCenter, {kLadderWidth / 2, 0});
    unlock.Icon("kit/lock", 76).Over(kLeft, {4, 4});
    self.unlockButton = unlock;
    self.unlockIcon = unlock.icon;
    self.unlockText = unlock.value;
    self.touchBlock = TouchBlock(page.backdrop);

    auto head = PassBar(page.backdrop, kTop, kHeadHeight);
    auto banner = head.Group("banner").Fill({0, 0, 0, kTrackHeadHeight + 36}).Clip();
    auto tracks = head.Group().Dock(kBottom, kTrackHeadHeight, {0, 0, 0, 22});
    // The free track needs no purchase, so its head carries the active mark from the start and has
    // no offer behind it.
    ActiveMark(TrackHead(tracks, Track::Normal));
    tracks.Icon("items/daily_challenge_point", 120).Over(kLeft, {kLadderWidth / 2, 0});
    auto tabs = PassBar(page.backdrop, kBottom, kPassFootHeight).TabBar().Dock(kBottom, 124, {230, 0, kMargin, 38});

    // Each slot gets its own scenery, offers and tab. Scenery and offers start hidden, and SetTab
    // shows those of the chosen slot, so switching tabs builds nothing.
    for (Slot& slot : self.slots) {
        const bool isGold = slot.tab == TabState::GoldPass;
        auto scenery = banner.Image().Hidden();
        scenery.As<Image>().gradient =
            PaintGradient{.from = Lerp(kNight, ColorOf(isGold ? Hue::Orange : Hue::Blue), 0.45f),
                          .to = ColorOf(isGold ? Hue::Orange : Hue::Blue)};
        auto prize = scenery.Group().Size(330, 300).At(kBottomRight, {-10, 0});
        prize.Rays(700, kWhite.WithAlpha(0.6f));
        prize.Icon(isGold ? "shop/gold_4" : "shop/diamonds_6", 300);
        slot.background = scenery;

        auto offers = tracks.Group().Hidden();
        slot.offers = offers;
        slot.epicOffer = SeasonPassTrackOffer::Build(offers, Track::Epic);
        slot.legendaryOffer = SeasonPassTrackOffer::Build(offers, Track::Legendary);

        auto tab = tabs.Tab(isGold ? "goldTab" : "seasonTab", slot.titleKey);
        slot.button = tab;
        slot.activeObject = tab.on;
        slot.redDot = tab.RedDot();
    }

    auto summary = banner.Column(10).Width(700).Across(Align::Start).At(kBottomLeft, {kMargin, 20});
    auto title = summary.Row(14).Justify(Align::Start);
    self.titleText = title.Text({}, kHuge).FontSize(84).MaxWidth(600);
    self.infoButton = title.InfoButton();
    auto countdown = summary.Countdown().Width(400);
    // The whole countdown and its label are kept apart: the first is hidden for a pass without a
    // time limit, the second takes the time.
    self.remainTimeObject = countdown;
    self.remainTimeText = countdown.label;
    auto progress = summary.Row(8).Justify(Align::Start);
    progress.Icon("items/daily_challenge_point", 80);
    // The gauge is built at the full length that RefreshProgress scales its fill against, so both
    // must use the same constant.
    auto gauge = progress.Gauge(Hue::Green, kGaugeLength, 56);
    self.progressGauge = gauge.fill;
    self.pointText = gauge.value.Add<LocalizedTMP>("");
    self.nextStepText = StepNumber(progress, 92);

    // Stays hidden until ShowInfo lets it pop up.
    auto info = head.Column().On("kit/bubble", {40, 28}).Width(820).At(kTop, {-60, -370}).Hidden();
    self.infoBubble = info;
    self.infoText = info.Text({}, kPrint);
    self.closeButton = page.BackButton();
    return self;
}

SeasonPassIcon& SeasonPassIcon::Build(Node& parent) {
    auto plate = Box(parent).Group().Size(560, 130).OnCard(Hue::Blue).Tappable("seasonPass");
    auto& self = plate.Add<SeasonPassIcon>();
    self.button = plate;
    plate.Icon("passes/ticket_gold", 150).Over(kLeft, {62, 6});
    auto lines = plate.Group().Fill({134, 8, 18, 22});
    self.titleTMP = lines.Text({}, kSmall).FontSize(36).Dock(kTop, 48);
    // The three rows take the same place and all start hidden, as RefreshUI shows just one of
    // them.
    const auto look = [&](std::string name) { return lines.Row(6).Name(std::move(name)).Dock(kBottom, 52).Hidden(); };

    auto progress = look("progress");
    self.progressObject = progress;
    auto gauge = progress.Gauge(Hue::Green, kGaugeLength, 44);
    // ShowProgress sets the width of this fill, up to the kGaugeLength given here.
    self.gaugeRect = gauge.fill;
    self.gaugeText = gauge.value.Add<LocalizedTMP>("");
    self.currentStepText = StepNumber(progress, 58);

    auto claim = look("claim");
    claim.Badge("pass_claim_rewards", Hue::Green).Width(380).Add<Pulse>();
    claim.Icon("kit/red_dot", 48).Over(kTopRight, {6, 46});
    self.claimObject = claim;

    auto complete = look("complete");
    complete.Icon("kit/check", 48);
    complete.Text("pass_complete").Tint(kGood);
    self.completeObject = complete;
    return self;
}

SeasonPassEpicProductUIController& SeasonPassEpicProductUIController::Build(Node& parent) {
    auto& self = Panel<SeasonPassEpicProductUIController>(parent);
    auto popup = OfferPopup(self, "pass_epic_pu_title", "passes/ticket_purple", "pass_epic_pu_body", Hue::Purple);
    // The row is empty until RefreshUI gives it the merged rewards of the epic track.
    self.rewards = RewardRow::Build(popup.Column().OnInset(), 180);
    auto buy = popup.Button("buy", "", Hue::Green).Size(460, 140);
    self.buyButton = buy;
    self.buyButtonText = buy.label;
    self.closeButton = popup.CloseButton();
    return self;
}

SeasonPassUnclaimedRewardUIController& SeasonPassUnclaimedRewardUIController::Build(Node& parent) {
    auto& self = Panel<SeasonPassUnclaimedRewardUIController>(parent);
    auto popup = OfferPopup(self, "pass_unclaimed_pu_title", "shop/gift", "pass_unclaimed_pu_body", Hue::Yellow);
    self.rewards = RewardRow::Build(popup.Column().OnInset());
    // This popup gets no close button of its own; claiming is what closes it.
    self.claimButton = popup.Button("claim", "text_claim", Hue::Green);
    return self;
}

UnlockConfirmUIController& UnlockConfirmUIController::Build(Node& parent) {
    auto& self = Panel<UnlockConfirmUIController>(parent);
    auto popup = Popup(self, "pass_unlock_pu_title");
    auto stage = popup.Group().Height(220);
    stage.Rays(380);
    // The arrow sits on the badge as its child, to picture one step up.
    stage.Icon("passes/step_reached", 200).Icon("kit/arrow_up", 110);
    self.descriptionTMP = popup.Text({}, kBody);
    auto buy = popup.PriceButton("buy", "items/diamond");
    // Icon and amount are placeholders that SetOnUI overwrites with the real price.
    self.buyButton = buy;
    self.priceImage = buy.icon;
    self.priceText = buy.value;
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
