/*
 * Assembles the battle managers and five fortresses under one parent. Each build function creates
 * a temporary Builder, which adds the node and component, places the points common to all kinds
 * and offers helpers for layers, effects, gauges and towers; the function then adds what is
 * particular to its kind. Positions are written once, for the player's side, and mirrored for the
 * enemy, so every new point has to pass through Builder::At or a helper that calls it. The
 * returned references stay usable because the nodes belong to the parent, not to the Builder.
 */
#include "battle/combat/CombatField.h"

#include "battle/combat/FieldArt.h"
#include "battle/combat/effects/AreaAttackSpriteManager.h"
#include "battle/combat/effects/FxManager.h"
#include "battle/combat/fortress/CannonFortress.h"
#include "battle/combat/fortress/EnemyFortressVitalGaugeController.h"
#include "battle/combat/fortress/GoldMine.h"
#include "battle/combat/fortress/RaidBossFortress.h"
#include "battle/combat/fortress/TowerAttackModule.h"
#include "battle/combat/gimmicks/GimmickManager.h"
#include "battle/combat/missiles/MissileManager.h"
#include "battle/units/field/Battlefield.h"
#include "battle/units/unit/UnitHitBox.h"

namespace bf {
namespace {

using field::AddArt;
using field::AddPoint;
using GaugeType = VitalGaugeController::GaugeType;

// A fortress's node is the middle of its picture. The points below are measured from it, with x towards the lane.
constexpr Vec2 kEnemyPosition{3.78f, 2.8f};
constexpr Vec2 kGround{0, -1.25f};
// The subtraction cancels the fortress's own position. The enemy node stands at x = 3.78 and
// mirrors this offset, so its barricade lands at 3.78 - (3.78 - kBarricadeX) = kBarricadeX in the
// world, and at the lane's centre in height. Moving the fortress therefore leaves the barricade in
// place.
constexpr Vec2 kBarricade{kEnemyPosition.x - field::kBarricadeX, field::kLaneCenter.y - kEnemyPosition.y};
// Units appear 0.1 behind the barricade, while heroes are summoned 0.8 in front of it.
constexpr Vec2 kSpawn = kBarricade - Vec2{0.1f, 0};
constexpr Vec2 kHeroSummon = kBarricade + Vec2{0.8f, 0};
constexpr Vec2 kGauge{0.62f, 2.5f};
/// It spans the lane, and begins just before the barricade so that whatever reaches that point touches it.
constexpr Rect kHitArea{{-0.9f, -2.2f}, {kBarricade.x + 0.05f, 1.4f}};

/// A fortress is so large that it would hide whoever fights at its barricade, so it is drawn behind them all.
constexpr float kBehindTheLane = field::kLaneCenter.y + 2 * field::kLaneHalfHeight;

// The order of the layers within a fortress
enum Order { kBack, kCannons, kFront };

/// Builds one side's fortress from measures that are the same for both.
template <class Kind>
class Builder {
public:
    // The side has to be stored before any point is placed, because At reads self.isEnemy. The
    // player's fortress gets x = -3.78 and the enemy's 3.78, at the same height.
    Builder(Node& parent, std::string name, bool isEnemy)
        : node(parent.AddChild(std::move(name))), self(node.Add<Kind>()) {
        node.SetActive(false);
        self.isEnemy = isEnemy;
        node.SetLocalPosition({isEnemy ? kEnemyPosition.x : -kEnemyPosition.x, kEnemyPosition.y});
        node.depth = kBehindTheLane;
        field::SortAsObject(node);

        self.coll =
            field::AddHitArea(node, field::SideLayer(isEnemy), Shape::Box(kHitArea.Size()), At(kHitArea.Center()));
        self.hitBoxCont = node.Add<UnitHitBox>();
        self.spawnPoint = Point("SpawnPoint", kSpawn);
        self.barricadePoint = Point("BarricadePoint", kBarricade);
        self.HeroSummonPos = Point("HeroSummonPos", kHeroSummon);
    }

    // Turns a point measured towards the lane into a local position. The gauge's x of 0.62 stays
    // 0.62 for the player and becomes -0.62 for the enemy, giving world positions of -3.16 and
    // 3.16.
    Vec2 At(Vec2 point) const { return {self.isEnemy ? -point.x : point.x, point.y}; }
    Node& Point(std::string name, Vec2 point) { return AddPoint(node, std::move(name), At(point)); }

    /// A layer of the fortress's own picture, which flashes when it is hit.
    SkeletonRenderer& Layer(std::string_view skeleton, Order order, Vec2 point = kGround) {
        // Art added here joins SpineRenderConts, which is what makes it flash. Cannons and effects
        // are added through AddArt directly and so stay out of that list.
        auto& art = AddArt(node, skeleton, At(point), order);
        self.SpineRenderConts.push_back(field::AddTint(art));
        return art;
    }

    /// Hidden, and over the units.
    SkeletonRenderer& Effect(std::string_view skeleton, Vec2 point) {
        auto& fx = AddArt(node, skeleton, At(point));
        // The fortress node already has a sorting group, which would confine the effect to the
        // fortress's place behind the lane. A group of its own, sorted at the root and one above
        // the field's objects, lifts it out.
        auto& group = fx.GetNode().template Add<SortingGroup>();
        group.sortingOrder = field::kObjectOrder + 1;
        group.sortAtRoot = true;
        fx.SetActive(false);
        return fx;
    }

