#pragma once

#include <algorithm>

#include "core/Enums.h"
#include "engine/scene/Component.h"
#include "services/analytics/PollenEventController.h"

namespace bf {

class Fortress;
class LocalizedTMP;

/// The rules of one kind of battle; the state machine calls it at fixed points. The base keeps the play record for
/// analytics, counts the battle's real seconds, records the outcome and gives up.
class GameMode : public Component {
public:
    /// What is laid out on the battle grid.
    struct Field {
        int index = 0;  ///< of the map of obstacles; 0 for none
        int type = 0;   ///< anything but 0 adds fog
    };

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
    virtual Field GetField() const { return {}; }
    /// Which of the four backgrounds shows, from 1.
    virtual int GetLandscape() const { return 1; }
    /// Names the battle at the top of the HUD.
    virtual void ShowTitle(LocalizedTMP& /*title*/) const {}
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

    /// Game seconds from a battle's end to its result.
    static constexpr float kFortressFallSeconds = 2.8f;

    /// Leaves the field to the next mode's enemy.
    void OnDisable() override;
    /// Shows the player's castle at full HP.
    void RaiseOwnFortress(Action onFall);
    static void CountGamePlayed();
    /// Makes it day and enters Main.
    static void ReturnToLobby(bool isSkipped);
    static int LandscapeOfChapter(int chapter) { return std::clamp((chapter + 1) / 2, 1, 4); }

    /// Saves in the background.
    void Save(Action onSaved = {});
    /// Waits, behind the loading popup if need be, until every save it asked for has succeeded.
    Routine WaitForSave();

private:
    Routine CountRealSeconds();

    bool victory = false;
    /// Saves asked for and not yet done; a battle may ask at its start and at its end.
    int savesUnderWay = 0;
    int realSeconds = 0;
    RoutineHandle coroutineRealTimer;
};

}  // namespace bf
