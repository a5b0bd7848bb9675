#include "battle/combat/FieldArt.h"

#include "battle/units/field/Battlefield.h"
#include "core/Constants.h"
#include "engine/time/Time.h"

namespace bf::field {
namespace {

/// A building under siege is hit several times a frame, and the flash that suits a figure would leave it white. This
/// turns those flashes into a faint glint that fades, with a rest before the next.
class SiegeGlint : public Component {
public:
    explicit SiegeGlint(Ref<SkeletonRenderer> art) : art(art) {}

private:
    static constexpr float kBrightness = 0.3f;
    static constexpr float kFadeSeconds = 0.15f;
    static constexpr float kShortestInterval = 0.45f;

    void OnLateFrame() override {
        sinceGlint += Time::Delta();
        if (art->black == SpineRenderController::HitColor && sinceGlint >= kShortestInterval) sinceGlint = 0;
        const float grey = kBrightness * (1 - Clamp01(sinceGlint / kFadeSeconds));
        art->black = {grey, grey, grey, 1};
    }

    Ref<SkeletonRenderer> art;
    float sinceGlint = kShortestInterval;
};

}  // namespace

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

SpineRenderController& AddTint(SkeletonRenderer& art) {
    art.GetNode().Add<SiegeGlint>(art);
    return art.GetNode().Add<SpineRenderController>(art);
}

Collider& AddHitArea(Node& node, int layer, Shape shape, Vec2 offset) {
    node.layer = layer;
    node.tag = BFR::Constants::Tag_Unit;
    auto& collider = node.Add<Collider>(shape, offset);
    collider.pushes = 0;
    return collider;
}

}  // namespace bf::field
