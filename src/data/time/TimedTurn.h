#pragma once

#include "support/object/Object.h"
#include "support/object/Owner.h"
#include "support/time/DateTime.h"

namespace bf {

/// The next turn of something that comes round with the clock, such as a midnight's refill, which arms its own next
/// turn each time it runs. Whatever looks at it anew between turns (a load, a clock set back) arms it again, and the
/// arming before then lapses: however often it was armed, each time it comes to runs one turn, never one a chain.
class TimedTurn {
public:
    /// Runs `step` once the server's clock reaches `time`, unless the turn is armed again before then. The turn is a
    /// member of `owner`, with which the step is dropped.
    void Arm(Owner owner, DateTime time, Action step);

private:
    int armings = 0;  ///< Tells the latest arming from those that lapsed.
};

}  // namespace bf
