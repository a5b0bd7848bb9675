/*
 * Takes a sheet from opening to removal: OnCreate opens it at once, and a button or the back key
 * leads to Answer, which closes it, schedules its destruction and then runs the action.
 */
#include "ui/stand_ins/StandInSheet.h"

#include "core/sound/SfxController.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace bf {
namespace {

/// Longer than a panel's closing animation.
constexpr float kLingerSeconds = 0.3f;

}  // namespace

StandInSheet::StandInSheet() {
    backButtonType = BackButtonType::Ignore;
    isControllWithPanelCount = false;
    interruptsGuide = false;
}

void StandInSheet::OnCreate() {
    PanelController::OnCreate();
    SetOnUI_CustomSortingOrder();
}

void StandInSheet::AnswerOn(Ref<Button> button, Action answer) {
    button->OnClick.Add(this, [this, answer] {
        SfxController::PlayButtonSound();
        Answer(answer);
    });
}

void StandInSheet::BackButtonEvent() {
    if (backAnswer) {
        Answer(backAnswer);
    } else {
        PanelController::BackButtonEvent();
    }
}

void StandInSheet::Answer(const Action& answer) {
    // A second tap while the sheet is closing ends here, so the action runs once.
    if (!IsOpen()) return;
    CloseUI();
    // Counted in real time, so suspended game time cannot keep the closed sheet alive.
    tween::Delay(this, kLingerSeconds, [this] { GetNode().Destroy(); }).RealTime();
    answer();
}

}  // namespace bf
