#pragma once

#include "engine/physics/Collider.h"

/// Queries over the enabled colliders, triggers included. Overlaps come in the order the colliders were made.
namespace bf::physics {

using Colliders = std::vector<Ref<Collider>>;

inline constexpr uint32_t kAllLayers = ~0u;
constexpr uint32_t LayerMask(int layer) { return 1u << layer; }

Colliders OverlapCircle(Vec2 center, float radius, uint32_t layers = kAllLayers);
Colliders OverlapBox(Vec2 center, Vec2 size, float degrees = 0, uint32_t layers = kAllLayers);

struct Hit {
    Ref<Collider> collider;
    Vec2 point;
    float distance = 0;
};

/// Nearest first; a collider around the start is hit at distance 0.
std::vector<Hit> Linecast(Vec2 from, Vec2 to, uint32_t layers = kAllLayers);

/// Pushes bodies apart and raises the trigger events. For the frame loop.
void Step();

}  // namespace bf::physics
