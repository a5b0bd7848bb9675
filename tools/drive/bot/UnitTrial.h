#pragma once

#include <array>
#include <optional>

#include "core/Enums.h"

namespace bf {

class Driver;

/// Measures what one kind of unit or one hero adds to an army. Knights, archers and the unit are summoned on their
/// cooldowns, without choices, against a stream of monsters that keeps growing, until the player's fortress is under
/// siege. A hero comes as often and as late as a stage's rules let it.
namespace unit_trial {

struct Horde {
    const char* name;
    /// Monster ids, which come in turn.
    std::array<int, 4> kinds;
};

inline constexpr Horde kHordes[] = {
    {"swarm", {1001, 1001, 1001, 1002}},
    {"brutes", {1003, 1004, 1003, 1006}},
    {"shooters", {1003, 1002, 1005, 1007}},
    {"fliers", {1003, 1010, 1010, 1024}},
};

/// How long the line holds. For a running skirmish, which it starts over.
double SecondsHeld(Driver& driver, std::optional<int> unitId, const Horde& horde,
                   Enums::HeroType hero = Enums::HeroType::None);

}  // namespace unit_trial
}  // namespace bf
