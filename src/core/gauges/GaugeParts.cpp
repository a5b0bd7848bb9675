/*
 * Builds the sprites of a gauge, a track with bars laid over it, and works out how full a bar is.
 */
#include "core/gauges/GaugeParts.h"

#include "core/gauges/VitalGaugeController.h"

namespace bf::gauge {

// The result is clamped, so 150 of 100 gives 1 and a negative part gives 0.
float Share(double part, double whole) {
    return whole > 0 ? Clamp01(static_cast<float>(part) / static_cast<float>(whole)) : 0;
}

SpriteRenderer& AddTrack(Node& node, Vec2 barSize) {
    auto& group = node.GetOrAdd<SortingGroup>();
    group.sortingOrder = VitalGaugeController::kSortingOrder;
    group.sortAtRoot = true;

    auto& track = node.AddChild("Track").Add<SpriteRenderer>();
    track.sprite = "gauges/track";
    // The rim is added at both ends: bars of 0.95 by 0.12 get a track of 1.01 by 0.18.
    track.size = barSize + Vec2{2 * kRim, 2 * kRim};
    return track;
}

SpriteRenderer& AddBar(Node& node, std::string name, Sprite sprite, Vec2 size, float x, float pivotX) {
    auto& bar = node.AddChild(std::move(name)).Add<SpriteRenderer>();
    bar.sprite = sprite;
    bar.size = size;
    bar.pivot = Vec2{pivotX, 0.5f};
    bar.GetNode().SetLocalPosition({x, 0});
    return bar;
}

}  // namespace bf::gauge
