/*
 * Holds the templates from which the manager's pools make their objects. A build function adds a
 * node under the given parent, attaches the components, links their references and returns the
 * component that the pool keeps. Values that depend on the battle, such as HP, collision size or
 * the chosen shape, are set later by the component's own set-up method. Positions are relative to
 * the gimmick's lower left cell.
 */
#include "battle/combat/FieldArt.h"
#include "battle/combat/gimmicks/GimmickManager.h"
#include "battle/combat/gimmicks/Gimmick_NeutralArmory.h"
#include "battle/combat/gimmicks/Gimmick_NeutralTower.h"
#include "battle/combat/gimmicks/Gimmick_PoisonSwamp.h"
#include "battle/combat/gimmicks/Gimmick_Rock.h"
#include "battle/units/field/Battlefield.h"
#include "battle/units/field/PathFindingManager.h"
#include "core/gauges/BaseHpController.h"

namespace bf {
namespace {

using field::AddArt;
using field::AddPoint;
using field::AddTint;

constexpr float kCell = PathFindingManager::Node_Size;
// Puts swamps below the ordinary objects of the field, while the fog's order puts it above them.
constexpr int kSwampOrder = field::kObjectOrder - 10;
constexpr int kFogOrder = field::kObjectOrder + 20;

/// A gimmick's node stands on its lower left cell; this is the middle of so many columns and rows.
constexpr Vec2 Middle(Vec2 cells) { return (cells - Vec2{1, 1}) * (kCell / 2); }

// Half a cell to the right and half a cell up, which is the corner where the four cells meet.
constexpr Vec2 kBuildingMiddle = Middle({2, 2});
/// Units walk around a thing with their bodies, which are above their feet, so its picture stands lower by as much.
constexpr Vec2 kToFeet{0, -0.1f};
// Only pictures, gauges and the tower's top use the lowered point; the anchors for distances and
// aiming stay at the true middle.
constexpr Vec2 kBuildingArt = kBuildingMiddle + kToFeet;

Ref<Component> BuildRock(Node& parent) {
    // In the order of the resource ids: 1001 is 1 by 1, 1002 is 2 by 1 and 1003 is 2 by 2. SetRock
    // picks a rock by its index, so a new size belongs at the end.
    constexpr Vec2 kSizes[] = {{1, 1}, {2, 1}, {2, 2}};
    Node& node = parent.AddChild("Rock");
    auto& self = node.Add<Gimmick_Rock>();
    int resourceId = Gimmick_Rock::kFirstResourceId;
    for (const Vec2 cells : kSizes) {
        auto& art = AddArt(node, fmt::format("rock_{}", resourceId++), Middle(cells) + kToFeet, field::kObjectOrder);
        // A little smaller than its cells, so that a crowd on the next row still passes, and at the height of bodies.
        auto& solid = art.GetNode().Add<Collider>(Shape::Box(cells * kCell - Vec2{0.1f, 0.1f}), -kToFeet);
        solid.group = field::kObstacleGroup;
        self.rockObjects.push_back(art.GetNode());
    }
    return self;
}

template <class Kind>
Kind& AddBuilding(Node& parent, std::string name) {
    // Half the width of a two-cell building is one cell, so the side anchors lie just inside its
    // edges.
    constexpr Vec2 kToSide{kCell * 0.9f, 0};
    Node& node = parent.AddChild(std::move(name));
    field::SortAsObject(node);
    auto& self = node.Add<Kind>();
    // Only a starting shape: SetCollision replaces it, and sets the offset, each time the building
    // is initialized.
    self.collider = field::AddHitArea(node, field::kNeutralLayer, Shape::Capsule({2 * kCell, 2 * kCell}));
    self.centerAnchor = AddPoint(node, "Center", kBuildingMiddle);
    self.leftAnchor = AddPoint(node, "Left", kBuildingMiddle - kToSide);
    self.rightAnchor = AddPoint(node, "Right", kBuildingMiddle + kToSide);
    return self;
}

template <class Gauge>
Gauge& AddGauge(Node& building, float height) {
    auto& gauge = Gauge::Build(building);
    // The height is measured from the building's picture, not from its node.
    gauge.GetNode().SetLocalPosition(kBuildingArt + Vec2{0, height});
    gauge.GetNode().SetScale(0.85f);
    return gauge;
}

Ref<Component> BuildArmory(Node& parent) {
    auto& self = AddBuilding<Gimmick_NeutralArmory>(parent, "Armory");
    self.skeleton = AddArt(self.GetNode(), "armory", kBuildingArt);
    self.armorySpineRenderController = AddTint(*self.skeleton);
    self.neutralHpGaugeController = AddGauge<NeutralHpGaugeController>(self.GetNode(), 0.98f);
    return self;
}

Ref<Component> BuildTower(Node& parent) {
    // Shared by the cannon and TowerPoint, so both have to move together when the art changes.
    constexpr Vec2 kTop = kBuildingArt + Vec2{0, 0.99f};
    auto& self = AddBuilding<Gimmick_NeutralTower>(parent, "NeutralTower");
    self.towerPoint = AddPoint(self.GetNode(), "TowerPoint", kTop);

    Node& neutralLook = self.GetNode().AddChild("Neutral");
    self.neutralTowerObject = neutralLook;
    self.neutralTowerSkeleton = AddArt(neutralLook, "neutral_tower", kBuildingArt);
    self.neutralTowerSpineRenderController = AddTint(*self.neutralTowerSkeleton);
    // A child of the neutral look, so it disappears together with it when the tower changes hands.
    self.neutralHpController = AddGauge<NeutralHpGaugeController>(neutralLook, 1.1f);

    Node& capturedLook = self.GetNode().AddChild("Captured");
    self.towerObject = capturedLook;
    // Which art the three captured parts show depends on the winner, so HandOver loads their data.
    self.towerBackSkeleton = AddArt(capturedLook, "", kBuildingArt);
    self.towerCannonSkeleton = AddArt(capturedLook, "", kTop);
    self.towerFrontSkeleton = AddArt(capturedLook, "", kBuildingArt);
    // The node of the cannon's own picture, so turning it leaves the front and back of the tower
    // still.
    self.cannonTransform = self.towerCannonSkeleton->GetNode();
    // Collected so that a hit can flash all three parts together.
    for (const auto& art : {self.towerBackSkeleton, self.towerCannonSkeleton, self.towerFrontSkeleton}) {
        self.towerSpineRenderControllers.push_back(AddTint(*art));
    }
    self.towerHpController = AddGauge<TowerHpGaugeController>(capturedLook, 1.64f);
    return self;
}

PoisonSwamp& AddSwamp(Node& parent, Vec2 cells) {
    auto& art = AddArt(parent, "poison_swamp", Middle(cells), kSwampOrder);
    auto& area = art.GetNode().Add<Collider>(Shape::Capsule(cells * kCell));
    // As a trigger it reports who enters and leaves, but does not block the way.
    area.isTrigger = true;
    area.triggerLayers = field::SideMask(false);
    // Added after the collider, which PoisonSwamp::OnAttach looks up on the same node.
    auto& swamp = art.GetNode().Add<PoisonSwamp>();
    swamp.skeleton = art;
    return swamp;
}

Ref<Component> BuildSwamp(Node& parent) {
    Node& node = parent.AddChild("PoisonSwamp");
    auto& self = node.Add<Gimmick_PoisonSwamp>();
    self.smallPoison = AddSwamp(node, {2, 2});
    // For 4 by 2 cells the middle lies one and a half cells to the right of the node and half a
    // cell above it.
    self.horizonPoison = AddSwamp(node, {4, 2});
    self.verticalPoison = AddSwamp(node, {2, 4});
    return self;
}

Ref<Component> BuildFog(Node& parent) {
    Node& node = parent.AddChild("Fog");
    AddArt(node, "fog", field::kLaneCenter).Play("drift", true);
    auto& group = node.Add<SortingGroup>();
    group.sortingOrder = kFogOrder;
    // The fog has no component of its own, so its sorting group stands in as the one that the pool
    // keeps.
    return group;
}

}  // namespace

// OnCreate makes a pool for each entry here, so a new type needs an entry before GetObstacle can
// place it.
GimmickManager::GimmickManager()
    : gimmickContainer{{Enums::GimmickType::Rock, BuildRock},
                       {Enums::GimmickType::Neutral_Tower, BuildTower},
                       {Enums::GimmickType::Neutral_Armory, BuildArmory},
                       {Enums::GimmickType::Damage_Field, BuildSwamp},
                       {Enums::GimmickType::Fog, BuildFog}} {}

}  // namespace bf