    void Gauge(VitalGaugeController& gauge, Vec2 point) {
        gauge.GetNode().SetLocalPosition(At(point));
        self.HpCont = gauge;
    }

    // Mounts one cannon between the back and front layers. The fire anchor is a child of the
    // cannon's node and so moves with it, while the standard anchor is the fortress's barricade
    // point, which the constructor has already made.
    TowerAttackModule& Tower(std::string_view cannonSkeleton, Vec2 aboveGround) {
        Node& mount = Point("Tower", kGround + aboveGround);
        auto& tower = mount.Add<TowerAttackModule>();
        tower.myFortress = self;
        tower.cannonSpine = AddArt(mount, cannonSkeleton, {}, kCannons);
        tower.cannonSpineTransform = tower.cannonSpine->GetNode();
        tower.fireAnchor = AddPoint(*tower.cannonSpineTransform, "FireAnchor", At({0.4f, 0}));
        tower.fireStandardAnchor = self.barricadePoint;
        return tower;
    }

    // Must stay declared before self: members are initialised in declaration order, and self is
    // created by adding a component to this node.
    Node& node;
    Kind& self;
};

Fortress& BuildCastle(Node& parent, bool isEnemy) {
    Builder<Fortress> castle(parent, isEnemy ? "EnemyFortress" : "MyFortress", isEnemy);
    Fortress& self = castle.self;
    const auto walls = isEnemy ? "castle_undead" : "castle_human";
    const auto cannon = isEnemy ? "cannon_undead" : "cannon_human";
    // The same skeleton is placed twice, at orders 0 and 2, so that the cannons at order 1 appear
    // between the two.
    self.fortress_back_spine = castle.Layer(walls, kBack);
    self.fortress_front_spine = castle.Layer(walls, kFront);
    self.tower_attack_module_1 = castle.Tower(cannon, {0.66f, 1.36f});
    self.tower_attack_module_2 = castle.Tower(cannon, {0.44f, 2.0f});
    self.heroAppearanceFx = castle.Effect("fortress_summon", kHeroSummon);
    castle.Gauge(isEnemy ? EnemyFortressVitalGaugeController::Build(castle.node)
                         : VitalGaugeController::Build(castle.node, GaugeType::Fortress),
                 kGauge);
    return self;
}

CannonFortress& BuildCannon(Node& parent) {
    Builder<CannonFortress> cannon(parent, "CannonFortress", true);
    cannon.self.cannonSkeleton = cannon.Layer("enemy_cannon", kFront);
    // Works out at (1.1, 0.65) from the node before mirroring, so the muzzle lies at x = -1.1 on
    // this enemy-only fortress.
    cannon.self.fireAnchor = cannon.Point("FireAnchor", kGround + Vec2{1.1f, 1.9f});
    cannon.Gauge(VitalGaugeController::Build(cannon.node, GaugeType::Fortress), kGauge - Vec2{0, 0.6f});
    return cannon.self;
}

// The mine stands on the enemy's side only. Its foot is (0.6, -0.55) before mirroring, and both
// layers share it so that back and front line up.
GoldMine& BuildGoldMine(Node& parent) {
    constexpr Vec2 kFoot = kGround + Vec2{0.6f, 0.7f};
    Builder<GoldMine> mine(parent, "GoldMine", true);
    mine.self.goldMine_B = mine.Layer("gold_mine", kBack, kFoot);
    mine.self.goldMine_F = mine.Layer("gold_mine", kFront, kFoot);
    mine.Gauge(VitalGaugeController::Build(mine.node, GaugeType::Fortress), kGauge);
    return mine.self;
}

RaidBossFortress& BuildRaidBoss(Node& parent) {
    constexpr Vec2 kFeet = kGround + Vec2{0.7f, 1.15f};
    Builder<RaidBossFortress> raid(parent, "RaidBoss", true);
    RaidBossFortress& self = raid.self;
    self.boss_skeleton = raid.Layer("", kFront, kFeet);
    self.boss_skeleton->startingClip = "idle";
    self.boss_change_fx = raid.Effect("raid_boss_fx", kFeet);
    self.boss_tree_attack_effect = raid.Effect("raid_boss_fx", kFeet);
    self.turtle_shield_fx = raid.Effect("raid_boss_fx", kFeet);
    // Its waves come up on either side of it.
    self.spawnPoint->SetLocalPosition(raid.At(kBarricade + Vec2{0.5f, 0.6f}));
    // Together with the spawn point moved above, this gives two places half a unit in front of the
    // barricade and 1.3 apart in height, instead of the single one behind it that the constructor
    // set.
    self.spawnPoint2 = raid.Point("SpawnPoint2", kBarricade + Vec2{0.5f, -0.7f});
    return self;
}

}  // namespace

// The managers are added before the fortresses. The results fill CombatField by position, and
// braces evaluate from left to right, so this list must follow the order of the fields; the first
// two have the same type, and swapping them would compile and exchange the sides.
CombatField CombatField::Build(Node& parent) {
    parent.AddChild("MissileManager").Add<MissileManager>();
    parent.AddChild("GimmickManager").Add<GimmickManager>();
    parent.AddChild("FxManager").Add<FxManager>();
    parent.AddChild("AreaAttackSpriteManager").Add<AreaAttackSpriteManager>();
    return {BuildCastle(parent, false), BuildCastle(parent, true), BuildCannon(parent), BuildGoldMine(parent),
            BuildRaidBoss(parent)};
}

}  // namespace bf
