#pragma once

#include "config/traits/NewTraitConfig.h"

/// Where the player stands with one account trait. Traits are taken strictly in order, and the account level caps them.
namespace bf::TraitRules {

/// The highest grade that the account level allows.
int LimitGrade();
bool IsTaken(const NewTraitConfig::Trait& trait);
/// Whether it is the next of its track and within the limit, whatever it costs.
bool IsOffered(const NewTraitConfig::Trait& trait);
bool IsAffordable(const NewTraitConfig::Trait& trait);

}  // namespace bf::TraitRules
