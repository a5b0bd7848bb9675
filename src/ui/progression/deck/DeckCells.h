#pragma once

#include <array>

#include "core/Enums.h"
#include "engine/scene/Node.h"

namespace bf {

class Button;
class Image;
class Label;
class LocalizedTMP;
class SkeletonGraphic;
class SpriteChangeController;

/// The card behind a unit in the deck editor: the colour of its tier, and a rim and stars for its promotion.
class DeckCardFrame : public Component {
public:
    /// Fills its parent.
    static DeckCardFrame& Build(Node& parent);

    void SetUnit(int unitId);

private:
    Ref<SpriteChangeController> normalBG;
    Ref<Node> epicPlusBG;
    // By promotion level, from 1.
    std::array<Ref<Node>, 2> normalPromotionFrame, epicPlusPromotionFrame, promotionStar;
};

/// One slot of the deck.
class DeployUnitSlotUI : public Component {
public:
    static DeployUnitSlotUI& Build(Node& parent);

    Ref<Button> unitButton;
    Ref<Node> selectedObj;
    int slot_index = 0;
    /// 0 while it is empty.
    int unit_id = 0;

    void SetUnit(int unitId);
    /// Replaces what a tap does.
    void AddOnClick(Action onClick);

private:
    Ref<Node> activeObj, emptyObj, noti;
    Ref<DeckCardFrame> frame;
    Ref<Image> unitImage;
    Ref<LocalizedTMP> levelTMP;
};

/// One unit of the deck editor's menu.
class DeployUnitItem : public Component {
public:
    static DeployUnitItem& Build(Node& parent);

    Ref<Button> itemButton;
    int unit_id = 0;
    Enums::UnitType unit_type = Enums::UnitType::None;
    Enums::Tier unit_tier = Enums::Tier::None;
    int unit_place_order = 0;

    void Initialized(int unitId);
    void RefreshUI();

    bool IsUnlocked() const;
    /// From 0.
    int CardLevel() const;

private:
    void Choose();
    void ShowFigure();
    void ShowCooldown();

    Ref<DeckCardFrame> frame;
    Ref<SkeletonGraphic> skeleton;
    Ref<Node> lockObj, banObj, noti, selectedFrame, selectedObj;
    Ref<Label> coolTimeText;
    Ref<LocalizedTMP> levelTMP;
};

/// The face of the lobby's deck button: the three best units of the stage deck, and a dot for new units.
class DeckButtonInfo : public Component {
public:
    /// The whole button.
    static DeckButtonInfo& Build(Node& parent);

    void RefreshUI();

private:
    /// The last lies on top.
    std::array<Ref<Image>, 3> unit_img;
    Ref<Node> noti;
};

}  // namespace bf
