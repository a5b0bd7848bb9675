#include "support/event/Event.h"

#include <algorithm>

namespace bf {

struct EventBase::Handler {
    Owner owner;
    Identity identity;
    Subscription subscription;
    Call call;
};

EventBase::Handlers& EventBase::Edit() {
    if (!handlers) {
        handlers = std::make_shared<Handlers>();
    } else if (handlers.use_count() > 1) {
        handlers = std::make_shared<Handlers>(*handlers);
    }
    // The handlers of owners gone are swept once the list has doubled since the last sweep: thousands of handlers added
    // one by one, as many lines of a list each add theirs, then cost in proportion to their number, not to its square.
    if (handlers->size() >= 2 * sweptSize) {
        std::erase_if(*handlers, [](const auto& handler) { return !handler->owner.IsAlive(); });
        sweptSize = handlers->size();
    }
    return *handlers;
}

Subscription EventBase::Insert(Owner owner, Identity identity, Call call) {
    static uint64_t issued = 0;
    const auto subscription = Subscription{++issued};
    Edit().push_back(std::make_shared<Handler>(Handler{owner, identity, subscription, std::move(call)}));
    return subscription;
}

void EventBase::Remove(Subscription subscription) {
    if (handlers) std::erase_if(Edit(), [&](const auto& handler) { return handler->subscription == subscription; });
}

void EventBase::RemoveAll(Owner owner) {
    if (handlers) std::erase_if(Edit(), [&](const auto& handler) { return handler->owner == owner; });
}

void EventBase::RemoveLast(Owner owner, Identity identity) {
    if (!handlers) return;
    auto& list = Edit();
    auto last = std::find_if(list.rbegin(), list.rend(), [&](const auto& handler) {
        return handler->owner == owner && handler->identity == identity;
    });
    if (last != list.rend()) list.erase(std::next(last).base());
}

bool EventBase::IsEmpty() const {
    return !handlers || std::ranges::none_of(*handlers, [](const auto& handler) { return handler->owner.IsAlive(); });
}

void EventBase::Raise(void* arguments) const {
    if (!handlers) return;
    const auto snapshot = handlers;
    for (const auto& handler : *snapshot) handler->owner.Run(handler->call, arguments);
}

}  // namespace bf
