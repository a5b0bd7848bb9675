/*
 * Builds the reward overlay: a band with a ribbon title, a flowing grid of reward cells, a
 * separate row for collection rewards and a button outside them that closes it. The cells
 * themselves are made by two pools, each given a builder and the parent to fill.
 */
#include "core/rewards/InstantRewardUIController.h"
#include "core/rewards/RewardItem.h"
#include "ui/gacha/album/CollectionRewardItem.h"
#include "ui/kit/Kit.h"

namespace bf {

InstantRewardUIController& InstantRewardUIController::Build(Node& parent) {
    constexpr float kCell = 150;
    constexpr float kCellGap = 12;

    auto& self = kit::Panel<InstantRewardUIController>(parent);
    self.backButtonType = BackButtonType::Ignore;

    auto overlay = kit::Overlay(self);
    overlay.window.Rays(1000).Over(kit::kCenter, {0, 150});
    self.backgroundPanel = overlay.window.Image("popups/reward_band").Size(1080, background_origin_scale).Bleed();
    auto title = overlay.window.Ribbon("dungeon_clear_pu_title").Over(kit::kCenter, {0, 170});
    self.rewardTextTransform = title;
    self.rewardText = title.label;

    // Each column counts a cell and a gap, 162 in all, which leaves one gap to spare in a full
    // line.
    auto row = overlay.window.Flow(kCellGap).Width(kColumns * (kCell + kCellGap)).Over(kit::kCenter, {0, 85});
    self.rewardLayoutGroup = row.Pivot(kit::kTop);
    // Captures nothing, since kCell is constexpr, so the pool can still call it after Build has
    // returned.
    const auto buildCell = [](Node& cells) -> RewardItem& {
        return RewardItem::BuildSized(cells, kCell).WithSparkles();
    };
    self.rewardItemPool = {buildCell, row};
    self.collectionPool = {CollectionRewardItem::Build, overlay.window.Row().Over(kit::kCenter, {0, -10})};

    self.touchPanel = overlay.OutsideButton("text_tap_to_close");
    return self;
}

}  // namespace bf
