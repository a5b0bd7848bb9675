/*
 * Draws a skeleton in the world: art units are shrunk to world units and mirrored if asked, before
 * the node's transform applies.
 */
#include "engine/skeleton/SkeletonRenderer.h"

#include "engine/render/Painter.h"

namespace bf {

void SkeletonRenderer::Draw(Painter& painter, const Affine& world) {
    constexpr float kArtUnit = 1 / kArtUnitsPerWorldUnit;
    const Affine artToNode = Affine::From({}, 0, {flipX ? -kArtUnit : kArtUnit, kArtUnit});
    DrawPose(painter, world * artToNode, {color, black, grey},
             fillsView ? std::optional(painter.View()) : std::nullopt);
}

}  // namespace bf
