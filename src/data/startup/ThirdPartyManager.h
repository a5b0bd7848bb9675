#pragma once

#include "engine/scene/Component.h"

namespace bf {

/// Takes the game from launch to a loaded player: consent, sign-in, server time, maintenance check, configuration and
/// record. Each step starts the next when it succeeds, and one that fails waits on the network-error popup's retry.
class ThirdPartyManager : public Component {
public:
    /// `loadGameScene` ends the chain, once the archives are filled.
    explicit ThirdPartyManager(Action loadGameScene) : loadGameScene(std::move(loadGameScene)) {}

protected:
    void OnStart() override;

private:
    Routine DelayForTessaline();
    void TellStoredUnread(const std::string& reason);
    void AuthorizeToFirebase();
    void RequestServerTime();
    void CheckMaintenance();
    void RetrieveGameConfig();
    void RetrieveUserData();

    Action loadGameScene;
};

}  // namespace bf
