/*
 * Builds the item bubble, a text body with a tail below it, and the panel that owns the one
 * instance.
 */
#include "core/panel/SortingOrder.h"
#include "ui/gacha/bubble/BubbleAnimationController.h"
#include "ui/gacha/bubble/BubbleTextManager.h"
#include "ui/kit/Kit.h"

namespace bf {

using namespace kit;

BubblePreset_RewardInfoText& BubblePreset_RewardInfoText::Build(Node& parent) {
    auto tip = Box(parent).Group("bubble").Over(kCenter);
    auto& self = tip.Add<BubblePreset_RewardInfoText>();
    // 0.2 s to pop, 3 s to stay and 0.2 s to shrink, 3.4 s in all.
    self.bubbleAnimationController = tip.Add<BubbleAnimationController>(0.2f, 3.f);

    auto body = tip.Column(6).Width(520).At(kBottom, {0, 30}).On("kit/bubble", {32, 24});
    // Kept apart from the tail, because Follow moves the body sideways while the tail stays on the
    // target.
    self.bodyRect = body;
    self.titleTMP = body.Text().Name("title").Tint(kGold);
    self.infoTMP = body.Text({}, kPrint).Name("info").FontSize(34);
    self.possessTMP = body.Text({}, kPrint).Name("held").FontSize(34).Tint(Color::Hex(0x2b66c9));
    tip.Image("kit/bubble_tail").Size(64, 44).At(kBottom);
    return self;
}

BubbleTextManager& BubbleTextManager::Build(Node& parent) {
    auto& self = Panel<BubbleTextManager>(parent, SortingOrder::kItemBubble);
    self.rewardInfoBubble = BubblePreset_RewardInfoText::Build(Bare(self));
    return self;
}

}  // namespace bf
