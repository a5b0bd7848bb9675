/*
 * Lays out two views in one column, a pair of figures with an arrow between them and a single
 * figure, and shows one view at a time. Build makes all three figures once; Show then switches the
 * views and hands the figures their unit and level. The pair serves while a promotion is left, the
 * single figure from the highest one on.
 */
#include "ui/progression/units/PromotionSteps.h"

#include "ui/progression/widgets/Progression.h"
#include "ui/progression/widgets/ProgressionKit.h"

namespace bf {

using namespace kit;

PromotionSteps::Figure PromotionSteps::Figure::Build(Node& parent, bool isLit) {
    auto column = Box(parent).Column(6).Width(420);
    auto stage = column.Group().Size(420, 460);
    if (isLit) stage.Rays(560, kGold.WithAlpha(0.7f));
    stage.Image("progression/pedestal").Size(370, 143).At(kBottom);
    auto figure = progression::Figure(stage, {410, 370}).At(kBottom, {0, 80});

    std::vector<Ref<Node>> stars;
    // ShowStars is given the first child of each place and not the place itself.
    for (const auto& place : column.Stars(progression::kMaxStars, 72)->Children()) {
        place->Get<Image>()->black = Color::Hex(0x4a3f8a);
        stars.push_back(place->Child(0));
    }
    return {figure, stars};
}

void PromotionSteps::Figure::Show(int unitId, int promotionLevel) const {
    progression::ShowUnit(*skeleton, unitId, promotionLevel);
    progression::ShowStars(stars, promotionLevel);
}

PromotionSteps& PromotionSteps::Build(Node& parent) {
    // The foot of the steps stays clear for the bubble that stands over the button below them and tells of a level too
    // low for the promotion, so that it covers no star.
    constexpr float kBubbleRoom = 110;
    auto root = Box(parent).Column().Name("steps").Grow().Pad({0, 0, 0, kBubbleRoom});
    auto& self = root.Add<PromotionSteps>();

    auto pair = root.Row(4).Name("beforeAndAfter");
    self.notMaxPromotionObject = pair;
    self.before = Figure::Build(pair, false);
    pair.Group().Size(120, 120).Icon("kit/arrow_right", 120).Add<Pulse>(1.15f, 0.9f);
    self.after = Figure::Build(pair, true);

    auto single = root.Row().Name("highest");
    self.maxPromotionObject = single;
    self.highest = Figure::Build(single, true);
    return self;
}

// At level 2 of 5 the pair shows 2 and 3; at 5 of 5 the single figure shows 5. The hidden view
// keeps its old content, which does no harm because each call fills the view that it turns on.
void PromotionSteps::Show(int unitId, int promotionLevel, int maxPromotion) {
    const bool isHighest = promotionLevel >= maxPromotion;
    notMaxPromotionObject->SetActive(!isHighest);
    maxPromotionObject->SetActive(isHighest);
    if (isHighest) return highest.Show(unitId, promotionLevel);
    before.Show(unitId, promotionLevel);
    after.Show(unitId, promotionLevel + 1);
}

}  // namespace bf
