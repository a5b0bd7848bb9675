#include "ui/shop/offers/shared/PromotionArt.h"
#include <cstdio>
#include "ui/effects/showcase/UnitPromotionEffect.h"
#include "ui/progression/widgets/Progression.h"
#include "ui/shop/offers/shared/OfferKit.h"

namespace bf {

using namespace kit;

PromotionArt& PromotionArt::BuildPair(Node& scene) {
    auto pair = Box(scene).Group("art");
    auto& self = pair.Add<PromotionArt>();
    self.before = StageFigure(pair, 240, -235);
    self.after = StageFigure(pair, 320, 180);
    pair.Icon("kit/arrow_right", 110).Over(kCenter, {-50, -50}).Add<Pulse>(1.15f);
    return self;
}

PromotionArt& PromotionArt::BuildPush(Node& parent, float size) {
    auto window = Box(parent).Group("art").Size(size, size).Clip();
    auto& self = window.Add<PromotionArt>();
    auto before = LiveFigure(window, size * 0.84f).Over(kCenter);
    auto after = LiveFigure(window, size * 0.9f).Over(kCenter);
    self.before = before;
    self.after = after;

    auto& push = window.Add<UnitPromotionEffect>();
    push.spineGraphics = {before, after};
    push.pushStartOffsetX = size;
    push.pushEndOffsetX = -size;
    return self;
}

void PromotionArt::Play(const std::string& animation) {
    int unitId = 0, step = 0;
    if (std::sscanf(animation.c_str(), "promotion_unit_%d_%d", &unitId, &step) != 2) return;
    progression::ShowUnit(*before, unitId, step - 1);
    progression::ShowUnit(*after, unitId, step);
}

}  // namespace bf
