#pragma once

#include "config/rewards/ItemConfig.h"
#include "support/event/Event.h"
#include "support/object/Object.h"

namespace bf {

/// Runs `grant`, shows the reward at once and saves in the background; the loading popup appears only if the player is
/// done looking before the save is. The caller has checked that the reward can be claimed.
void ClaimPassReward(Owner owner, const ItemCount& reward, const Action& grant, Action onSaved);

}  // namespace bf
