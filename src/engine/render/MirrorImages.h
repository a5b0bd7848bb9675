#pragma once

#include <vector>

#include "support/math/Geometry.h"

namespace bf {

/// The placements that cover `area` with a picture that lies on `picture` and rows of its mirror images, each flipped
/// against its neighbour so that a horizon or a gradient meets itself at every seam. The first is the picture's own
/// place. Each goes in the space of the two rectangles, before what places the picture there.
std::vector<Affine> MirrorImages(const Rect& picture, const Rect& area);

/// `shown` carried out as far as `outer` on each side where it comes within `reach` of that side of `edges`: the area
/// that a backdrop reaching the edges of its screen or of its scene fills.
Rect CarryToEdges(const Rect& shown, const Rect& edges, const Rect& outer, Vec2 reach);

}  // namespace bf
