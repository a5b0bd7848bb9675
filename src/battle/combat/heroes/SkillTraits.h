#pragma once

#include <algorithm>

#include "config/heroes/HeroTraitConfig.h"

/// How the skill traits that a hero has reached add up: each number counts at its best.
namespace bf::traits {

using Trait = HeroTraitConfig::Trait;

/// In seconds; also what a hero without a skill reports.
inline constexpr float kLongestCooldown = 100;

inline float Largest(const std::vector<Trait>& reached, float Trait::*factor) {
    float largest = 0;
    for (const Trait& trait : reached) largest = std::max(largest, trait.*factor);
    return largest;
}

inline float ShortestCooldown(const std::vector<Trait>& reached) {
    float shortest = kLongestCooldown;
    for (const Trait& trait : reached) shortest = std::min(shortest, trait.factor_cool);
    return shortest;
}

}  // namespace bf::traits
