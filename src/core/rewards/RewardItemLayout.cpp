/*
 * Builds the cell's nodes and connects them to the fields that RewardItem.cpp works with.
 */
#include "core/rewards/RewardItem.h"
#include "engine/particles/ParticleSystem.h"
#include "ui/kit/Kit.h"

namespace bf {

RewardItem& RewardItem::Build(Node& parent) { return BuildSized(parent, kit::kCellSize); }

RewardItem& RewardItem::BuildSized(Node& parent, float size) {
    // The item's picture brings its own frame, so it stands in for the cell's.
    auto cell = kit::Box(parent).Cell(kit::Hue::Grey, {}, size).Tappable("reward");
    auto& self = cell.Add<RewardItem>();
    // One box serves as both button and picture, so the whole frame can be tapped, and setting the
    // frame's sprite replaces the look of the box itself.
    self.button = cell;
    self.rewardFrameImage = cell;
    self.rewardFrameImage->keepAspect = true;
    self.rewardCountText = cell.value;
    self.receiveObject = cell.Cover("kit/check");
    return self;
}

RewardItem& RewardItem::WithSparkles() {
    // The group starts hidden and is shown by the next SetReward, which reaches it through
    // `uiParticle`. The emitting area is 0.8 of the cell's size at the time of this call, so the
    // cell needs its final size first.
    const kit::Box sparkles = kit::Box(GetNode()).Group("Fx_Sparkles").Hidden();
    auto& twinkle = ParticleSystem::AddToUI(sparkles, {.sprites = {"kit/sparkle"},
                                                       .rate = 3,
                                                       .loop = true,
                                                       .life = 0.7f,
                                                       .area = GetNode().Size() * 0.8f,
                                                       .size = {30, 56},
                                                       .sizeOverLife = {0, 1, 0}});
    twinkle.SetRealTime(true);
    uiParticle.push_back(sparkles);
    return *this;
}

}  // namespace bf
