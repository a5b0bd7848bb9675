/*
 * Fills in and logs the version line on creation, then connects the support button on start.
 */
#include "app/startup/SplashScreenUIController.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "services/account/FirebaseAuthMgr.h"
#include "services/publisher/Tessaline.h"
#include "support/log/Log.h"

namespace bf {

void SplashScreenUIController::OnCreate() {
    versionText->SetText(VersionInfo::Line());
    log::Info("{}", VersionInfo::Line());
}

void SplashScreenUIController::OnStart() {
    // The user id is read at each click, so a sign-in that happens after start is still picked up.
    pollenSupportButton->OnClick.Add(this, [] { Tessaline::OpenSupportPage(FirebaseAuthMgr::UserId()); });
}

}  // namespace bf
