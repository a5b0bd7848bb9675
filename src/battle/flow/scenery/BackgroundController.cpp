/*
 * Shows day and night with two clips per landscape, one for each direction of change. A steady sky
 * is the opposite clip frozen on its first frame, while a running change plays its clip at normal
 * speed. Both paths go through PlayChange, which asks the current mode for its landscape, so a
 * mode controller must exist before this component is created.
 */
#include "battle/flow/scenery/BackgroundController.h"

#include "battle/flow/modes/GameModeManager.h"
#include "core/sound/SfxController.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/tween/Tween.h"

namespace bf {
namespace {

// Real seconds for which a change counts as running
constexpr float kDuskSeconds = 4;
constexpr float kDawnSeconds = 10;

}  // namespace

void BackgroundController::OnCreate() { ChangeDayImmediately(true); }

void BackgroundController::ChangeDayImmediately(bool day) {
    tween::Kill(this);
    isDay = day;
    isChanging = false;
    // The first frame of the change that leads away from it.
    PlayChange(!day, 0);
}

void BackgroundController::ChangeDayToNight(bool isSoundFx) {
    if (isSoundFx) PlaySfx(&SfxController::Sfx_DayToNight);
    BeginChange(false, kDuskSeconds);
}

void BackgroundController::ChangeNightToDay(bool isSoundFx) {
    if (isSoundFx) PlaySfx(&SfxController::Sfx_NightToDay);
    BeginChange(true, kDawnSeconds);
}

void BackgroundController::BeginChange(bool toDay, float realSeconds) {
    // Drops the timer of an earlier change: a dawn begun 1 second into dusk would otherwise stop
    // counting as running after 3 seconds instead of 10.
    tween::Kill(this);
    isDay = toDay;
    isChanging = true;
    PlayChange(toDay, 1);
    tween::Delay(this, realSeconds, [this] { isChanging = false; }).RealTime();
}

void BackgroundController::PlayChange(bool toDay, float timeScale) {
    const int landscape = GameModeManager::Instance()->CurrentModeController()->GetLandscape();
    bgSkeleton->Play(fmt::format("{}_{}", toDay ? "night_to_day" : "day_to_night", landscape));
    bgSkeleton->timeScale = timeScale;
}

}  // namespace bf
