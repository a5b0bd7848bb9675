// Where the scripts point. Some were written for controls that the game no longer has (a card summon on the army
// screen, the meat buttons); a script ends at such a step.

#include "battle/combat/fortress/CannonFortress.h"
#include "battle/flow/choices/ChoiceItem.h"
#include "battle/flow/choices/ChoiceUIController_AB.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "battle/flow/modes/SpecialStageManager.h"
#include "battle/flow/scenery/AdCrow.h"
#include "battle/units/roster/UnitManager.h"
#include "battle/units/unit/BaseUnit.h"
#include "battle/units/walkers/InjuredSoldier.h"
#include "core/localization/LocalizedTMP.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "ui/events/star_pass/AchievementUIController.h"
#include "ui/gacha/summon/SummonResultUIController.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/tutorial_scripts/BattleScripts.h"
#include "ui/lobby/tutorial_scripts/LobbyScripts.h"
#include "ui/progression/heroes/HeroInfoTabs.h"
#include "ui/progression/heroes/HeroInfoUIController_New.h"
#include "ui/progression/roster/UnitHeroUIController.h"

namespace bf {
namespace {

using script::Target;

/// Nothing for a hidden node.
TutorialInfo At(Ref<Node> node) {
    // An empty result has no `focusAnchor`, and that is what `StepScript` tests to see that a
    // target is missing.
    return node && node->IsActiveInHierarchy() ? TutorialInfo{node, node->Get<Button>()} : TutorialInfo{};
}

// The conversion to `Ref<Node>` picks the overload above, so a component on a hidden node also
// gives nothing. A null reference is caught before its node is asked for.
TutorialInfo At(Ref<Component> component) { return component ? At(Ref<Node>(component->GetNode())) : TutorialInfo{}; }

// Walks depth first, a parent before its children, so `shown` is in tree order. A hidden node cuts
// off its whole subtree, while a matching node is still searched for further matches below it.
void Collect(Node& node, std::string_view name, std::vector<Ref<Node>>& shown) {
    if (!node.IsActiveInHierarchy()) return;
    if (node.name == name) shown.push_back(node);
    for (const auto& child : node.ChildNodes()) Collect(*child, name, shown);
}

/// Of the shown nodes of that name on a screen, the first or a later one.
Target Named(std::string screen, std::string name, size_t index = 0) {
    // The names are captured by value because the function outlives this call, and the tree is
    // searched again at each use. The index counts over all shown screens of that name together:
    // with two matches, 1 gives the second and 2 gives nothing.
    return [=] {
        std::vector<Ref<Node>> screens, shown;
        Collect(scene::Root(), screen, screens);
        for (const auto& each : screens) Collect(*each, name, shown);
        return index < shown.size() ? At(shown[index]) : TutorialInfo{};
    };
}

Target Hud(std::string name) { return Named("MainBattleUIController", std::move(name)); }

// Keeps a pointer to the member rather than the tab itself, so the button is read when the step
// comes. The tab bar and this tab must exist by then, but not yet while the scripts are being
// built.
Target Tab(Ref<TabInfoUI> BottomTabUIController::*tab) {
    return [tab] { return At(Ref<Component>(((*BottomTabUIController::Instance()).*tab)->tabButton)); };
}

/// A public part of a screen or manager.
template <class Holder, class Part>
Target PartOf(Ref<Part> Holder::*part) {
    // The kind of part is settled at compile time: a node goes to `At` as it is, and anything else
    // is passed as a component. If no holder is found in the scene, the target is missing and
    // nothing is read through it.
    return [part] {
        const auto holder = scene::Find<Holder>();
        if constexpr (std::is_same_v<Part, Node>) {
            return holder ? At((*holder).*part) : TutorialInfo{};
        } else {
            return holder ? At(Ref<Component>((*holder).*part)) : TutorialInfo{};
        }
    };
}

// Takes the getter as a parameter so that the thief and the injured soldier share one lookup.
// Without a stage manager the result is null, which both callers turn into a missing target.
Ref<InjuredSoldier> WalkerOf(Ref<InjuredSoldier> (SpecialStageManager::*get)() const) {
    const auto stage = scene::Find<SpecialStageManager>(true);
    return stage ? ((*stage).*get)() : Ref<InjuredSoldier>();
}

Target Walker(Ref<InjuredSoldier> (SpecialStageManager::*get)() const) {
    return [get] { return At(Ref<Component>(WalkerOf(get))); };
}

/// The bar over the walker's head, which the stage's goal hangs on.
Target WalkerHp(Ref<InjuredSoldier> (SpecialStageManager::*get)() const) {
    // The walker is checked before its gauge is read, and `At` then checks the gauge on its own,
    // so a shown walker with a hidden bar still gives nothing.
    return [get] {
        const auto walker = WalkerOf(get);
        return walker ? At(walker->gaugeObject) : TutorialInfo{};
    };
}

// Not the same as leaving a `Target` unset. An unset one means that the step needs no target and
// carries on, while this one is asked, finds nothing and so sends the script to its last step.
TutorialInfo Retired() { return {}; }

// The button counts only while the pass is open, and only the pass of the normal difficulty is
// asked.
TutorialInfo FreeStarPassReward() {
    const auto pass = AchievementUIController::Of(Enums::StageDifficulty::Normal);
    return pass && pass->IsOpen() ? At(Ref<Component>(pass->GetFreeButton())) : TutorialInfo{};
}

// Filled in directly instead of through `At`, so the button is returned even while it is hidden.
TutorialInfo SummonResultClose() {
    const auto button = SummonResultUIController::Instance()->GetCloseButton();
    return {button->GetNode(), button};
}

bool IsSummonResultOpen() { return SummonResultUIController::Instance()->IsOpen(); }

// Takes whichever enemy heads the manager's list, with no comparison of distance. The list may be
// empty between enemies, and then the target is missing.
TutorialInfo FirstEnemy() {
    const auto enemies = UnitManager::Instance()->GetTotalEnemyList();
    return enemies.empty() ? TutorialInfo{} : At(enemies.front()->RealCenterAnchor);
}

TutorialInfo Crow() { return At(AdCrow::Instance()->Bird()); }

// Relies on `At` giving no button for a hidden node: when "speedOff" is not on show, the target
// falls to "speedOn". Each `Hud` call builds a lookup that is run at once, so the answer fits the
// moment of the step.
TutorialInfo SpeedButton() {
    const TutorialInfo normalSpeed = Hud("speedOff")();
    return normalSpeed.button ? normalSpeed : Hud("speedOn")();
}

// Each script gets a child node of its own under the manager. The name is set last because
// `ClassName` needs the finished script. The reference is returned so that the caller can fill in
// the targets.
template <class Script>
Script& Add(TutorialManager& manager) {
    Node& node = manager.GetNode().AddChild();
    auto& script = node.Add<Script>();
    node.name = ClassName(script);
    return script;
}

// Only stores functions; no screen is searched here, so the screens need not be open yet. A shared
// target such as `armyTab` is copied into each script that uses it.
void BuildLobbyScripts(TutorialManager& manager) {
    const Target armyTab = Tab(&BottomTabUIController::unitHeroTab);
    const Target enhanceTab = Tab(&BottomTabUIController::traitTab);
    const Target levelUpUnit = Named("UnitInfoUIController_New", "upgrade");

    auto& achievement = Add<TutorialAchievement>(manager);
    achievement.achievementInfo = Named("MainMenuUIController", "starPass");
    achievement.freeRewardInfo = FreeStarPassReward;

    auto& card = Add<TutorialCard>(manager);
    card.enhanceTabInfo = armyTab;
    card.summon10Info = Retired;
    card.summonResultInfo = SummonResultClose;
    card.isSummonResultOpen = IsSummonResultOpen;
    card.upgradeInfo = levelUpUnit;

    auto& castle = Add<TutorialCastleUpgrade>(manager);
    castle.enhanceTabInfo = enhanceTab;
    castle.castleTabInfo = Named("EnhanceUIController", "castleTab");
    castle.hpUpgradeInfo = Named("EnhanceUIController", "upgrade");

    auto& dungeon = Add<TutorialDungeon>(manager);
    dungeon.dungeonTabInfo = Tab(&BottomTabUIController::dungeonTab);
    // The index counts the shown "enter" buttons from the top of the tree, so 0, 1 and 2 mean
    // gold, conqueror and boss only while all three are on show in that order. Moving a row on
    // that screen means changing these numbers too.
    dungeon.enterGoldDungeonInfo = Named("DungeonTabUIController", "enter", 0);
    dungeon.enterConquerorDungeonInfo = Named("DungeonTabUIController", "enter", 1);
    dungeon.enterBossDungeonInfo = Named("DungeonTabUIController", "enter", 2);
    dungeon.playInfo = Named("DungeonEnterUIController", "enter");

    auto& firstFailed = Add<TutorialFirstFailed>(manager);
    firstFailed.cardTabInfo = armyTab;
    firstFailed.summon1Info = Retired;
    firstFailed.summonResultInfo = SummonResultClose;
    firstFailed.isSummonResultOpen = IsSummonResultOpen;
    firstFailed.upgradeInfo = levelUpUnit;

    Add<TutorialHardStage>(manager).stageIconInfo = Named("MainMenuUIController", "chapter");

    auto& hero = Add<TutorialHeroExplain>(manager);
    hero.unitTabInfo = armyTab;
    hero.heroTabInfo = PartOf(&UnitHeroUIController::heroTabButton);
    hero.heroLevelInfo = PartOf(&HeroInfoUIController_New::heroLevelTMP);
    hero.heroEffectInfo = PartOf(&HeroInfoUIController_New::abilityTab);
    hero.heroUpgradeInfo = PartOf(&HeroInfoUIController_New::buttonAnchor);

    Add<TutorialHeroUnlock>(manager).heroAnchor = armyTab;

    auto& trait = Add<TutorialTrait>(manager);
    trait.enhanceTabInfo = enhanceTab;
    trait.traitUpgradeInfo = Named("UpgradeUIController", "normal");

    Add<TutorialUnitPromotion>(manager);

    auto& unitUpgrade = Add<TutorialUnitUpgrade>(manager);
    unitUpgrade.cardTabInfo = armyTab;
    unitUpgrade.unitTabInfo = PartOf(&UnitHeroUIController::unitTabButton);
    unitUpgrade.upgradeInfo = levelUpUnit;
}

// As in the lobby, the targets are only looked up when a step asks, so these scripts can be built
// with no battle running, no enemy on the field and no walker on the stage.
void BuildBattleScripts(TutorialManager& manager) {
    auto& meat = Add<TutorialChargeMeat>(manager);
    meat.focusUnitTransform = FirstEnemy;
    meat.summonHobbit = Hud("slot");

    Add<TutorialFreeAdCrow>(manager).adCrowTransform = Crow;
    Add<TutorialFreeSpeedUp>(manager).speedUpInfo = SpeedButton;
    Add<TutorialGameStart>(manager);
    Add<TutorialGetBonusMeat>(manager).bonusMeatInfo = Hud("boost");
    Add<TutorialGetGoldChoice>(manager);
    Add<TutorialGetSpecialChoice>(manager);
    Add<TutorialHeroUsed>(manager).heroButtonAnchor = Hud("hero");
    // Index 1 is the second shown node called "name" on the choice screen, not the first.
    Add<TutorialSelectChoice>(manager).categoryInfo = Named("ChoiceUIController_AB", "name", 1);

    auto& cannon = Add<TutorialSpecialStage_CannonFortress>(manager);
    cannon.focusCannonTransform = PartOf(&SpecialStageManager::cannonFortress);
    cannon.cannonGauge = Hud("cannon");

    auto& thief = Add<TutorialSpecialStage_ChaseThief>(manager);
    thief.focusThiefTransform = Walker(&SpecialStageManager::GetThief);
    thief.thiefHp = WalkerHp(&SpecialStageManager::GetThief);

    Add<TutorialSpecialStage_HeroAppearance>(manager).heroIcon = Hud("hero");
    Add<TutorialSpecialStage_Smog>(manager);

    auto& rescue = Add<TutorialSpeicalStage_RescueInjured>(manager);
    rescue.focusInjuredTransform = Walker(&SpecialStageManager::GetInjuredSoldier);
    rescue.injuredHp = WalkerHp(&SpecialStageManager::GetInjuredSoldier);

    Add<TutorialUnitSummon>(manager).focusUnitTransform = FirstEnemy;
}

}  // namespace

// Each call adds a fresh child node for every script, so a second call on the same manager would
// leave it with two of each.
void BuildTutorialScripts(TutorialManager& manager) {
    BuildLobbyScripts(manager);
    BuildBattleScripts(manager);
}

}  // namespace bf
