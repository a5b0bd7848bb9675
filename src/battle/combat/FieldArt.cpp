#include "battle/combat/FieldArt.h"

#include "battle/units/field/Battlefield.h"
#include "core/Constants.h"

namespace bf::field {

Node& AddPoint(Node& parent, std::string name, Vec2 position) {
    Node& point = parent.AddChild(std::move(name));
    point.SetLocalPosition(position);
    return point;
}

void SortAsObject(Node& node) { node.Add<SortingGroup>().sortingOrder = kObjectOrder; }

SkeletonRenderer& AddArt(Node& parent, std::string_view skeleton, Vec2 position, int order) {
    auto& art = AddPoint(parent, skeleton.empty() ? "Art" : std::string(skeleton), position).Add<SkeletonRenderer>();
    art.sortingOrder = order;
    if (!skeleton.empty()) art.SetData(skeleton);
    return art;
}

SpineRenderController& AddTint(SkeletonRenderer& art) { return art.GetNode().Add<SpineRenderController>(art); }

Collider& AddHitArea(Node& node, int layer, Shape shape, Vec2 offset) {
    node.layer = layer;
    node.tag = BFR::Constants::Tag_Unit;
    auto& collider = node.Add<Collider>(shape, offset);
    collider.pushes = 0;
    return collider;
}

}  // namespace bf::field
