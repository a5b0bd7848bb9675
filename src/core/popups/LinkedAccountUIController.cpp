/*
 * Writes the account's figures into the popup and keeps the caller's action until OK is tapped.
 */
#include "core/popups/LinkedAccountUIController.h"

#include "core/panel/Controls.h"

namespace bf {

void LinkedAccountUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(okButton, this, &LinkedAccountUIController::Confirm);
}

void LinkedAccountUIController::SetOnUI(const std::string& id, const std::string& chapter, const std::string& stage,
                                        const std::string& gold, Action onOkButton) {
    PanelController::SetOnUI();
    idText->SetText(id);
    chapter_stage_localizedTMP->Localize("text_chapter_stage_num", chapter, stage);
    gemText->SetText(gold);
    OnOkButtonAction = std::move(onOkButton);
}

void LinkedAccountUIController::Confirm() {
    CloseUI();
    // Runs after the closing, and from a local copy, so the action may open this popup again and
    // replace the stored one while it runs.
    if (const Action action = OnOkButtonAction) action();
}

}  // namespace bf
