#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/ServerSettings.h"

namespace bf::server {

/// A share of bytes a second that may be spent two seconds ahead. What is spent beyond it is owed, and the spender
/// waits until it is paid; so does the next one, behind it.
class ByteAllowance {
public:
    explicit ByteAllowance(double perSecond)
        : perSecond(perSecond), left(2 * perSecond), at(std::chrono::steady_clock::now()) {}

    /// Spends the bytes and answers how long the spender waits for them.
    std::chrono::steady_clock::duration Spend(double bytes);
    /// Whether nothing is owed.
    bool Paid();

private:
    void Refill();

    double perSecond;
    double left;
    std::chrono::steady_clock::time_point at;
};

/// What all connections of the process share: how many come from each address and device, the bytes each address
/// may still send, and the connections to tell of changed paths. Safe from any thread.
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

    /// Spends bytes of the address's share and answers how long the message waits for them.
    std::chrono::steady_clock::duration SpendBytes(const std::string& address, size_t bytes);

    void Join(const std::shared_ptr<Member>& member);
    void Broadcast(const std::vector<std::string>& paths);

private:
    const Limits limits;
    std::mutex mutex;
    std::map<std::string, int> addresses;
    std::map<std::string, ByteAllowance> addressBytes;
    std::map<std::string, int> devices;
    std::map<const Member*, std::weak_ptr<Member>> members;
};

}  // namespace bf::server
