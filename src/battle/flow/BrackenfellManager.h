#pragma once

#include <vector>

#include "core/Singleton.h"

namespace bf {

class BackgroundController;
class WaveManager;

/// The root of the game scene. It starts the game once everything else in the scene has been created, and owns the two
/// values that decide how fast battle time runs: the game speed and the pause flag.
class BrackenfellManager : public MySingletonOnScene<BrackenfellManager> {
public:
    Ref<WaveManager> WaveMgr;
    Ref<BackgroundController> BgCont;

    bool isGamePause() const { return paused; }
    float GameSpeed() const { return gameSpeed; }

    /// Works the speed out afresh; the time scale follows at the next `IsGamePause`.
    void SetGameSpeed();
    /// Pauses or resumes. There is no count: the latest call wins.
    void IsGamePause(bool isPause);
    /// Pauses for a popup that holds the battle still while it is open, and remembers whether it was paused already.
    void HoldPause(Owner holder);
    /// Gives back what the holder found, unless a popup that paused after it still holds: that one gives it back when
    /// it lets go, so that a popup closed beneath another leaves the battle still.
    void ReleasePause(Owner holder);
    /// Both of the above, with the pause left as it is.
    void ApplyGameSpeed();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFocus(bool focused) override;
    void OnDestroy() override;

    struct PauseHold {
        Owner holder;
        bool wasPaused = false;
    };

    bool paused = false;
    float gameSpeed = 1;
    /// The first taken first.
    std::vector<PauseHold> pauseHolds;
};

}  // namespace bf
