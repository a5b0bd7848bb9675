#pragma once

#include "ui/lobby/tutorial_scripts/StepScript.h"

namespace bf {

/// Shows the first enemy, drops meat and has the summon button tapped three times.
class TutorialChargeMeat : public StepScript {
public:
    Target focusUnitTransform, summonHobbit;

    std::vector<script::Step> Steps() override;
};

/// Shows the crow, and pays for its ad with a ticket.
class TutorialFreeAdCrow : public StepScript {
public:
    Target adCrowTransform;

    std::vector<script::Step> Steps() override;
};

/// Explains the speed button and presses it.
class TutorialFreeSpeedUp : public StepScript {
public:
    Target speedUpInfo;

    std::vector<script::Step> Steps() override;
};

/// A welcome. It stays marked as playing until it is cancelled.
class TutorialGameStart : public StepScript {
public:
    std::vector<script::Step> Steps() override;

private:
    void Report(const std::string& step) const override;
};

/// Takes the bonus meat.
class TutorialGetBonusMeat : public StepScript {
public:
    Target bonusMeatInfo;

    std::vector<script::Step> Steps() override;
};

/// Explains a rare choice before and after it is taken, and leaves the game paused.
class TutorialGetGoldChoice : public StepScript {
public:
    void NextPhaseShowGoldChoice() { PlayTutorialPhase(2603); }
    std::vector<script::Step> Steps() override;
};

/// Explains a special choice before and after it appears, and leaves the game paused.
class TutorialGetSpecialChoice : public StepScript {
public:
    void GetNextPhase() { PlayTutorialPhase(2403); }
    std::vector<script::Step> Steps() override;
};

/// Shows the hero button.
class TutorialHeroUsed : public StepScript {
public:
    Target heroButtonAnchor;

    std::vector<script::Step> Steps() override;
};

/// Explains the choice screen, and leaves the game paused.
class TutorialSelectChoice : public StepScript {
public:
    Target categoryInfo;

    std::vector<script::Step> Steps() override;
};

/// Shows the enemy's cannon and its gauge.
class TutorialSpecialStage_CannonFortress : public StepScript {
public:
    Target focusCannonTransform, cannonGauge;

    std::vector<script::Step> Steps() override;
};

/// Shows the thief and how the chase stands.
class TutorialSpecialStage_ChaseThief : public StepScript {
public:
    Target focusThiefTransform, thiefHp;

    std::vector<script::Step> Steps() override;
};

/// Tells that a hero will come to help.
class TutorialSpecialStage_HeroAppearance : public StepScript {
public:
    Target heroIcon;

    std::vector<script::Step> Steps() override;
};

/// Warns of the fog.
class TutorialSpecialStage_Smog : public StepScript {
public:
    std::vector<script::Step> Steps() override;
};

/// Shows the wounded soldier and how the rescue stands.
class TutorialSpeicalStage_RescueInjured : public StepScript {
public:
    Target focusInjuredTransform, injuredHp;

    std::vector<script::Step> Steps() override;
};

/// A welcome, and the first enemy. It stays marked as playing until it is cancelled.
class TutorialUnitSummon : public StepScript {
public:
    Target focusUnitTransform;

    std::vector<script::Step> Steps() override;
};

}  // namespace bf
