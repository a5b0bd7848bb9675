#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

/// What the battlefield's bars are made of. Lengths are world units.
namespace bf::gauge {

/// How far the dark track reaches beyond its bars.
inline constexpr float kRim = 0.03f;

/// A share from 0 to 1; nothing of nothing is 0.
float Share(double part, double whole);

/// The track behind bars of this size, centred on the node, which it also makes a sorting group.
SpriteRenderer& AddTrack(Node& node, Vec2 barSize);
/// A bar whose left end (pivot 0) or right end (pivot 1) stands at `x`.
SpriteRenderer& AddBar(Node& node, std::string name, Sprite sprite, Vec2 size, float x, float pivotX = 0);

}  // namespace bf::gauge
