#pragma once

#include "support/record/Enum.h"

namespace bf {

/// Plays a vibration, unless the player has switched vibration off.
class HapticMgr {
public:
    BF_NESTED_ENUM(FeedbackType, Light = 0, Medium = 1, Heavy = 2, Negative = 3);

    static void Play(FeedbackType feedbackType);
};

}  // namespace bf
