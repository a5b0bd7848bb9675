#pragma once

#include "engine/render/Renderer.h"
#include "engine/skeleton/Skeleton.h"
#include "support/math/Color.h"

namespace bf {

/// Shows a skeleton in the world, with its origin on the node. Its clips run while it is enabled.
class SkeletonRenderer : public Renderer, public Skeleton {
public:
    Color color{1, 1, 1, 1};
    /// What the art's black becomes: white flashes the figure, black leaves it as drawn.
    Color black{0, 0, 0, 1};
    float grey = 0;
    bool flipX = false;
    /// Its layers as wide or as tall as the figure go on past its edges in mirror images as far as the camera draws,
    /// for a landscape that fills a window of any shape.
    bool fillsView = false;

    void Draw(Painter& painter, const Affine& world) override;

private:
    void OnFrame() override { AdvanceFrame(); }
};

}  // namespace bf
