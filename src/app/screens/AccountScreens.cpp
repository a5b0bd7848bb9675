/*
 * Puts the settings, language, nickname, account, profile and mail popups on the canvas it is
 * given, each through its class's own static Build. The ten popups come from six controller
 * headers, so removing an include can take away more than the class it is named after.
 */
#include "app/screens/Screens.h"
#include "ui/events/mail/MailPopupUIController.h"
#include "ui/events/profile/ProfileUIController.h"
#include "ui/lobby/account/ConnectAccountUIController.h"
#include "ui/lobby/account/DeleteAccountUIController.h"
#include "ui/lobby/settings/ChangeNickNameUIController.h"
#include "ui/lobby/settings/SettingPopupUIController.h"

namespace bf {

void BuildAccountScreens(Node& canvas) {
    SettingPopupUIController::Build(canvas);
    LanguageSelectUIController::Build(canvas);
    ChangeNickNameUIController::Build(canvas);
    ConnectAccountUIController::Build(canvas);
    AccountLinkingUIController::Build(canvas);
    DeleteAccountUIController::Build(canvas);
    SettingReauthUIController::Build(canvas);
    ProfileUIController::Build(canvas);
    MailPopupUIController::Build(canvas);
    MailContentsPopupUIController::Build(canvas);
}

}  // namespace bf
