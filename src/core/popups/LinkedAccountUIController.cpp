#include "core/popups/LinkedAccountUIController.h"

#include "core/panel/Controls.h"
#include "support/text/NumberFormat.h"

namespace bf {

void LinkedAccountUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(okButton, this, &LinkedAccountUIController::Confirm);
    RedrawOnLanguageChange([this] { ShowGold(); });
}

void LinkedAccountUIController::SetOnUI(const std::string& id, const std::string& chapter, const std::string& stage,
                                        int64_t heldGold, Action onOkButton) {
    PanelController::SetOnUI();
    idText->SetText(id);
    chapter_stage_localizedTMP->Localize("text_chapter_stage_num", chapter, stage);
    gold = heldGold;
    ShowGold();
    OnOkButtonAction = std::move(onOkButton);
}

void LinkedAccountUIController::ShowGold() { gemText->SetText(FormatGrouped(static_cast<double>(gold))); }

void LinkedAccountUIController::Confirm() {
    CloseUI();
    if (const Action action = OnOkButtonAction) action();
}

}  // namespace bf
