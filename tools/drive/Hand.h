#pragma once

#include "drive/view/ScreenView.h"

namespace bf {

class Driver;

/// Taps or drags as the hand shows; false when there is none.
bool FollowHand(Driver& driver);

}  // namespace bf
