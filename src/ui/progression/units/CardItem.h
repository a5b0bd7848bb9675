#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class SkeletonGraphic;
class SpriteChangeController;
class UpgradeGaugeController;

/// One unit's card: its live figure in the frame of its tier and promotion, its level, and its progress to the next
/// level or to its unlock. It also shows a card as the result of a draw.
class CardItem : public Component {
public:
    static constexpr Vec2 kSize{244, 340};

    /// A card of `kSize`; also the template of a pool.
    static CardItem& Build(Node& parent);
    /// The same facts without the frame: a large figure on a pedestal, which heads an info screen.
    static CardItem& BuildShowcase(Node& parent);

    Ref<Button> cardButton;
    /// A showcase has none.
    Ref<Node> noti;
    Ref<Node> upgradeFx;
    Ref<UpgradeGaugeController> gauge;
    Action OnClick;

    int card_id = 0;
    int unit_id = 0;
    int card_level = 0;
    Enums::Tier unit_tier{};
    Enums::UnitType unit_type{};
    int card_gauge = 0;
    int unit_place_order = 0;

    void SetCard(int cardId);
    void RefreshUI();
    /// After a promotion.
    void SetSkinRefresh();
    /// Without level, gauge or dot, and not tappable.
    void SetCard_SummonResult(int cardId);
    void SetCard_SummonResult(int cardId, int count);

private:
    void ReadCard();
    void SetBackgroundAndFrame();
    void Tap();

    Ref<Node> lockedImageObject;
    /// A sprite for each tier, then that of the epic-plus units.
    Ref<SpriteChangeController> frameSpriteCont;
    /// The trims of the first and the second promotion; a showcase has none.
    std::vector<Ref<Node>> promotionFrames;
    std::vector<Ref<Node>> promotionStars;
    Ref<SkeletonGraphic> skeleton;
    Ref<LocalizedTMP> levelLocalizedTMP;
    /// A showcase has neither.
    Ref<LocalizedTMP> nameText;
    Ref<LocalizedTMP> countLocalizedTMP;
};

}  // namespace bf
