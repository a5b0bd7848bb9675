/*
 * Builds the screens that are not tied to one area, through two independent entry points: one for
 * the popups that network steps use, and one for rewards, notices and covers. Neither keeps state
 * or depends on the other's result. The covers and transitions come at the end of the second, so
 * on equal sorting orders they hide the popups built before them.
 */
#include "app/screens/Screens.h"
#include "core/popups/ContentChangeNoticeUIController.h"
#include "core/popups/DefaultPopup.h"
#include "core/popups/ExitUIController.h"
#include "core/popups/InstantMsgUIController.h"
#include "core/popups/IntroAnimationUIController.h"
#include "core/popups/LevelBonusInfoUIController.h"
#include "core/popups/LinkedAccountUIController.h"
#include "core/popups/LoadingPopup.h"
#include "core/popups/NetworkErrorUIController.h"
#include "core/popups/NewReviewPopupUIController.h"
#include "core/popups/ReviewPopupUIController.h"
#include "core/popups/ScreenCoverUIController.h"
#include "core/rewards/InstantRewardUIController.h"
#include "core/rewards/RewardFxManager.h"
#include "core/tutorial/ScreenTransitionUIController.h"

namespace bf {

void BuildSystemPopups(Node& canvas) {
    DefaultPopup::Build(canvas);
    LoadingPopup::Build(canvas);
    NetworkErrorUIController::Build(canvas);
    InstantMsgUIController::Build(canvas);
}

void BuildSharedScreens(Node& canvas) {
    InstantRewardUIController::Build(canvas);
    RewardFxManager::Build(canvas);
    ExitUIController::Build(canvas);
    LinkedAccountUIController::Build(canvas);
    LevelBonusInfoUIController::Build(canvas);
    NewReviewPopupUIController::Build(canvas);
    ReviewPopupUIController::Build(canvas);
    // One notice is built for each value of Change, so a value added to that enum gets its own
    // notice without an edit here.
    for (const auto change : EnumValues<ContentChangeNoticeUIController::Change>()) {
        ContentChangeNoticeUIController::Build(canvas, change);
    }
    ScreenCoverUIController::Build(canvas);
    RetryCoverUIController::Build(canvas);
    ScreenTransitionUIController::Build(canvas);
    IntroAnimationUIController::Build(canvas);
}

}  // namespace bf
