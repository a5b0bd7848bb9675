#pragma once

#include "battle/flow/modes/GameMode.h"
#include "core/Singleton.h"
#include "support/collections/OrderedMap.h"

namespace bf {

class BossMode;
class ConquerorMode;
class GoldRushMode;
class NormalMode;
class RaidMode;

/// Holds a controller for each game mode, each on a node of its own, and keeps exactly one of them active.
class GameModeManager : public MySingletonOnScene<GameModeManager> {
public:
    /// For the scene: adds a mode's controller, which starts inactive.
    template <class Controller>
    Controller& AddMode() {
        Node& node = GetNode().AddChild();
        node.SetActive(false);
        auto& controller = node.Add<Controller>();
        node.name = ClassName(controller);
        controllers.Set(controller.Mode, controller);
        return controller;
    }

    /// Makes the mode current and initialises it, also when it is current already.
    void ChangeGameMode(Enums::GameMode gameMode);

    Enums::GameMode CurrentGameMode() const { return currentGameMode; }
    Ref<GameMode> CurrentModeController() const { return controllers.ValueOr(currentGameMode); }
    Ref<NormalMode> GetNormalModeController() const;
    Ref<GoldRushMode> GetGoldRushModeController() const;
    Ref<ConquerorMode> GetConquerorModeController() const;
    Ref<BossMode> GetBossModeController() const;
    Ref<RaidMode> GetRaidModeController() const;

private:
    template <class Controller>
    Ref<Controller> ControllerOf(Enums::GameMode mode) const {
        return static_cast<Controller&>(*controllers.at(mode));
    }

    OrderedMap<Enums::GameMode, Ref<GameMode>> controllers;
    Enums::GameMode currentGameMode = Enums::GameMode::NormalMode;
};

}  // namespace bf
