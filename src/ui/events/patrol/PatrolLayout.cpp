/*
 * Assembles the node trees for the patrol screen, its claim and sweep popups, and one popup that
 * offers both. Each Build keeps references to the parts that change later, such as labels, gauges
 * and buttons. Captions and sizes are settled here, while amounts, times and button states are
 * left to the controllers. No taps are wired here; the patrol controllers do that in OnCreate.
 */
#include "core/Constants.h"
#include "core/widgets/NotiObject.h"
#include "ui/events/passes/PassKit.h"
#include "ui/events/patrol/AutoSweepUIController.h"
#include "ui/events/patrol/PatrolUIController.h"
#include "ui/progression/widgets/PreviewTab.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/shop/purchase/ShopKit.h"

namespace bf {

namespace {

using namespace kit;

// Drops the part of an hour, so a span of 12 h 30 min gives 12.
int HoursOf(TimeSpan span) { return static_cast<int>(span.TotalHours()); }

}  // namespace

PatrolInfo& PatrolInfo::Build(Node& parent) {
    auto pill = Box(parent).Pill("items/gold").Width(330);
    // The component sits on the pill's own node, so moving that node in SetInfo moves icon and
    // text together.
    auto& self = pill.Add<PatrolInfo>();
    self.rewardIcon = pill.icon;
    self.rewardText = pill.value;
    return self;
}

PatrolUIController& PatrolUIController::Build(Node& parent) {
    auto& self = Panel<PatrolUIController>(parent);
    auto popup = Popup(self, "main_icon_patrol", {980, 0}, Hue::Green);
    self.rawImage = PreviewTab::BuildPicture(popup, kPictureSize);
    // The pool holds the builder and the row that receives the pills, because the number of rates
    // is known only when ShowRates runs.
    self.infoPool = {PatrolInfo::Build, popup.Row(48).Height(72)};

    auto pile = popup.Column(18).OnInset();
    auto clock = pile.Row(14);
    clock.Icon("kit/clock", 64);
    auto gauge = clock.Gauge(Hue::Blue, 0, 60).Grow();
    self.stackGauge = gauge.fill;
    self.stackTimeText = gauge.value;
    auto shelf = pile.Column().Height(190);
    self.stackRewards = RewardRow::Build(shelf, 160);
    // Shares the shelf with the reward row; StackReward shows it exactly when the pile is empty.
    self.emptyObject = shelf.Text("patrol_empty", kBody).Tint(kMuted).Fill();
    // Uses the same constant that caps the pile in StackReward, so the stated limit follows the
    // real one.
    popup.Text({}, kNote).As<LocalizedTMP>().Localize("patrol_limit", HoursOf(BFR::Constants::AutoOfflineMaxTime));

    auto buttons = popup.Row(36);
    auto sweep = buttons.Button("sweep", "patrol_sweep", Hue::Blue).Size(400, 136);
    self.sweepButton = sweep;
    self.sweepNotiObject = NotiObject::Build(sweep);
    self.receiveButton = buttons.Button("receive", "text_claim", Hue::Green).Size(400, 136);
    self.closeButton = popup.CloseButton();
    return self;
}

PatrolClaimUIController& PatrolClaimUIController::Build(Node& parent) {
    auto& self = Panel<PatrolClaimUIController>(parent);
    auto popup = OfferPopup(self, "patrol_claim_title", "passes/patrol_loot", "patrol_claim_body", Hue::Green);
    self.rewardRow = RewardRow::Build(popup.Column().OnInset());
    self.claimButton = popup.Button("claim", "text_claim", Hue::Green).Size(440, 136);
    self.closeButton = popup.CloseButton();
    return self;
}

PatrolSweepUIController& PatrolSweepUIController::Build(Node& parent) {
    auto& self = Panel<PatrolSweepUIController>(parent);
    auto popup = OfferPopup(self, "patrol_sweep", "passes/patrol_sweep", "patrol_sweep_body", Hue::Blue);
    self.rewardRow = RewardRow::Build(popup.Column().OnInset());
    self.remainCountText = popup.Text().Tint(kGold);
    self.freeSweepButton = popup.Button("free", "text_free", Hue::Green).Size(440, 136);
    auto ad = TicketAdButton(popup, "ad").Size(440, 136);
    // Button and label are kept apart because RefreshUI switches the one and rewrites the count in
    // the other.
    self.adsSweepButton = ad;
    self.adsSweepText = ad.label;
    self.closeButton = popup.CloseButton();
    return self;
}

AutoSweepUIController& AutoSweepUIController::Build(Node& parent) {
    auto& self = Panel<AutoSweepUIController>(parent);
    auto popup = Popup(self, "main_icon_patrol", {kPopupWidth, 0}, Hue::Green);
    popup.Header("patrol_claim_title");
    // The pile and the sweep each get a row of their own, with the matching button below it.
    self.stackRewards = RewardRow::Build(popup.Column().OnInset().Height(200));
    self.receiveButton = popup.Button("receive", "text_claim", Hue::Green);
    popup.Header("patrol_sweep");
    self.totalRewards = RewardRow::Build(popup.Column().OnInset().Height(200));
    self.sweepButton = TicketAdButton(popup, "sweep");
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
