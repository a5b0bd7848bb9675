/*
 * Builds a popup with an inset of three figures (id, progress and gold) above a single OK button.
 * It has no close button and ignores the back key, so the controller's Confirm is the way out.
 */
#include "core/popups/LinkedAccountUIController.h"
#include "ui/kit/Kit.h"

namespace bf {

LinkedAccountUIController& LinkedAccountUIController::Build(Node& parent) {
    auto& self = kit::Panel<LinkedAccountUIController>(parent);
    self.backButtonType = BackButtonType::Ignore;

    auto popup = kit::Popup(self, "linked_account_pu_title");
    popup.Text("linked_account_pu_body", kit::kBody);

    auto account = popup.Column(12).OnInset().Pad({36, 28});
    self.idText = account.Stat("linked_account_pu_id").value.FontSize(34);
    account.Divider();
    // Chapter and stage are arguments of one localized text, so this value gets a LocalizedTMP
    // where the other two are plain labels.
    self.chapter_stage_localizedTMP =
        account.Stat("linked_account_pu_progress", "kit/star").value.Add<LocalizedTMP>("");
    account.Divider();
    self.gemText = account.Stat("linked_account_pu_gold", "items/gold").value;

    self.okButton = popup.Button("ok", "text_ok");
    return self;
}

}  // namespace bf
