#pragma once

#include <future>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/Answers.h"
#include "platform/database/ServerDatabase.h"

namespace bf::platform {

/// A player of its own on a game server reached at the address, as a game speaks to it.
struct TestGame {
    /// Signs a new player up unless one is given; throws when that fails.
    explicit TestGame(const std::string& url, ServerCaller as = {})
        : caller(std::move(as)), database(url, MakeWebSocketTransport(""), [this] { return caller; }) {
        if (!caller.userId.empty()) return;
        std::promise<std::optional<std::string>> made;
        database.Call({{"op", "create_user"}}, [&](const std::optional<std::string>& error, nlohmann::json answer) {
            if (!error) caller = {answer.at("user"), answer.at("secret")};
            made.set_value(error);
        });
        if (const auto error = made.get_future().get()) throw std::runtime_error("no player could sign up: " + *error);
    }
    std::string Record() const { return "user_data_live/" + caller.userId; }
    std::optional<std::string> Write(const std::string& path, const std::string& value) {
        return test::Await<DatabaseResult>(database, &Database::Write, path, value).error;
    }
    /// Changes the node by transaction.
    std::optional<std::string> Transact(const std::string& path,
                                        const std::function<std::string(const std::string&)>& change) {
        return test::Await<DatabaseResult>(database, &Database::Transact, path, change).error;
    }
    /// Joins the week whose channel counts are at the path; the answer's text is the channel's number.
    DatabaseResult Join(const std::string& path, int channel = 0) {
        return test::Await<DatabaseResult>(database, &Database::JoinChannel, path, channel, 0);
    }
    /// Makes one request of the protocol: the answer's fields, or the error it failed with.
    nlohmann::json Call(nlohmann::json request) {
        std::promise<nlohmann::json> answered;
        database.Call(std::move(request), [&](const std::optional<std::string>& error, nlohmann::json answer) {
            answered.set_value(error ? nlohmann::json("failed: " + *error) : std::move(answer));
        });
        return answered.get_future().get();
    }
    nlohmann::json Read(const std::string& path) {
        const DatabaseResult result = test::Await<DatabaseResult>(database, &Database::Read, path);
        return result.error ? nlohmann::json("failed: " + *result.error) : nlohmann::json::parse(result.json);
    }

    ServerCaller caller;
    ServerDatabase database;
};

/// A week's channel counts as a game reads them once a player was counted in each of the channels told (from 1): the
/// two that a week starts with, and those beyond them that were told.
inline nlohmann::json ChannelCounts(const std::vector<int>& told) {
    nlohmann::json counts = nlohmann::json::array({{{"user", 0}}, {{"user", 0}}});
    for (const int channel : told) {
        while (channel > 0 && counts.size() < static_cast<size_t>(channel)) counts.push_back({{"user", 0}});
        nlohmann::json& users = counts.at(channel - 1).at("user");
        users = users.get<int>() + 1;
    }
    return counts;
}

}  // namespace bf::platform
