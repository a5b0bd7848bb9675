#pragma once

#include "ui/lobby/tutorial_scripts/StepScript.h"

namespace bf {

/// Takes the first free reward of the star pass.
class TutorialAchievement : public StepScript {
public:
    Target achievementInfo, freeRewardInfo;

    std::vector<script::Step> Steps() override;
};

/// Draws ten cards and levels the first card that can be levelled.
class TutorialCard : public StepScript {
public:
    Target enhanceTabInfo, summon10Info, summonResultInfo, upgradeInfo;

    std::function<bool()> isSummonResultOpen;

    std::vector<script::Step> Steps() override;
};

/// Grants some stone and spends it on the castle's HP.
class TutorialCastleUpgrade : public StepScript {
public:
    Target enhanceTabInfo, castleTabInfo, hpUpgradeInfo;

    std::vector<script::Step> Steps() override;
};

/// Leads into a dungeon. It starts only when it is told which.
class TutorialDungeon : public StepScript {
public:
    Target dungeonTabInfo, enterGoldDungeonInfo, enterConquerorDungeonInfo, enterBossDungeonInfo, playInfo;

    void StartTutorial() override {}
    void StartTutorial(Enums::Dungeon dungeon) override;
    std::vector<script::Step> Steps() override;

private:
    void Report(const std::string& step) const override;

    Enums::Dungeon dungeonType = Enums::Dungeon::Count;
};

/// After a first defeat: draws a card and levels the halfling.
class TutorialFirstFailed : public StepScript {
public:
    Target cardTabInfo, summon1Info, upgradeInfo, summonResultInfo;

    std::function<bool()> isSummonResultOpen;

    std::vector<script::Step> Steps() override;
};

/// Opens the choice of difficulty.
class TutorialHardStage : public StepScript {
public:
    Target stageIconInfo;

    std::vector<script::Step> Steps() override;
};

/// Opens the first hero's screen and explains its parts.
class TutorialHeroExplain : public StepScript {
public:
    Target unitTabInfo, heroTabInfo, heroLevelInfo, heroEffectInfo, heroUpgradeInfo;

    std::vector<script::Step> Steps() override;
};

/// Introduces the first hero.
class TutorialHeroUnlock : public StepScript {
public:
    Target heroAnchor;

    std::vector<script::Step> Steps() override;
};

/// Buys the root of the old trait tree.
class TutorialTrait : public StepScript {
public:
    Target enhanceTabInfo, traitUpgradeInfo;

    std::vector<script::Step> Steps() override;
};

/// Explains promotion.
class TutorialUnitPromotion : public StepScript {
public:
    std::vector<script::Step> Steps() override;
};

/// Announces the army screen and levels the archer.
class TutorialUnitUpgrade : public StepScript {
public:
    Target cardTabInfo, unitTabInfo, upgradeInfo;

    /// In the lobby, with some card ready for its next level.
    static bool IsTutorialPlayable();

    std::vector<script::Step> Steps() override;

private:
    void Report(const std::string& step) const override;
};

}  // namespace bf
