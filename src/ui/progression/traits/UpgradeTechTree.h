#pragma once

#include "config/traits/NewTraitConfig.h"
#include "engine/scene/Node.h"
#include "support/event/Event.h"

namespace bf {

class Button;
class Image;
class Label;
class SpriteChangeController;
class UpgradeTechTree;

/// One trait's button in the tree: in colour once taken, grey before, and with a dot while it can be bought.
class UpgradeTraitItem : public Component {
public:
    static UpgradeTraitItem& Build(Node& parent, bool isSpecial);

    /// Runs after a tap, until the item is next refreshed.
    Event<> OnClick;

    void Initialized(Ref<UpgradeTechTree> techTree, int trait_id);
    void RefreshUI();
    void UpgradeFx(bool normalTrait);

    Ref<Button> TraitButton() const { return traitButton; }
    const NewTraitConfig::Trait& Trait() const { return NewTraitConfig::TraitDict.at(trait_id); }

private:
    void OnCreate() override;
    void ToggleDetails();

    Ref<Button> traitButton;
    Ref<Image> traitIcon;
    Ref<SpriteChangeController> frameSpriteCont;
    Ref<Node> noti;
    Ref<Node> upgradeFx;

    Ref<UpgradeTechTree> TechTree;
    int trait_id = 0;
};

/// One row of the tree: a grade's normal trait, its special trait if it has one, and the account level that opens it.
class UpgradeTechTree : public Component {
public:
    static constexpr float kGaugeWidth = 414;

    static UpgradeTechTree& Build(Node& parent);

    int trait_grade = 0;
    int AccountLevel = -1;  ///< -1 when no level opens exactly this grade.

    /// Also moves the row to the place of that grade.
    void Initialized(int grade);
    void RefreshUI();
    /// Runs the gauge from the normal trait across to the special one.
    void UpgradeFx();
    void SetGaugeFill(bool isFill);

    Ref<UpgradeTraitItem> Normal_TraitItem() const { return normal_traitItem; }

private:
    void RefreshLevelMarker();

    Ref<Node> gauge_row, gauge_row_fill;
    Ref<UpgradeTraitItem> normal_traitItem, special_traiItem;
    Ref<Node> levelObj;
    Ref<SpriteChangeController> levelSpriteCont;
    Ref<Label> levelText;
};

}  // namespace bf
