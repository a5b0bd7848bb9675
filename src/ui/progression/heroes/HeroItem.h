#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class SkeletonGraphic;
class UpgradeGaugeController;

/// One hero's card in the hero list, with its live figure and its pieces. A hero that the player lacks is only a
/// silhouette, without name or level.
class HeroItem : public Component {
public:
    static HeroItem& Build(Node& parent);

    Enums::HeroType HeroType = Enums::HeroType::None;
    Ref<Button> heroButton;

    void Initialized(Enums::HeroType hero, Action onClick);
    void RefreshUI();
    void RefreshNoti();

private:
    void Tap();

    Ref<Node> hero_active;
    Ref<SkeletonGraphic> hero_active_skeleton;
    Ref<Node> hero_lock;
    Ref<SkeletonGraphic> hero_lock_skeleton;
    Ref<LocalizedTMP> levelText;
    Ref<LocalizedTMP> nametext;
    Ref<Node> notiObject;
    Ref<UpgradeGaugeController> upgradeGaugeController;

    Action OnClick;
};

}  // namespace bf
