#include "engine/skeleton/SkeletonGraphic.h"

namespace bf {

void SkeletonGraphic::Draw(Painter& painter, const Affine& transform, const Paint& paint) {
    DrawPose(painter, transform * Placement(), paint);
}

Affine SkeletonGraphic::Placement() const {
    const Vec2 mirror{flipX ? -1.f : 1.f, 1};
    if (!fitToRect || !Data() || Data()->bounds.IsEmpty()) return Affine::From({}, 0, mirror);
    const Rect figure = Data()->bounds;
    const Rect room = GetNode().LocalRect();
    const Vec2 scale = mirror * std::min(room.Width() / figure.Width(), room.Height() / figure.Height());
    return Affine::From(Vec2{room.Center().x, room.min.y} - Vec2{figure.Center().x, figure.min.y} * scale, 0, scale);
}

}  // namespace bf
