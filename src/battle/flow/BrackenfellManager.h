#pragma once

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
    /// Both of the above, with the pause left as it is.
    void ApplyGameSpeed();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFocus(bool focused) override;
    void OnDestroy() override;

    bool paused = false;
    float gameSpeed = 1;
};

}  // namespace bf
