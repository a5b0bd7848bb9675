#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class CostButton;
class PromotionSteps;
struct UnitCard;

/// The Promotion tab of the unit info screen: the unit before and after, and the button that pays for the promotion in
/// the currency of the unit's tier. A hint names the level that a card must reach first.
class UnitInfoUI_PromotionTab : public Component {
public:
    static UnitInfoUI_PromotionTab& Build(Node& parent);

    void RefreshUI(int cardId);
    void SetSkeleton();
    void SetButton();
    /// The hint shrinks away by itself.
    void SetNotificationBubble(bool isOn, int require_lv);

protected:
    void OnCreate() override;

private:
    void ShowRequirement(const UnitCard& card);
    void Promote();

    Ref<PromotionSteps> steps;
    Ref<LocalizedTMP> requirementText;
    Ref<CostButton> promotionButton;
    Ref<Node> maxPromotionButton;
    Ref<Node> lockButton;
    Ref<Button> buyButton;
    Ref<Node> notEnoughLevelNotificationBubbleRect;
    Ref<LocalizedTMP> notEnoughLevelText;

    int cardId = 0;
};

}  // namespace bf
