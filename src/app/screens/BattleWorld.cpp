/*
 * Builds what a battle is played with, apart from its screens: the camera, the managers, the field
 * with its fortresses, and the game modes. Most managers get a node of their own under the root,
 * while the field's parts are built under one shared node. CombatField makes the fortresses once,
 * and the modes and the special stages are then wired to those same objects rather than making
 * their own. BrackenfellManager goes on the root itself and is handed the wave and background
 * managers.
 */
#include "app/screens/Screens.h"
#include "battle/combat/CombatField.h"
#include "battle/combat/fortress/CannonFortress.h"
#include "battle/combat/fortress/GoldMine.h"
#include "battle/combat/fortress/RaidBossFortress.h"
#include "battle/combat/skills/SkillManager.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/debug/CheatManager.h"
#include "battle/flow/debug/ComponentSettingManager.h"
#include "battle/flow/modes/BossMode.h"
#include "battle/flow/modes/ConquerorMode.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/flow/modes/GoldRushMode.h"
#include "battle/flow/modes/NormalMode.h"
#include "battle/flow/modes/RaidMode.h"
#include "battle/flow/modes/SpecialStageManager.h"
#include "battle/flow/scenery/BackgroundController.h"
#include "battle/flow/scenery/CameraController.h"
#include "battle/units/field/Battlefield.h"
#include "battle/units/field/GameBoard.h"
#include "battle/units/field/PathFindingManager.h"
#include "battle/units/roster/UnitManager.h"
#include "battle/units/roster/UnitTemplates.h"
#include "battle/units/roster/WaveManager.h"
#include "battle/units/walkers/InjuredSoldier.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "services/ads/InterstitialAdsManager.h"
#include "ui/kit/Theme.h"

namespace bf {
namespace {

constexpr int kBackgroundOrder = -100;
constexpr int kScreenEffectOrder = 95;
/// The walkers of special stages set out this far from the middle, in the half of those who are after them.
constexpr float kWalkerStartX = 1.6f;
constexpr float kWalkerGoalX = 3.2f;

// Adds a manager under a node named after its class. Unlike PlaceOnce in the start-up scene, it
// does not look for an existing instance, so each build of the scene makes a new one.
template <class Manager>
Manager& AddManager(Node& parent) {
    Node& node = parent.AddChild();
    auto& manager = node.Add<Manager>();
    node.name = ClassName(manager);
    return manager;
}

// The skeleton's name serves twice, as the node's name and as the data that the renderer shows.
SkeletonRenderer& AddScenery(Node& parent, const std::string& skeleton, int sortingOrder) {
    auto& view = parent.AddChild(skeleton).Add<SkeletonRenderer>();
    view.SetData(skeleton);
    view.sortingOrder = sortingOrder;
    return view;
}

void BuildCamera(Node& root) {
    Node& node = root.AddChild("Main Camera");
    node.SetPosition(field::kCameraPosition);
    auto& camera = node.Add<Camera>();
    camera.background = kit::kNight;
    node.Add<CameraController>();
    node.Add<CameraSizeToResolution>().mainCam = camera;
}

// The start takes the opposite sign to the goal, so each walker crosses the middle. The thief,
// with heading 1, goes from x = -1.6 to 3.2; the soldier, with heading -1, goes from 1.6 to -3.2.
// Both keep to the height of the lane's centre.
SpecialStageManager::WalkerRoute BuildRoute(Node& parent, bool isThief) {
    const float heading = isThief ? 1 : -1;
    return {BuildWalker(parent, isThief),
            {-heading * kWalkerStartX, field::kLaneCenter.y},
            {heading * kWalkerGoalX, field::kLaneCenter.y}};
}

// Shares one set of fortresses among the modes, so the field has to be built before this runs. The
// enemy and cannon fortresses each serve twice: in the special stages, and as the opponent in
// BossMode and ConquerorMode.
void BuildGameModes(Node& root, const CombatField& fortresses) {
    auto& specialStages = AddManager<SpecialStageManager>(root);
    specialStages.commonFortress = fortresses.enemyFortress;
    specialStages.cannonFortress = fortresses.cannonFortress;
    specialStages.injuredSoldier = BuildRoute(specialStages.GetNode(), false);
    specialStages.thief = BuildRoute(specialStages.GetNode(), true);

    auto& modes = AddManager<GameModeManager>(root);
    // NormalMode is given no enemy fortress here. It gets the special stage manager instead, which
    // holds both the common and the cannon fortress.
    auto& normal = modes.AddMode<NormalMode>();
    normal.myFortress = fortresses.myFortress;
    normal.specialStageManager = specialStages;

    // Sets the player's fortress against the one opponent that a mode is played against; the
    // player's side is the same in all four.
    const auto pit = [&](GameMode& mode, Fortress& enemy) {
        mode.myFortress = fortresses.myFortress;
        mode.enemyFortress = enemy;
    };
    pit(modes.AddMode<GoldRushMode>(), *fortresses.goldMine);
    pit(modes.AddMode<ConquerorMode>(), *fortresses.cannonFortress);
    pit(modes.AddMode<BossMode>(), *fortresses.enemyFortress);
    pit(modes.AddMode<RaidMode>(), *fortresses.raidBoss);
}

void BuildGameManager(Node& root) {
    auto& game = AddManager<GameManager>(root);
    game.snowFx = AddScenery(game.GetNode(), "screen_snow", kScreenEffectOrder);
    game.forthekingFx = AddScenery(game.GetNode(), "screen_fortheking", kScreenEffectOrder);
    // The list holds copies of the two handles, but they still lead to the same renderers, so the
    // settings reach the real effects. Both start hidden and are left on unscaled time.
    for (const auto& effect : {game.snowFx, game.forthekingFx}) {
        effect->unscaledTime = true;
        effect->SetActive(false);
    }
}

}  // namespace

void BuildBattleWorld(Node& root) {
    BuildCamera(root);
    AddManager<CheatManager>(root);
    AddManager<ComponentSettingManager>(root);
    AddManager<InterstitialAdsManager>(root);
    AddManager<ChoiceManager_AB>(root);
    BuildGameManager(root);

    Node& lane = root.AddChild("Field");
    GameBoard::Build(lane);
    PathFindingManager::Build(lane);
    // CombatField::Build is called first, as the argument, so the fortresses exist before any mode
    // is wired to them.
    BuildGameModes(root, CombatField::Build(lane));
    UnitManager::Build(lane);
    SkillManager::Build(lane);

    // On the scene's root, which is created last of all.
    auto& game = root.Add<BrackenfellManager>();
    game.WaveMgr = AddManager<WaveManager>(root);
    game.BgCont = AddManager<BackgroundController>(root);
    game.BgCont->bgSkeleton = AddScenery(game.BgCont->GetNode(), "battlefield", kBackgroundOrder);
    game.BgCont->bgSkeleton->fillsView = true;
}

}  // namespace bf
