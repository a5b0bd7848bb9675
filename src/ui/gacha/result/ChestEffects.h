#pragma once

#include "ui/kit/Box.h"

namespace bf::kit {

/// What bursts out of an opening chest each time it is shown: light, turning rays and a fountain of stars. Hidden.
Box ChestBurst(Box parent, Color color = kGold);

/// A puff of sparkles each time it is shown, as on a reward that appears. Hidden.
Box SparklePuff(Box parent, Color color = kWhite);

}  // namespace bf::kit
