#pragma once

#include "core/Singleton.h"
#include "engine/time/Routine.h"

namespace bf {

/// Hands out the free steps that the player had earned but not claimed when a time-limited package ended, once the
/// player is idle in the lobby.
class PackageManager : public MySingletonOnScene<PackageManager> {
public:
    /// Takes one step of each ended package. The archive's reports start it again every second.
    void GetAllNotReceivedFreeProduct();

private:
    void OnStart() override;
    Routine GrantWhenIdle();
    void GrantUnclaimedSteps();

    RoutineHandle receivedFreeProductCoroutine;
};

}  // namespace bf
