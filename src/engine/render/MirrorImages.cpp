#include "engine/render/MirrorImages.h"

namespace bf {
namespace {

/// Scale and offset along one axis of each copy, from the furthest one before the picture to the furthest after it.
std::vector<std::pair<float, float>> Copies(float from, float to, float areaFrom, float areaTo) {
    const float length = to - from;
    if (length <= 0) return {{1, 0}};
    const int before = static_cast<int>(std::ceil(std::max(0.f, from - areaFrom) / length));
    const int after = static_cast<int>(std::ceil(std::max(0.f, areaTo - to) / length));
    std::vector<std::pair<float, float>> copies;
    for (int k = -before; k <= after; ++k) {
        // An odd step is the picture turned over about its far edge; an even one, the picture itself moved on.
        copies.push_back(k % 2 == 0 ? std::pair{1.f, k * length} : std::pair{-1.f, from + to + k * length});
    }
    return copies;
}

}  // namespace

std::vector<Affine> MirrorImages(const Rect& picture, const Rect& area) {
    std::vector<Affine> placements{Affine::From({})};
    for (const auto& [scaleX, offsetX] : Copies(picture.min.x, picture.max.x, area.min.x, area.max.x)) {
        for (const auto& [scaleY, offsetY] : Copies(picture.min.y, picture.max.y, area.min.y, area.max.y)) {
            if (scaleX == 1 && offsetX == 0 && scaleY == 1 && offsetY == 0) continue;
            placements.push_back(Affine::From({offsetX, offsetY}, 0, {scaleX, scaleY}));
        }
    }
    return placements;
}

Rect CarryToEdges(const Rect& shown, const Rect& edges, const Rect& outer, Vec2 reach) {
    Rect area = shown;
    if (shown.min.x <= edges.min.x + reach.x) area.min.x = std::min(shown.min.x, outer.min.x);
    if (shown.min.y <= edges.min.y + reach.y) area.min.y = std::min(shown.min.y, outer.min.y);
    if (shown.max.x >= edges.max.x - reach.x) area.max.x = std::max(shown.max.x, outer.max.x);
    if (shown.max.y >= edges.max.y - reach.y) area.max.y = std::max(shown.max.y, outer.max.y);
    return area;
}

}  // namespace bf
