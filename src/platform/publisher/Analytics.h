#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace bf::platform {

/// One tracking call: its name and its arguments by name.
struct AnalyticsCall {
    using Value = std::variant<int64_t, std::string>;

    std::string call;
    std::vector<std::pair<std::string, Value>> arguments;

    /// One JSON object on one line: "call", then the arguments.
    std::string ToJson() const;
};

/// Where tracking calls go. Recording never fails as far as the caller can tell.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void Record(const AnalyticsCall& call) = 0;
    /// Nothing is kept until the player has allowed it.
    virtual void SetAllowed(bool allowed) = 0;
};

}  // namespace bf::platform
