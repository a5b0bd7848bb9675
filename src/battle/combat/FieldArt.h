#pragma once

#include "core/skeleton/SpineRenderController.h"
#include "engine/physics/Collider.h"
#include "engine/skeleton/SkeletonRenderer.h"

/// What the layouts of fortresses and buildings are made of.
namespace bf::field {

Node& AddPoint(Node& parent, std::string name, Vec2 position);
/// Makes the node and all below it sort as one thing among those that stand on the field.
void SortAsObject(Node& node);
/// A skeleton on a new child. An empty name leaves the choice for later.
SkeletonRenderer& AddArt(Node& parent, std::string_view skeleton, Vec2 position = {}, int order = 0);
/// Lets the art flash when it is hit.
SpineRenderController& AddTint(SkeletonRenderer& art);
/// The collider that attacks find. It pushes nobody.
Collider& AddHitArea(Node& node, int layer, Shape shape, Vec2 offset = {});

}  // namespace bf::field
