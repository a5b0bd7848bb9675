#include "app/screens/Screens.h"
#include "ui/events/quests/ChallengeUIController.h"
#include "ui/lobby/onboarding/ContentsOpenGuideUIController.h"
#include "ui/lobby/onboarding/ContentsOpenUIController.h"
#include "ui/lobby/onboarding/TutorialRewardUIController.h"
#include "ui/lobby/onboarding/UseExpGuideUIController.h"
#include "ui/progression/traits/UpgradeTotalInfoUIController.h"
#include "ui/progression/unlock/UnitUnlockUIController.h"

namespace bf {

void BuildOnboardingScreens(Node& canvas) {
    ChallengeUIController::Build(canvas);
    UpgradeTotalInfoUIController::Build(canvas);
    UnitUnlockUIController::Build(canvas);
    ContentsOpenGuideUIController::Build(canvas);
    ContentsOpenUIController::Build(canvas);
    UseExpGuideUIController::Build(canvas);
    TutorialRewardUIController::Build(canvas);
}

}  // namespace bf
