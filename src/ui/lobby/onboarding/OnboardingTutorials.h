#pragma once

#include "ui/lobby/tutorial/TutorialController.h"

namespace bf {

class BaseUnit;
class SkillDrag;

/// Adds the seven tutorials below to the manager.
void RegisterOnboardingTutorials(TutorialManager& manager);

/// What the tutorials of a new player share. Phase 0 starts, the last phase ends, and each between is as a rule one
/// hand over a control while a clear panel takes all other touches.
class OnboardingTutorial : public TutorialController {
public:
    using TutorialController::StartTutorial;
    void StartTutorial() override { PlayTutorialPhase(0); }

protected:
    struct HandStep {
        Ref<Button> button;
        float delay = 0;
        /// Reported when the step begins and when the hand is touched, unless empty.
        std::string guideStep = {};
        std::string selectStep = {};
        /// At the touch, before the button is pressed.
        Action onTouch = {};
    };

    OnboardingTutorial(int endPhase, std::string funnel = {}) : endPhase(endPhase), funnel(std::move(funnel)) {}

    /// A phase between the first and the last.
    virtual Routine PlayStep(int phase) = 0;
    /// A touch presses the button and plays the next phase. Without a button the tutorial ends.
    void Point(const HandStep& step);
    void PlayNextPhase() { PlayTutorialPhase(Phase + 1); }
    void Report(const std::string& step) const;
    Routine CoroutineTutorialPhase(int phase) override;

private:
    int endPhase;
    std::string funnel;
};

/// Leads to the shop and opens a normal box with a key, and once the box's screens have closed, leads back to Battle.
class DropBoxTutorial : public OnboardingTutorial {
public:
    enum TutorialPhase { Focus_Shop_Tab = 1, Focus_DropBox_Normal, EndTutorial };

protected:
    DropBoxTutorial(std::string funnel, Action setFlag)
        : OnboardingTutorial(EndTutorial, std::move(funnel)), setFlag(std::move(setFlag)) {}

private:
    Routine CoroutineTutorialPhase(int phase) override;
    Routine PlayStep(int phase) override;
    Routine LeadBackToBattle();

    Action setFlag;
};

/// The first box holds the rider and the wizard.
class v1_13_TutorialFirstDropBox : public DropBoxTutorial {
public:
    v1_13_TutorialFirstDropBox();
};

/// The second box holds the first skill.
class v1_13_TutorialSkillDropBox : public DropBoxTutorial {
public:
    v1_13_TutorialSkillDropBox();
};

/// Puts the wizard into the deck.
class v1_13_TutorialDeploy : public OnboardingTutorial {
public:
    enum TutorialPhase { Focus_Deploy_Icon = 1, Focus_Empty_Slot, Focus_Wizard, EndTutorial };

    v1_13_TutorialDeploy();

private:
    Routine PlayStep(int phase) override;
};

/// Opens the trait screen and leaves a guide's hand on the first trait, then on the Upgrade of its card.
class v1_13_TutorialTrait : public OnboardingTutorial {
public:
    enum TutorialPhase { Focus_Enahnce_Tab = 1, EndTutorial };

    v1_13_TutorialTrait();

private:
    Routine CoroutineTutorialPhase(int phase) override;
    Routine PlayStep(int phase) override;
    void SaveAndOpenTraits();
    void PointAtFirstTrait();
    void PointAtTakeButton();
};

/// Opens the quests window.
class v1_13_TutorialChallenge : public OnboardingTutorial {
public:
    enum TutorialPhase { Focus_Challenge_Icon = 1, EndTutorial };

    v1_13_TutorialChallenge() : OnboardingTutorial(EndTutorial) {}

private:
    Routine PlayStep(int phase) override;
};

/// In the first battle: takes the halfling's card. It stores nothing, and runs whenever that card is offered there.
class v1_13_TutorialHobbitUse : public OnboardingTutorial {
public:
    enum TutorialPhase { Select_Hobbit_Choice = 1, EndTutorial };

    v1_13_TutorialHobbitUse() : OnboardingTutorial(EndTutorial) {}

private:
    Routine PlayStep(int phase) override;
};

/// In the third battle: takes the meteor's card, then shows the drag that casts it. The lesson is over with the first
/// drag, or when the enemy pointed at falls.
class v1_13_TutorialSkillUse : public OnboardingTutorial {
public:
    enum TutorialPhase { Select_Skill_Choice = 1, Wait_Enemy, Drag_Skill_Use, Skill_Using, EndTutorial };

    v1_13_TutorialSkillUse();

private:
    Routine PlayStep(int phase) override;
    Routine ShowDrag();
    bool IsAwaitingDrag() const;
    void Disarm();
    void Complete();

    Ref<SkillDrag> drag;
    Ref<BaseUnit> enemy;
};

}  // namespace bf
