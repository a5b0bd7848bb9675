#include "platform/database/Database.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace bf::platform {
namespace {

using nlohmann::json;

/// The channels that a week starts with.
constexpr size_t kFirstChannels = 2;

/// The channel's players in the counts, or none where the entry is no count.
std::optional<int64_t> Players(const json& counts, size_t index) {
    const json& entry = counts.at(index);
    const auto players = entry.is_object() ? entry.find("user") : entry.end();
    if (!entry.is_object() || players == entry.end() || !players->is_number_integer()) return std::nullopt;
    return players->get<int64_t>();
}

/// Raises the chosen channel's count, and answers its number.
int RaiseChosen(json& counts, int asked, int capacity) {
    if (!counts.is_array()) counts = json::array();
    while (counts.size() < kFirstChannels) counts.push_back({{"user", 0}});
    const auto hasRoom = [&](size_t index) { return Players(counts, index).value_or(capacity) < capacity; };
    size_t chosen = 0;
    if (asked >= 1 && static_cast<size_t>(asked) <= counts.size() && hasRoom(asked - 1)) {
        chosen = asked - 1;
    } else {
        while (chosen < counts.size() && !hasRoom(chosen)) ++chosen;
        if (chosen == counts.size()) counts.push_back({{"user", 0}});
    }
    counts[chosen] = {{"user", Players(counts, chosen).value_or(0) + 1}};
    return static_cast<int>(chosen) + 1;
}

}  // namespace

void Database::JoinByTransaction(std::string path, int channel, int capacity, Callback done) {
    const auto chosen = std::make_shared<int>(0);
    Transact(
        std::move(path),
        [chosen, channel, capacity](const std::string& current) {
            json counts = json::parse(current, nullptr, false);
            *chosen = RaiseChosen(counts, channel, capacity);
            return counts.dump();
        },
        [chosen, done = std::move(done)](DatabaseResult result) {
            if (!result.error) result.json = std::to_string(*chosen);
            done(std::move(result));
        });
}

}  // namespace bf::platform
