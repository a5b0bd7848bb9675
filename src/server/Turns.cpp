/*
 * Gives each path's turn to one holder at a time and queues the others, first come first served,
 * until Release hands it on.
 */
#include "server/Turns.h"

#include <algorithm>

namespace bf::server {

bool Turns::Wait(const std::string& path, const void* holder, const std::string& address, Granted granted) {
    {
        std::lock_guard lock(mutex);
        Queue& queue = queues[path];
        const auto sameAddress = [&](const Waiting& entry) { return entry.address == address; };
        // The holder counts too: with a limit of 4, an address with one turn held and three
        // waiting is refused.
        if ((queue.holder && queue.address == address) + std::ranges::count_if(queue.waiting, sameAddress) >=
            perAddress)
            return false;
        if (queue.holder) {
            queue.waiting.push_back({holder, address, std::move(granted)});
            return true;
        }
        queue.holder = holder;
        queue.address = address;
    }
    // Runs outside the lock, so that it may itself call Wait or Release.
    granted();
    return true;
}

void Turns::Release(const std::string& path, const void* holder) {
    Granted next;
    {
        std::lock_guard lock(mutex);
        const auto found = queues.find(path);
        if (found == queues.end()) return;
        Queue& queue = found->second;
        if (queue.holder != holder) {
            // A waiter that gives up leaves the queue without its callback being run.
            std::erase_if(queue.waiting, [&](const Waiting& entry) { return entry.holder == holder; });
            return;
        }
        if (queue.waiting.empty()) {
            queues.erase(found);
            return;
        }
        // Passed on under the lock, so that no newcomer finds the path free in between.
        queue.holder = queue.waiting.front().holder;
        queue.address = queue.waiting.front().address;
        next = std::move(queue.waiting.front().granted);
        queue.waiting.pop_front();
    }
    next();
}

}  // namespace bf::server
