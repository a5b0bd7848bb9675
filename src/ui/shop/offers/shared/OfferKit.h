#pragma once

#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/shop/purchase/ShopKit.h"
#include "ui/shop/purchase/ValueMark.h"

namespace bf {

/// The pieces from which the offers' layouts are put together.
namespace kit {

/// A framed picture of a festive sky with turning rays. Figures go into the `scene`, which clips them; marks and
/// buttons go on the stage itself.
struct StageBox : Compound<StageBox> {
    using Compound::Compound;
    Box backdrop, scene;
};
StageBox OfferStage(Box parent, Hue hue, float height);
Sprite StageSprite(Hue hue);

/// A skeleton view that fits a square and moves on real time.
Box LiveFigure(Box parent, float size);
/// The same on a pedestal on the stage's ground, `x` from its middle.
Box StageFigure(Box scene, float size, float x = 0);
/// Each sets the figure idling and returns it.
Box AsUnit(Box figure, int unitId, int promotion = 0);
Box AsHero(Box figure, Enums::HeroType hero);

/// A picture that drifts among orbs of light in the middle of its parent.
Box MagicPicture(Box parent, Sprite picture, float size);
Ref<Node> Orb(Node& parent, Color color, float size);
/// A gift box that swells now and then, upon which its gems hop.
Box GiftWithGems(Box parent, float size);

/// A ribbon across the stage's lower edge; returns its label.
Box NamePlate(Box stage, const std::string& key, Hue hue);
/// Named "preview", in the stage's upper right corner.
Box PreviewButton(Box stage);
/// On the stage's upper left corner.
ValueMark& StageValueMark(Box stage);
/// A row of reward cells in a well.
RewardRow& RewardWell(Box parent, float cellSize = 150);
/// The large, breathing button named "buy", which glows when it is pressed.
Box BigBuyButton(Box parent);
/// A picture and a line of text on a dark strip; returns the text.
Box Benefit(Box parent, Sprite picture, const std::string& key);

}  // namespace kit

}  // namespace bf
