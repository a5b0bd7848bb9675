/*
 * Plays a short timed reveal of one ability and then waits for the player to close it. SetOnUI
 * keeps the caller's callback, picks the title and starts Reveal, which lands the card, sets off
 * the effects and finally shows the close button. Dismiss closes the panel and hands control back
 * through the callback.
 */
#include "ui/progression/units/AbilityUpgradeUIController.h"

#include "battle/flow/choices/ChoiceItem.h"
#include "core/panel/Controls.h"
#include "support/collections/Lists.h"
#include "ui/progression/units/UnitCard.h"

namespace bf {
namespace {

constexpr float kLandSeconds = 0.2f;
constexpr float kGlowSeconds = 0.7f;

}  // namespace

void AbilityUpgradeUIController::OnCreate() {
    PanelController::OnCreate();
    // Kept because FlashGlow rebuilds the glow's colour from it at each reveal.
    glowDefaultColor = glowFx->color;
    OnTap(closeButton, this, &AbilityUpgradeUIController::Dismiss);
}

void AbilityUpgradeUIController::SetOnUI(int unit_id, int previousChoiceId, int currentChoiceId, Action onClose) {
    backButtonType = BackButtonType::Ignore;
    PanelController::SetOnUI();
    OnCloseAction = std::move(onClose);
    titleTMP->LocalizeByKey(previousChoiceId == currentChoiceId ? "buff_unlock_text" : "buff_upgrade_text");

    const int buffIndex = IndexOf(LevelAbilitiesOf(unit_id), NewChoiceConfig_AB::ChoiceAllDict.Find(currentChoiceId));
    // A reveal still running from an earlier call would drive the same nodes as the new one.
    StopAllRoutines();
    StartRoutine(Reveal(buffIndex, currentChoiceId));
}

Routine AbilityUpgradeUIController::Reveal(int buffIndex, int choiceId) {
    closeButton->SetActive(false);
    backFx->SetActive(false);
    frontFx->SetActive(false);
    glowFx->SetActive(false);
    choiceItem->SetChoice(choiceId);
    choiceItem->StarObject()->SetActive(false);
    choiceItem->SetBuffText(buffIndex, choiceId);
    choiceItemCanvasGroup->alpha = 1;
    choiceItem->GetNode().SetScale(1.5f);
    tween::Scale(choiceItem->GetNode(), 1, kLandSeconds).SetEase(Ease::InQuart);
    // Waits exactly as long as the card takes to shrink from 1.5 to 1, so that sound and glow
    // start as it lands.
    co_await WaitSeconds(kLandSeconds);

    PlaySfx(&SfxController::Sfx_Upgrade_Selection);
    FlashGlow();
    backFx->SetActive(true);
    frontFx->SetActive(true);
    co_await WaitSeconds(1);

    closeButton->SetActive(true);
}

void AbilityUpgradeUIController::FlashGlow() {
    // The glow lasts 0.7 + 0.7 = 1.4 seconds but the close button appears after 1, so an earlier
    // glow may still be fading when the panel opens again.
    tween::Kill(glowFx);
    glowFx->color = glowDefaultColor.WithAlpha(0);
    glowFx->SetActive(true);
    tween::Fade(glowFx, 1, kGlowSeconds).SetEase(Ease::OutCubic).OnComplete([this] {
        tween::Fade(glowFx, 0, kGlowSeconds);
    });
}

void AbilityUpgradeUIController::Dismiss() {
    CloseUI();
    // The callback is taken out before it runs, so it runs once, and one that opens this panel
    // again can store a new callback.
    if (const Action action = std::exchange(OnCloseAction, {})) action();
}

}  // namespace bf
