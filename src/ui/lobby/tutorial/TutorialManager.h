#pragma once

#include "core/Enums.h"
#include "core/Singleton.h"
#include "support/collections/OrderedMap.h"

namespace bf {

class TutorialController;

/// Knows every scripted tutorial and plays one at a time.
class TutorialManager : public MySingletonOnScene<TutorialManager> {
public:
    BF_NESTED_ENUM(TutorialType, v1_13_FirstDropBox = 0, v1_13_Deploy = 1, v1_13_SkillDropBox = 2, v1_13_SkillUse = 3,
                   v1_13_Trait = 4, v1_13_Challenge = 5, v1_13_HobbitUse = 6);

    /// Builds the manager and the overlay.
    static TutorialManager& Build(Node& parent);

    /// For the scene: adds the controller of a tutorial, on a node of its own.
    template <class Controller>
    Controller& Register(TutorialType type) {
        auto& controller = GetNode().AddChild(std::string(EnumName(type))).Add<Controller>();
        controller.SetTutorialType(type);
        tutorialDict.Set(type, controller);
        return controller;
    }

    bool IsTutorialPlay() const { return isTutorialPlay; }
    TutorialType CurrentTutorial() const { return currentTutorial; }
    Ref<TutorialController> CurrentTutorialController() const { return currentController; }

    /// Dropped while another one plays, and for a type without a controller.
    void PlayTutorial(TutorialType tutorial, Enums::Dungeon dungeonType = Enums::Dungeon::Count);
    /// Stops the script and leaves the overlay as it is.
    void CancelTutorial();
    /// For the end of a battle: stops the script and takes the overlay away.
    void Abort();
    void SetIsTutorialPlaying(bool isPlaying);

private:
    OrderedMap<TutorialType, Ref<TutorialController>> tutorialDict;
    bool isTutorialPlay = false;
    TutorialType currentTutorial{};
    Ref<TutorialController> currentController;
};

}  // namespace bf
