#include "core/popups/IntroAnimationUIController.h"

#include "core/panel/Controls.h"
#include "core/sound/SfxController.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/player/PlayerDataArchive.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/time/Time.h"
#include "services/analytics/PollenEventController.h"

namespace bf {
namespace {

constexpr char kClip[] = "animation";
constexpr float kSkipAppearsAfter = 3;
constexpr float kSkipFadeSeconds = 1;

void ReportStep(const std::string& step) {
    if (!PlayerDataArchive::Instance()->Is_1_13_NewOnBoardingUser()) return;
    PollenEventController::TutorialStep("010_unit_unlock_and_battle", step);
}

}  // namespace

void IntroAnimationUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(skipButton, this, &IntroAnimationUIController::Skip);
}

void IntroAnimationUIController::SetOnUI_CustomSortingOrder() {
    animationDuration = introSkeleton->Duration(kClip);
    introSkeleton->Play(kClip);
    SfxController::Instance()->KeepBGM(SfxController::BGM::Normal, false);
    ReportStep("010_open_scene_start");
    OfferSkipLater();
    PanelController::SetOnUI_CustomSortingOrder();
    StopAllRoutines();
    StartRoutine(PlayToEnd());
}

void IntroAnimationUIController::OfferSkipLater() {
    skipButton->interactable = false;
    skipText->SetAlpha(0);
    tween::Kill(skipText);
    tween::Fade(skipText, 1, kSkipFadeSeconds).SetDelay(kSkipAppearsAfter).RealTime().OnComplete([this] {
        skipButton->interactable = true;
    });
}

void IntroAnimationUIController::Skip() {
    skipButton->interactable = false;
    timer = 2 * animationDuration;
    ReportStep("020_open_scene_skip");
}

// The cinematic follows the timer, which counts only what the player saw: a game put away finds it where it was left,
// as a film paused, where the first frame back, as long as the absence, would have played the rest unseen.
Routine IntroAnimationUIController::PlayToEnd() {
    for (timer = 0; timer < animationDuration; timer += Time::UnscaledDelta()) {
        introSkeleton->SetTrackTime(timer);
        co_await WaitFrame();
    }

    PlayerDataArchive::Instance()->SetIsIntroShowed();
    BFNetworkManager::Instance()->SaveData(
        this, [this] { CloseUI(); }, true);
    // The cinematic has ended for the player whether or not the save gets through at once.
    ReportStep("030_open_scene_end");
}

}  // namespace bf
