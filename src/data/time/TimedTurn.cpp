/*
 * Queues each arming under its own number, and an event whose number is outdated does nothing.
 */
#include "data/time/TimedTurn.h"

#include <utility>

#include "data/time/TimeEventManager.h"

namespace bf {

void TimedTurn::Arm(Owner owner, DateTime time, Action step) {
    TimeEventManager::Instance()->AddEvent(owner, time, [this, arming = ++armings, step = std::move(step)] {
        if (arming == armings) step();
    });
}

}  // namespace bf
