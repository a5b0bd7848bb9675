#pragma once

#include <cstdint>

#include "support/math/Geometry.h"

/// The measures and physics layers that everything on the battlefield agrees on. Lengths are world units; the player
/// stands on the left.
namespace bf::field {

inline constexpr Vec2 kCameraPosition{0, 1};
inline constexpr Vec2 kLaneCenter{0, 2.2f};
/// From the middle of the lane to the wall on either side of it.
inline constexpr float kLaneHalfHeight = 1.3f;
/// From the middle to a little beyond the outer wall of either fortress: the battle camera always shows this much.
inline constexpr float kFieldHalfWidth = 5.05f;
/// The highest that a fortress's bar and the numbers that hits raise over it reach.
inline constexpr float kFortressMarksTop = 6.3f;
/// The enemy's barricade; the player's is at its negative.
inline constexpr float kBarricadeX = 3.3f;
/// Where pooled units wait.
inline constexpr Vec2 kParkingSpot{-5000, -5000};

/// The sorting order of all that stands on the field. Within it, set `Node::depth` to the y that it stands on.
inline constexpr int kObjectOrder = 40;

// Values of `Node::layer`. The one collider of a unit, fortress or building that takes hits has the tag
// `BFR::Constants::Tag_Unit`; a unit's round body is on the same layer, untagged.
inline constexpr int kHeroLayer = 8;
inline constexpr int kEnemyLayer = 9;
inline constexpr int kNeutralLayer = 10;

constexpr int SideLayer(bool isEnemy) { return isEnemy ? kEnemyLayer : kHeroLayer; }
constexpr uint32_t SideMask(bool isEnemy) { return 1u << SideLayer(isEnemy); }
constexpr uint32_t OpponentMask(bool isEnemy) { return SideMask(!isEnemy); }
inline constexpr uint32_t kNeutralMask = 1u << kNeutralLayer;

// Values of `Collider::group`. Ground units push each other and are stopped by obstacles and walls; fliers push each
// other and are stopped by walls alone.
inline constexpr uint16_t kObstacleGroup = 1;
inline constexpr uint16_t kWallGroup = 2;
inline constexpr uint16_t kGroundGroup = 4;
inline constexpr uint16_t kSkyGroup = 8;

/// The squared distance that targets are compared by. Depth follows height on the field, so a step across the lane
/// counts twice: once as height and once as depth.
constexpr float SqrDepthDistance(Vec2 a, Vec2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + 2 * dy * dy;
}

}  // namespace bf::field
