#pragma once

#include <vector>

#include "core/Singleton.h"
#include "support/time/DateTime.h"

namespace bf {

/// Runs one-shot callbacks when the server's UTC clock reaches their time. Events due in the same
/// frame fire newest first, and one that is added meanwhile waits for the next frame.
class TimeEventManager : public MySingletonOnSceneDontDestroy<TimeEventManager> {
public:
    struct TimeEvent {
        Owner owner;
        DateTime event_time;
        Action onEvent;
    };

    /// The event is dropped with its owner. Only the time's reading counts, not its zone mark.
    void AddEvent(Owner owner, DateTime time, Action onEvent);

protected:
    void OnFrame() override;

private:
    std::vector<TimeEvent> eventList;
};

}  // namespace bf
