#pragma once

#include <cstdint>

namespace bf {

class Driver;

/// Two mixed crowds of `unitCount` units in all, too tough to thin out, that have met in the middle of the lane.
void StageFight(Driver& driver, int unitCount);

/// Where every unit stands and how much HP it has, folded into 32 bits: a change that must leave the battle as it was
/// leaves this as it was.
uint32_t FieldDigest();

}  // namespace bf
