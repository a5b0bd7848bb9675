/*
 * Builds the upgrade, quest and announcement screens, then hands the tutorials to TutorialManager.
 * Most screens are built on the canvas, but the upgrade and enhance screens go into the main
 * screen's tab menu, so MainUIController and its TabMenuUI must exist before this runs. The
 * tutorials come last because they point into screens that have to be there first.
 */
#include "app/screens/Screens.h"
#include "ui/events/quests/ChallengeClearNotificationUIController.h"
#include "ui/events/quests/ChallengeUIController.h"
#include "ui/events/seven_days/SevenDaysQuestPopupUIController.h"
#include "ui/lobby/onboarding/ContentsOpenGuideUIController.h"
#include "ui/lobby/onboarding/ContentsOpenUIController.h"
#include "ui/lobby/onboarding/OnboardingTutorials.h"
#include "ui/lobby/onboarding/TutorialRewardUIController.h"
#include "ui/lobby/onboarding/UseExpGuideUIController.h"
#include "ui/lobby/router/MainUIController.h"
#include "ui/lobby/tutorial_scripts/StepScript.h"
#include "ui/progression/enhance/EnhanceUIController.h"
#include "ui/progression/enhance/TraitTabUIController.h"
#include "ui/progression/master_card/UseMasterCardUIController.h"
#include "ui/progression/traits/UpgradeTotalInfoUIController.h"
#include "ui/progression/traits/UpgradeUIController.h"
#include "ui/progression/unlock/UnitUnlockUIController.h"

namespace bf {

void BuildOnboardingScreens(Node& canvas) {
    Node& tabMenu = *MainUIController::Instance()->TabMenuUI;
    UpgradeUIController::Build(tabMenu);
    UpgradeTotalInfoUIController::Build(canvas);
    EnhanceUIController::Build(tabMenu);
    TraitResetUIController::Build(canvas);
    UseMasterCardUIController::Build(canvas);

    ChallengeUIController::Build(canvas);
    ChallengeClearNotificationUIController::Build(canvas);
    SevenDaysQuestPopupUIController::Build(canvas);

    UnitUnlockUIController::Build(canvas);
    ContentsOpenGuideUIController::Build(canvas);
    ContentsOpenUIController::Build(canvas);
    UseExpGuideUIController::Build(canvas);
    TutorialRewardUIController::Build(canvas);
    // Both calls work on the same TutorialManager and dereference its instance, so the manager
    // must have been created before this function is called.
    RegisterOnboardingTutorials(*TutorialManager::Instance());
    BuildTutorialScripts(*TutorialManager::Instance());
}

}  // namespace bf
