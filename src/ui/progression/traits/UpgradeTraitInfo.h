#pragma once

#include "engine/scene/Node.h"

namespace bf {

class Button;
class CurrencyButtonItem;
class Image;
class LocalizedTMP;
class SpriteChangeController;

/// The detail panel above a tapped trait: what it does and, if it is next in line, the button that takes it.
class UpgradeTraitInfo : public Component {
public:
    /// Hidden.
    static UpgradeTraitInfo& Build(Node& parent);

    void Initialized(int traitId);
    void RefreshUI();

    /// The button that takes the trait shown.
    Ref<Button> TakeButton() const;

private:
    void OnCreate() override;
    void DescribeEffect();
    void Take();

    Ref<SpriteChangeController> frameSpriteCont;
    Ref<CurrencyButtonItem> upgradeButton;
    Ref<Image> costIcon;
    Ref<Node> completedObj;
    Ref<Node> titleText, titleSpecialText;
    Ref<LocalizedTMP> scriptText;

    int trait_id = -1;
};

}  // namespace bf
