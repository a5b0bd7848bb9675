#pragma once

#include "ui/kit/Kit.h"

namespace bf {

/// The pieces that the layouts of the passes share.
namespace kit {

/// What the bar at the foot of a pass takes.
inline constexpr float kPassFootHeight = 200;

/// A dark bar along the top or the bottom of the screen, which stops taps and carries on into a wide window's margins.
Box PassBar(Box screen, Vec2 edge, float height);
/// The tinted strip behind one track, from the top of its parent to the bottom; a strip at the screen's side carries
/// on into the margin there.
Box TrackLane(Box parent, Hue hue, float x, float width);
/// The name of a track, on a plate of its colour.
Box TrackTitle(Box parent, const std::string& key, Sprite icon, Hue hue);
/// The upright line through the steps of a ladder; its `fill` starts at the given end.
GaugeBox Ladder(Box parent, Vec2 from, float length);
/// A clear sheet over its parent, hidden, with a `TouchBlockPanel`.
Box TouchBlock(Box parent);
/// A popup that opens with a large picture on rays, and a line about what is on offer.
Frame OfferPopup(Box panel, const std::string& titleKey, Sprite picture, const std::string& bodyKey, Hue hue);

}  // namespace kit

}  // namespace bf
