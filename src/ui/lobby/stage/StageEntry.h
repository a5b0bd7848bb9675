#pragma once

#include "support/object/Owner.h"

/// The road into the current stage, which the lobby's Play button and the retry after a defeat share.
namespace bf::StageEntry {

bool CanAfford();
/// Opens the energy popup; `isAuto` as that popup takes it.
void OfferEnergy(bool isAuto);
/// Fixes the repeat reward, spends the energy and, once that is saved, starts the battle.
void PayAndStart(Owner owner);

}  // namespace bf::StageEntry
