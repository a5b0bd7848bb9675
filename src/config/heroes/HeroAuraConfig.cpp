/*
 * Loads the aura rows into a table keyed by aura_idx.
 */
#include "config/heroes/HeroAuraConfig.h"

#include "config/TableFill.h"

namespace bf {

void HeroAuraConfig::SetConfig(const std::vector<Aura>& rows) { FillFirstWins(heroAuraDict, rows, &Aura::aura_idx); }

}  // namespace bf
