#pragma once

#include "core/panel/PanelController.h"
#include "support/math/Color.h"

namespace bf {

class ChoiceItem;

/// Reveals the ability that a card's new level has unlocked or strengthened, on the card that battles will offer it
/// with. The only way out is the close button, which appears after the reveal.
class AbilityUpgradeUIController : public SinglePanel<AbilityUpgradeUIController> {
public:
    static AbilityUpgradeUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    /// An ability that is its own predecessor is a new one.
    void SetOnUI(int unit_id, int previousChoiceId, int currentChoiceId, Action onClose);

protected:
    void OnCreate() override;

private:
    Routine Reveal(int buffIndex, int choiceId);
    void FlashGlow();
    void Dismiss();

    Ref<LocalizedTMP> titleTMP;
    Ref<ChoiceItem> choiceItem;
    Ref<CanvasGroup> choiceItemCanvasGroup;
    Ref<Image> glowFx;
    Ref<Node> backFx;
    Ref<Node> frontFx;
    Ref<Button> closeButton;

    Action OnCloseAction;
    Color glowDefaultColor;
};

}  // namespace bf
