/*
 * Builds the chapter pass, season pass and patrol screens straight onto the canvas, keeping no
 * references to them. The calls run from a main window to the popups that belong with it, so that
 * on equal sorting orders a popup such as UnlockConfirmUIController covers the season pass window
 * built before it.
 */
#include "app/screens/Screens.h"
#include "ui/events/chapter_packages/ChapterPackageUIController.h"
#include "ui/events/chapter_pass/ChapterInfoUIController.h"
#include "ui/events/chapter_pass/ChapterPassOffers.h"
#include "ui/events/chapter_pass/ChapterPassUIController.h"
#include "ui/events/passes/AlreadyCollectedUIController.h"
#include "ui/events/patrol/AutoSweepUIController.h"
#include "ui/events/patrol/PatrolUIController.h"
#include "ui/events/season_pass/SeasonPassPopups.h"
#include "ui/events/season_pass/SeasonPassUIController.h"
#include "ui/events/star_pass/AchievementUIController.h"

namespace bf {

void BuildPassScreens(Node& canvas) {
    ChapterPassUIController::Build(canvas);
    ChapterPassOfferUIController::Build(canvas);
    ChapterPassUnlockUIController::Build(canvas);
    ChapterInfoUIController::Build(canvas);
    ChapterPackageUIController::Build(canvas);
    ChapterPackageUIController_All::Build(canvas);
    AlreadyCollectedUIController::Build(canvas);
    // The same controller is built twice, giving Normal and Hard a screen each. A further
    // difficulty would need its own line here.
    AchievementUIController::Build(canvas, Enums::StageDifficulty::Normal);
    AchievementUIController::Build(canvas, Enums::StageDifficulty::Hard);

    SeasonPassUIController::Build(canvas);
    SeasonPassEpicProductUIController::Build(canvas);
    SeasonPassUnclaimedRewardUIController::Build(canvas);
    UnlockConfirmUIController::Build(canvas);

    PatrolUIController::Build(canvas);
    PatrolClaimUIController::Build(canvas);
    PatrolSweepUIController::Build(canvas);
    AutoSweepUIController::Build(canvas);
}

}  // namespace bf
