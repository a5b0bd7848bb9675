/*
 * Builds the lane with a wall above and below it, and reads the vertical limits from the walls'
 * inner faces.
 */
#include "battle/units/field/GameBoard.h"

#include "battle/units/field/Battlefield.h"
#include "engine/physics/Collider.h"

namespace bf {
namespace {

// Thick enough that no crowd can squeeze a unit through.
constexpr Vec2 kWallSize{40, 4};

Collider& AddWall(Node& board, std::string name, float side) {
    Node& node = board.AddChild(std::move(name));
    // The offset is to the wall's centre: 1.3 plus half of 4 is 3.3, which puts the inner face 1.3
    // from the middle of the lane.
    node.SetLocalPosition({0, side * (field::kLaneHalfHeight + kWallSize.y / 2)});
    auto& wall = node.Add<Collider>(Shape::Box(kWallSize));
    wall.group = field::kWallGroup;
    return wall;
}

}  // namespace

GameBoard& GameBoard::Build(Node& parent) {
    Node& node = parent.AddChild("GameBoard");
    node.SetLocalPosition(field::kLaneCenter);
    auto& self = node.Add<GameBoard>();
    self.fieldCenter = node;
    self.topBarricadeCollider = AddWall(node, "TopWall", 1);
    self.bottomBarricadeCollider = AddWall(node, "BottomWall", -1);
    return self;
}

void GameBoard::OnCreate() {
    // Needs the colliders that Build assigns after adding the component.
    Limit_Top_Y = topBarricadeCollider->WorldBounds().min.y;
    Limit_Bottom_Y = bottomBarricadeCollider->WorldBounds().max.y;
}

}  // namespace bf
