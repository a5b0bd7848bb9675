#include "platform/database/Database.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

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

/// The channel, counted from 1, whose members list the player, or 0.
int ChannelOf(const json& counts, const std::string& member) {
    for (size_t index = 0; index < counts.size(); ++index) {
        const json& entry = counts[index];
        const auto members = entry.is_object() ? entry.find("members") : entry.end();
        if (members == entry.end() || !members->is_array()) continue;
        if (std::ranges::find(*members, json(member)) != members->end()) return static_cast<int>(index) + 1;
    }
    return 0;
}

/// Raises the chosen channel's count, lists the member there, and answers its number: the channel asked for where it
/// has room, else one of those with room at random, else a new one.
int RaiseChosen(json& counts, int asked, int capacity, const std::string& member) {
    if (!counts.is_array()) counts = json::array();
    while (counts.size() < kFirstChannels) counts.push_back({{"user", 0}});
    const auto hasRoom = [&](size_t index) { return Players(counts, index).value_or(capacity) < capacity; };
    size_t chosen = 0;
    if (asked >= 1 && static_cast<size_t>(asked) <= counts.size() && hasRoom(asked - 1)) {
        chosen = asked - 1;
    } else {
        std::vector<size_t> withRoom;
        for (size_t index = 0; index < counts.size(); ++index)
            if (hasRoom(index)) withRoom.push_back(index);
        if (withRoom.empty()) {
            chosen = counts.size();
            counts.push_back({{"user", 0}});
        } else {
            thread_local std::minstd_rand random{std::random_device()()};
            chosen = withRoom[std::uniform_int_distribution<size_t>(0, withRoom.size() - 1)(random)];
        }
    }
    json& entry = counts[chosen];
    json members = entry.is_object() && entry.contains("members") && entry["members"].is_array() ? entry["members"]
                                                                                                 : json::array();
    if (!member.empty()) members.push_back(member);
    entry = {{"user", Players(counts, chosen).value_or(0) + 1}};
    if (!members.empty()) entry["members"] = std::move(members);
    return static_cast<int>(chosen) + 1;
}

}  // namespace

/// A join asked again by a member already counted, as by a game ended before it wrote what followed its answer,
/// changes nothing and is answered the member's channel.
void Database::JoinByTransaction(std::string path, int channel, int capacity, std::string member, Callback done) {
    const auto chosen = std::make_shared<int>(0);
    Transact(
        std::move(path),
        [chosen, channel, capacity, member = std::move(member)](const std::string& current) {
            json counts = json::parse(current, nullptr, false);
            *chosen = member.empty() || !counts.is_array() ? 0 : ChannelOf(counts, member);
            if (*chosen == 0) *chosen = RaiseChosen(counts, channel, capacity, member);
            return counts.dump();
        },
        [chosen, done = std::move(done)](DatabaseResult result) {
            if (!result.error) result.json = std::to_string(*chosen);
            done(std::move(result));
        });
}

}  // namespace bf::platform
