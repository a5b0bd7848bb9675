#pragma once

#include "engine/scene/Node.h"

namespace bf {

class SkeletonRenderer;

/// The landscape behind the battle and its day and night. Which of the four landscapes shows depends on the game mode
/// and the chapter.
class BackgroundController : public Component {
public:
    Ref<SkeletonRenderer> bgSkeleton;

    /// Day is shown, or being reached.
    bool IsDay() const { return isDay; }
    bool IsChanging() const { return isChanging; }

    void ChangeDayImmediately(bool day);
    void ChangeDayToNight(bool isSoundFx);
    void ChangeNightToDay(bool isSoundFx);

private:
    void OnCreate() override;
    void PlayChange(bool toDay, float timeScale);
    void BeginChange(bool toDay, float realSeconds);

    bool isDay = true;
    bool isChanging = false;
};

}  // namespace bf
