/*
 * Draws a skeleton on a canvas, fitted to its node by Placement and, with bleed, carried on over
 * the whole window.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/render/Painter.h"
#include "engine/render/Screen.h"

namespace bf {

void SkeletonGraphic::Draw(Painter& painter, const Affine& transform, const Paint& paint) {
    if (!bleed) return DrawPose(painter, transform * Placement(), paint);
    const Rect window = Screen::Window();
    painter.PushOuterClip(window, {}, {{}, Screen::Size()});
    DrawPose(painter, transform * Placement(), paint, window);
    painter.PopClip();
}

Affine SkeletonGraphic::Placement() const {
    const Vec2 mirror{flipX ? -1.f : 1.f, 1};
    if (!fitToRect || !Data() || Data()->bounds.IsEmpty()) return Affine::From({}, 0, mirror);
    const Rect figure = Data()->bounds;
    const Rect room = GetNode().LocalRect();
    const Vec2 scale = mirror * std::min(room.Width() / figure.Width(), room.Height() / figure.Height());
    // The signed scale keeps a mirrored figure centred: a figure centre at x = 10 and scale 2
    // shifts the origin by -20, or by +20 when flipped.
    return Affine::From(Vec2{room.Center().x, room.min.y} - Vec2{figure.Center().x, figure.min.y} * scale, 0, scale);
}

}  // namespace bf
