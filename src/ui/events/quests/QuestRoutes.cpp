/*
 * Takes the player from a quest or an achievement to the place where it can be worked on. Two
 * tables pair a destination function with the keys that lead to it, and both public functions
 * first check the unlock stage, then close the window, run the matching destination and report the
 * redirect to analytics. A player short of the stage gets a message instead, and the window stays
 * open. Attendance is the exception: its place is inside the window, so no table is asked.
 */
#include "ui/events/quests/QuestRoutes.h"

#include "config/quests/ChallengeTypeConfig.h"
#include "core/localization/LocalizationManager.h"
#include "core/popups/InstantMsgUIController.h"
#include "data/stage/StageDataArchive.h"
#include "services/analytics/PollenEventController.h"
#include "support/collections/Lists.h"
#include "ui/events/patrol/PatrolUIController.h"
#include "ui/events/quests/ChallengeUIController.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/progression/roster/UnitHeroUIController.h"
#include "ui/progression/units/CardUIController.h"
#include "ui/shop/window/ShopNormalTabUIController.h"
#include "ui/shop/window/ShopPackageTabUIController.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {
namespace {

using Goal = Enums::ChallengeClearType;
using Kind = Enums::DailyChallengeType;
using Tab = BottomTabUIController::Tab;
using Destination = void (*)();

// The tab is a template argument so that each instance is a plain function without parameters,
// which fits the Destination pointer in the tables.
template <Tab Selected>
void OpenTab() {
    BottomTabUIController::Instance()->SetTab(Selected);
}

// The bottom tab is switched before the shop's inner tab, and the controller is handed back so
// that a caller can go on to scroll, as Diamonds does.
ShopUIController& OpenShop(ShopUIController::TabType tab) {
    OpenTab<Tab::Shop>();
    ShopUIController::Instance()->SetTab(tab);
    return *ShopUIController::Instance();
}

void DropBoxes() { OpenShop(ShopUIController::TabType::Normal); }
void DailyShop() { OpenShop(ShopUIController::TabType::Normal).NormalTabUI->SetScroll_DailyShop(); }
void Diamonds() { OpenShop(ShopUIController::TabType::Normal).NormalTabUI->SetScroll_DiamondPackage(); }
void Roulette() { OpenShop(ShopUIController::TabType::Package).PackageTabUI->SetScroll_Roulette(); }
void Patrol() { PatrolUIController::Instance()->SetOnUI(); }
void PlayButton() { MainMenuUIController::Instance()->PlayButtonAnimation(); }
void RaidButton() { MainMenuUIController::Instance()->RaidButtonAnimation(); }

void LockedUnits() {
    OpenTab<Tab::UnitHero>();
    CardUIController::Instance()->SetScroll_UnlockUnit();
}

void Heroes() {
    OpenTab<Tab::UnitHero>();
    UnitHeroUIController::Instance()->SetTab(UnitHeroUIController::TabType::Hero);
}

template <class Key>
struct Route {
    Destination destination;
    std::vector<Key> keys;
};

// Several kinds can share a destination: Victory and UseEnergy both lead to the play button.
// Attendance has no row, since GoToQuest keeps it away from this table.
const std::vector<Route<Kind>> kQuestRoutes{
    {DailyShop, {Kind::BuyProduct}},
    {OpenTab<Tab::UnitHero>, {Kind::UpgradeUnit}},
    {DropBoxes, {Kind::OpenDropBox}},
    {Diamonds, {Kind::GetDiamondFromShop}},
    {Roulette, {Kind::UseRoulette}},
    {Patrol, {Kind::GetPatrolReward}},
    {PlayButton, {Kind::GetMeatFromAdCrow, Kind::Victory, Kind::UseSkill, Kind::GetUnitExp, Kind::UseEnergy}},
};

/// The quests whose stage must be won; the others only need it played.
constexpr std::array kNeedVictory{Kind::UpgradeUnit, Kind::GetUnitExp, Kind::UseEnergy};

const std::vector<Route<Goal>> kAchievementRoutes{
    {PlayButton, {Goal::NormalStageClear, Goal::TotalEnergyConsumed}},
    {OpenTab<Tab::Dungeon>, {Goal::GoldRushDungeonClear, Goal::ConquerorDungeonClear, Goal::BossDungeonClear}},
    {RaidButton, {Goal::RaidDungeonClear}},
    {LockedUnits, {Goal::UnlockedWarriorCount}},
    {OpenTab<Tab::UnitHero>,
     {Goal::WarriorCountAtLevel_3, Goal::WarriorCountAtLevel_6, Goal::WarriorCountAtLevel_9,
      Goal::WarriorCountAtLevel_12, Goal::WarriorCountAtLevel_15, Goal::WarriorCountAtPromotion_1,
      Goal::WarriorCountAtPromotion_2}},
    {Heroes,
     {Goal::UnlockedHeroCount, Goal::HeroCountAtLevel_5, Goal::HeroCountAtLevel_10, Goal::HeroCountAtLevel_20,
      Goal::HeroCountAtLevel_30}},
    {OpenTab<Tab::Enhance>, {Goal::TraitUpgradeCount, Goal::NewTraitCount}},
    {DailyShop, {Goal::DailyShopPurchaseCount}},
};

/// Closes the window; false when there is nowhere to go from there.
template <class Key>
bool Follow(const std::vector<Route<Key>>& routes, Key key) {
    // The window closes before the search, so a key without a route closes it too, and the caller
    // gets false.
    ChallengeUIController::Instance()->CloseUI();
    const auto* route = FindIf(routes, [key](const auto& each) { return Contains(each.keys, key); });
    if (route) route->destination();
    return route != nullptr;
}

bool IsReachedOrTell(const Stage& stage, bool needsVictory) {
    const auto stages = StageDataArchive::Instance();
    // UseEnergy, listed in kNeedVictory, asks for a cleared stage, while BuyProduct passes as soon
    // as the stage counts as played.
    if (needsVictory ? stages->IsStageClear(stage) : stages->IsStagePlayed(stage)) return true;
    InstantMsgUIController::Instance()->PlayLocalKeyMsg("pu_text_content_open_stage", stage.chapter_id, stage.stage_id);
    return false;
}

}  // namespace

void GoToQuest(Enums::ChallengeType family, Kind kind, const Stage& unlockStage) {
    if (!IsReachedOrTell(unlockStage, Contains(kNeedVictory, kind))) return;
    // Attendance must skip Follow, which would close the very window whose login tab is selected
    // below.
    if (kind != Kind::Attendance) Follow(kQuestRoutes, kind);
    // Sent whatever Follow returned, and for attendance too; an achievement is reported only when
    // a route was found.
    PollenEventController::QuestRedirect(family, static_cast<int>(kind));
    if (kind == Kind::Attendance) ChallengeUIController::Instance()->SetLoginTab();
}

void GoToAchievement(Goal goal, int stepIndex) {
    // Achievements ask only for a played stage, and the goal needs its entry in ChallengeTypeDict.
    if (!IsReachedOrTell(ChallengeTypeConfig::ChallengeTypeDict.at(goal).unlockStage, false)) return;
    if (Follow(kAchievementRoutes, goal)) {
        PollenEventController::QuestRedirect(Enums::ChallengeType::Achievement, stepIndex);
    }
}

}  // namespace bf
