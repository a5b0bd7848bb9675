#pragma once

#include <string_view>

#include "battle/units/field/Battlefield.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace bf {

// Sorting orders of effects: marks on the ground lie below everyone, bursts above everyone but under the gauges.
inline constexpr int kGroundFxOrder = field::kObjectOrder - 2;
inline constexpr int kBurstFxOrder = field::kObjectOrder + 10;
/// A unit sorts as one. Within it, this is the order of its figure, before or behind which effects go by their depth.
inline constexpr int kFigureOrder = 0;

/// A hidden view of an effect skeleton, on a new child named after it.
SkeletonRenderer& AddEffect(Node& parent, std::string_view skeletonName, int sortingOrder = field::kObjectOrder);
/// Shows an effect and starts a clip on it.
void ShowEffect(SkeletonRenderer& fx, std::string_view clip, bool loop = false);

}  // namespace bf
