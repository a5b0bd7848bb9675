#pragma once

#include "core/Enums.h"
#include "engine/scene/Component.h"
#include "services/analytics/PollenEventController.h"

namespace bf {

class Fortress;

/// The rules of one kind of battle; the state machine calls it at fixed points. The base keeps the play record for
/// analytics, counts the battle's real seconds, records the outcome and gives up.
class GameMode : public Component {
public:
    const Enums::GameMode Mode;
    Ref<Fortress> myFortress;
    Ref<Fortress> enemyFortress;
    PollenEventController::PlayData json_playData;

    /// The outcome of the battle that ended last.
    bool IsVictory() const { return victory; }
    /// Whole real seconds since the battle started.
    int realTimer() const { return realSeconds; }

    /// On becoming the current mode, and on entering Main.
    virtual void Initialized() { victory = false; }
    /// On entering Play, before the field is laid out.
    virtual void PreparePlay() {}
    virtual void GetChoice(int /*choice_id*/, float /*value*/) {}
    virtual void GetSpecialChoice(int /*choice_id*/, float /*factor_1*/, float /*factor_2*/, float /*factor_3*/) {}
    /// For every choice that is taken.
    virtual void GetChoice_AB(int /*choice_id*/) {}
    /// On entering Play, after the field is laid out.
    virtual void PlayMode();
    /// Back to the lobby, with nothing granted, recorded or shown.
    virtual void Surrend();
    virtual void EndMode(bool isVictory);
    /// Reports something that the player did.
    virtual void SetStageAction(const std::string& /*action*/) {}

protected:
    explicit GameMode(Enums::GameMode mode) : Mode(mode) {}

    /// Makes it day and enters Main.
    static void ReturnToLobby(bool isSkipped);
    /// Waits behind the loading popup, if need be, until `isSaved` answers true.
    static Routine WaitForSave(std::function<bool()> isSaved);

private:
    Routine CountRealSeconds();

    bool victory = false;
    int realSeconds = 0;
    RoutineHandle coroutineRealTimer;
};

}  // namespace bf
