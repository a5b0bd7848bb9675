#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/ServerSettings.h"

namespace bf::server {

/// What all connections of the process share: how many come from each address and device, and the connections to tell
/// of changed paths. Safe from any thread.
class Hub {
public:
    class Member {
    public:
        virtual ~Member() = default;
        virtual void Changed(const std::vector<std::string>& paths) = 0;
    };

    explicit Hub(const Limits& limits) : limits(limits) {}

    /// Counts the connection in, or answers false when its address has too many.
    bool EnterAddress(const std::string& address);
    void LeaveAddress(const std::string& address);
    bool EnterDevice(const std::string& user);
    void LeaveDevice(const std::string& user);

    void Join(const std::shared_ptr<Member>& member);
    void Broadcast(const std::vector<std::string>& paths);

private:
    const Limits limits;
    std::mutex mutex;
    std::map<std::string, int> addresses;
    std::map<std::string, int> devices;
    std::map<const Member*, std::weak_ptr<Member>> members;
};

}  // namespace bf::server
