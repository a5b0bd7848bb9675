/*
 * Holds callbacks in an unsorted list and checks them against the server's clock each frame.
 */
#include "data/time/TimeEventManager.h"

#include "data/time/ServerTimeManager.h"

namespace bf {

void TimeEventManager::AddEvent(Owner owner, DateTime time, Action onEvent) {
    eventList.push_back({owner, time, std::move(onEvent)});
}

void TimeEventManager::OnFrame() {
    if (eventList.empty()) return;
    const DateTime now = ServerTimeManager::Instance()->UniversalNow();
    // Runs backwards, so an erase shifts only entries already visited.
    for (size_t index = eventList.size(); index-- > 0;) {
        if (eventList[index].owner.IsAlive() && eventList[index].event_time > now) continue;
        // Taken out first, since the callback may add events and reallocate the list.
        const TimeEvent due = std::move(eventList[index]);
        eventList.erase(eventList.begin() + static_cast<ptrdiff_t>(index));
        due.owner.Run(due.onEvent);
    }
}

}  // namespace bf
