/*
 * Draws a sprite by laying out its rectangle in art units around the pivot and handing the painter
 * a transform that scales it down to world units. The mask, when there is one, is laid out in the
 * same way but from its own node.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/Node.h"

namespace bf {
namespace {

constexpr float kArtUnit = 1 / kArtUnitsPerWorldUnit;

/// In art units, so that slice borders and tiles keep the size they were drawn at.
Rect ArtRect(Sprite sprite, std::optional<Vec2> worldSize, Vec2 pivot) {
    const Vec2 size = worldSize ? *worldSize * kArtUnitsPerWorldUnit : sprite.Size();
    return {-size * pivot, size - size * pivot};
}

// The scale applies before the node's transform, so a flip mirrors the picture about its pivot.
Affine ArtToWorld(const Affine& world, bool flipX) {
    return world * Affine::From({}, 0, {flipX ? -kArtUnit : kArtUnit, kArtUnit});
}

}  // namespace

Rect SpriteRenderer::Bounds() const {
    const Rect art = ArtRect(sprite, size, pivot.value_or(sprite.Pivot()));
    return {art.min * kArtUnit, art.max * kArtUnit};
}

void SpriteRenderer::Draw(Painter& painter, const Affine& world) {
    // Held in a local so that the push and the pop below follow the same answer.
    const bool masked = mask && mask->IsActiveAndEnabled();
    if (masked) {
        painter.PushMask(mask->sprite, ArtRect(mask->sprite, mask->size, mask->sprite.Pivot()),
                         ArtToWorld(mask->GetNode().WorldTransform(), false), outsideMask);
    }
    const Rect rect = ArtRect(sprite, size, pivot.value_or(sprite.Pivot()));
    const Affine transform = ArtToWorld(world, flipX);
    const Paint paint{color, black, grey, additive, gradient};
    // Only the tiled path uses the tile offset, and only the other one the fill.
    if (sprite.IsTiled()) {
        painter.DrawTiled(sprite, rect, sprite.Size(), tileOffset, transform, paint);
    } else {
        painter.DrawFilled(sprite, rect, fillFrom, fillAmount, transform, paint);
    }
    if (masked) painter.PopMask();
}

}  // namespace bf
