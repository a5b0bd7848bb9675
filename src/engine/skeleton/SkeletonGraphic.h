#pragma once

#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Graphic.h"

namespace bf {

/// Shows a skeleton on a canvas. Its clips run while it is enabled.
class SkeletonGraphic : public Graphic, public Skeleton {
public:
    /// Scales the figure at rest to fit the node's rectangle, standing on its lower edge. Otherwise the origin is on
    /// the node's pivot and an art unit is a canvas unit.
    bool fitToRect = false;
    bool flipX = false;
    /// Its layers as wide or as tall as the figure go on past its edges in mirror images over the window's margins, for
    /// a backdrop; the rest of it reaches the margins too, where a canvas's clip would stop it.
    bool bleed = false;

    void Draw(Painter& painter, const Affine& transform, const Paint& paint) override;

private:
    void OnFrame() override { AdvanceFrame(); }
    Affine Placement() const;
};

}  // namespace bf
