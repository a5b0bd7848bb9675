#pragma once

#include "data/player/PlayerData.h"
#include "support/object/Ref.h"

namespace bf {

class Button;

/// Points the guide's hand at the button, once in a new player's life: `seen` is the flag that remembers it, and
/// `markSeen` raises that flag.
void GuideFirstVisit(Ref<Button> button, bool PlayerData_1_13::*seen, void (PlayerData_1_13::*markSeen)());

}  // namespace bf
