/*
 * Plays the celebration of a promotion and holds the player in it until it has run its course.
 * SetOnUI stops the music, fills in both looks of the unit and locks the close button; a delay
 * unlocks it, and a tap then starts the music again and closes the panel.
 */
#include "ui/progression/units/UnitPromotionUIController.h"

#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/widgets/ColorChangeController.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/effects/backgrounds/BackgroundPatternScrollController.h"
#include "ui/progression/units/UnitCard.h"
#include "ui/progression/widgets/Progression.h"

namespace bf {
namespace {

/// As long as the unit takes to change.
constexpr float kCelebrationSeconds = 3;

}  // namespace

void UnitPromotionUIController::OnCreate() {
    PanelController::OnCreate();
    closeButton->OnClick.Add(this, [this] {
        SfxController::Instance()->PlayBGM(SfxController::BGM::Normal, false);
        CloseUI();
    });
}

void UnitPromotionUIController::SetOnUI(int card_id) {
    const UnitCard card(card_id);
    SfxController::Instance()->StopBgm();
    PlaySfx(&SfxController::Sfx_Ascend_Complete);
    // The back button has no effect while the panel is open; CloseUI sets this back to None.
    backButtonType = BackButtonType::Ignore;
    PanelController::SetOnUI();

    bgPatternScrollCont->SetSolidColor(bgColorCont->GetColor(ToInt(card.unit.unit_tier) - 1));
    nameText->LocalizeByKey(BFR::Constants::GetUnitNameKey(card.unit.unit_type));
    // The card already holds its new promotion level, so the old look is one below it: at level 2
    // the figure changes from 1 to 2.
    progression::ShowUnit(*promotion_beforeUnitSpine, card.unit.unit_id, card.Promotion() - 1);
    progression::ShowUnit(*promotion_afterUnitSpine, card.unit.unit_id, card.Promotion());
    progression::ShowStars(stars, card.Promotion());

    AllowClosing(false);
    // Drops a delay left from an earlier opening, which could otherwise unlock the button too
    // soon. The new one runs in real time, so a changed game speed doesn't alter the wait.
    tween::Kill(this);
    tween::Delay(this, kCelebrationSeconds, [this] { AllowClosing(true); }).RealTime();
}

void UnitPromotionUIController::AllowClosing(bool isAllowed) {
    closeButton->interactable = isAllowed;
    closeHint->SetActive(isAllowed);
    arrivalFx->SetActive(isAllowed);
}

void UnitPromotionUIController::CloseUI() {
    PanelController::CloseUI();
    backButtonType = BackButtonType::None;
}

}  // namespace bf
