#pragma once

#include "drive/Progress.h"

namespace bf::bench {

/// The largest record that a real player reaches: every stage of both difficulties won, every unit, card, hero, skill,
/// trait and the fortress at the top of its table, every achievement and album card taken, every cosmetic owned, the
/// account at its last level, and each product bought as often as three years of a paying player's days allow.
Progress ThreeYearsOfPlay();

}  // namespace bf::bench
