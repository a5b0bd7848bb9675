/*
 * Builds the three result looks of the reward panel under one overlay: early victory, early
 * defeat, and the look with the ad offer. A shared lambda makes the common part of each and fills
 * its Look, and the caller then adds the buttons. All three start hidden, and the controller's
 * Show turns on exactly one.
 */
#include "core/rewards/RewardItem.h"
#include "core/widgets/NoAdsTicketIcon.h"
#include "ui/kit/Kit.h"
#include "ui/lobby/stage/StagePlayRewardUIController.h"

namespace bf {

using namespace kit;

StagePlayRewardUIController& StagePlayRewardUIController::Build(Node& parent) {
    auto& self = Panel<StagePlayRewardUIController>(parent);
    auto overlay = Overlay(self);

    // An emblem, a ribbon and the rewards; the buttons go below them.
    const auto outcome = [&](Look& look, bool isVictory) {
        // Returned at the end so that the caller can append its buttons below the rewards.
        auto column = overlay.Column(2 * kGap).Hidden();
        auto emblem = column.Group().Height(400);
        if (isVictory) emblem.Rays(980);
        emblem.Icon(isVictory ? "results/victory" : "results/defeat", 520).Over(kCenter, {0, -20});
        column.Ribbon(isVictory ? "stage_result_victory" : "stage_result_defeat", isVictory ? Hue::Yellow : Hue::Red);
        auto rewards = column.Column().Width(kPopupWidth).OnPanel().Pad({32, 20, 32, 44});
        rewards.Header("text_rewards");
        look.popupObject = column;
        // Each look has a pool of its own, because its cells are built inside its own reward flow.
        look.rewardItemPool = {RewardItem::Build, rewards.Flow()};
        return column;
    };

    self.nextButton_stage1_2 = outcome(self.stage1_2, true).Button("next", "stage_result_next_bt").Size(440, 140);
    self.retryButton_stage1_2_defeat =
        outcome(self.stage1_2_defeat, false).Button("retry", "stage_result_retry_bt").Size(440, 140);

    auto full = outcome(self.star3, true);
    // The controller sets this title again at every showing, since victories and defeats share
    // this look.
    self.titleText_star3 = full;
    // Of a fixed height, so that nothing jumps when the second button comes.
    auto buttons = full.Column().Justify(Align::Start).Height(290);
    // The ad button comes first and the column starts at the top, so it keeps its place when the
    // plain claim button appears beneath it. Its 150 of the 290 leaves 140 for the gap and that
    // second button.
    auto doubled = buttons.AdButton("double", "stage_result_double_bt").Size(500, 150);
    NoAdsTicketIcon::Build(doubled.icon);
    self.adsReceiveButton_star3 = doubled;
    self.receiveButton_star3 = buttons.Button("receive", "text_claim", Hue::Green);
    self.receiveNoAdsButton_star3 = buttons.Button("receive", "text_claim", Hue::Green).Size(440, 140);
    return self;
}

}  // namespace bf
