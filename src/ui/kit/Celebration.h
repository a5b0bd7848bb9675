#pragma once

#include "ui/kit/Box.h"

/// Festive effects that play, on real time, each time their node is shown. They take no place in their parent.
namespace bf::kit {

/// Turning rays, a burst of confetti and lasting twinkles, to stand behind something new. They reach over the window's
/// margins.
Box Celebration(Box parent, Color color, float size = 1000);
/// A flash and a ring of sparks that are over within a second. Starts hidden.
Box Sparks(Box parent, float radius = 150);

}  // namespace bf::kit
