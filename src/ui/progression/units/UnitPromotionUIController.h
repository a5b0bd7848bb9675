#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class ColorChangeController;
class SkeletonGraphic;
namespace BackgroundSystem {
class BackgroundPatternScrollController;
}

/// Celebrates a promotion: the unit turns into its new look over the colour of its tier, while the music pauses.
/// It can be closed only by its button, and only once that has played out.
class UnitPromotionUIController : public SinglePanel<UnitPromotionUIController> {
public:
    static UnitPromotionUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    /// For a card that has just been promoted.
    void SetOnUI(int card_id);
    void CloseUI() override;

protected:
    void OnCreate() override;

private:
    void AllowClosing(bool isAllowed);

    Ref<Button> closeButton;
    Ref<Node> closeHint;
    Ref<BackgroundSystem::BackgroundPatternScrollController> bgPatternScrollCont;
    Ref<ColorChangeController> bgColorCont;
    Ref<SkeletonGraphic> promotion_beforeUnitSpine;
    Ref<SkeletonGraphic> promotion_afterUnitSpine;
    std::vector<Ref<Node>> stars;
    Ref<LocalizedTMP> nameText;
    Ref<Node> arrivalFx;
};

}  // namespace bf
