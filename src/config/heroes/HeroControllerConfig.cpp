/*
 * Loads the summon timings into a table keyed by idx, the game mode plus one.
 */
#include "config/heroes/HeroControllerConfig.h"

#include "config/TableFill.h"

namespace bf {

void HeroControllerConfig::SetConfig(const std::vector<HeroController>& rows) {
    FillFirstWins(heroControllerDict, rows, &HeroController::idx);
}

}  // namespace bf
