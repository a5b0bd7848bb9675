#pragma once

namespace bf {

class Driver;

/// Two mixed crowds of `unitCount` units in all, too tough to thin out, that have met in the middle of the lane.
void StageFight(Driver& driver, int unitCount);

}  // namespace bf
