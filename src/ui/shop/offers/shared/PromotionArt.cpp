/*
 * Plays promotion clips on a skeleton figure. Both builders make a figure and pass it to Hold,
 * which attaches the component and loads the skeleton's data, so that Play needs only a clip name.
 */
#include "ui/shop/offers/shared/PromotionArt.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/shop/offers/shared/OfferKit.h"

namespace bf {

using namespace kit;

PromotionArt& PromotionArt::Hold(const Ref<SkeletonGraphic>& figure) {
    auto& self = figure->GetNode().Add<PromotionArt>();
    self.art = figure;
    self.art->SetData("promotion_art");
    return self;
}

PromotionArt& PromotionArt::BuildPair(Node& scene) { return Hold(StageFigure(Box(scene), 380)); }

PromotionArt& PromotionArt::BuildPush(Node& parent, float size) {
    auto window = Box(parent).Group("art").Size(size, size).Clip();
    // At size 290 the figure is 261, and whatever a clip moves beyond the window is cut off.
    return Hold(LiveFigure(window, size * 0.9f).Over(kCenter));
}

void PromotionArt::Play(const std::string& animation) {
    // Asking for the clip already running changes nothing, so callers may repeat the call on each
    // refresh.
    if (!art->IsPlaying(animation)) art->Play(animation, true);
}

}  // namespace bf
