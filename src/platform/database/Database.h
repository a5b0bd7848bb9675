#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bf::platform {

/// The outcome of a database operation.
struct DatabaseResult {
    std::optional<std::string> error;
    /// The JSON text of the node that was read; "null" when it has no value.
    std::string json = "null";
    /// The database's rules refused the request, as they would refuse it again: no retry as such mends it, where a
    /// failure without this (a lost network, a server without its database) may pass at the next try.
    bool refused = false;
};

/// One entry of a multi-path update: the node at `path` is replaced whole, and "null" removes it.
struct DatabaseChange {
    DatabaseChange(std::string path, std::string text)
        : path(std::move(path)), json([text = std::move(text)] { return text; }) {}
    DatabaseChange(std::string path, std::function<std::string()> encode)
        : path(std::move(path)), json(std::move(encode)) {}

    std::string path;
    /// Gives the JSON text. It is called on the worker thread, so that encoding a large value costs the caller nothing.
    std::function<std::string()> json;
};

/// A tree of JSON values addressed by "a/b/c" paths. It keeps no nulls, empty lists or empty maps,
/// and a map whose names are all small integers reads back as a list with nulls in the gaps.
/// Operations take effect in the order they were asked for and answer on a worker thread.
class Database {
public:
    using Callback = std::function<void(DatabaseResult)>;
    using SubscriptionId = uint64_t;

    virtual ~Database() = default;

    /// Answers whether the database may be used at all.
    virtual void CheckDependencies(Callback done) = 0;
    virtual void Read(std::string path, Callback done) = 0;
    /// Applies all changes, their paths relative to `path`, or none. Success means they are durable.
    virtual void Update(std::string path, std::vector<DatabaseChange> changes, Callback done) = 0;
    /// Replaces the node with what `change` makes of its current JSON text, with no write of any process in between,
    /// and answers with the text written. `change` runs on the worker thread and must depend on its argument alone.
    virtual void Transact(std::string path, std::function<std::string(const std::string&)> change, Callback done) = 0;
    /// Counts the signed-in player in one of a week's channels, whose counts are the node at `path` (a list of
    /// `{"user": players}`), and answers the channel's number, counted from 1, as its JSON text: `channel` where the
    /// week has it and it has room, else one with room at random, else a new one; a week starts with two. The shared
    /// world chooses by its own counts and limit; a database that keeps no members of its own keeps them in the node,
    /// `capacity` players a channel (`JoinByTransaction`). Either answers the channel it holds the player in already,
    /// if any.
    virtual void JoinChannel(std::string path, int channel, int capacity, Callback done) = 0;
    /// Calls the listener with the node's current value, then after each change at or below it,
    /// whoever made it.
    virtual SubscriptionId Subscribe(std::string path, Callback listener) = 0;
    virtual void Unsubscribe(SubscriptionId id) = 0;

    void Write(std::string path, std::string json, Callback done) {
        Update(std::move(path), {{"", std::move(json)}}, std::move(done));
    }
    void Remove(std::string path, Callback done) { Write(std::move(path), "null", std::move(done)); }

    /// Whether the text can be one step of a path: not empty, and without "/" or control characters.
    static bool IsNodeName(std::string_view name) {
        for (const unsigned char letter : name)
            if (letter == '/' || letter < ' ') return false;
        return !name.empty();
    }

protected:
    /// The join of `JoinChannel` as a transaction of the counts, which list the members of each channel beside its
    /// count; a join of nobody in particular (an empty `member`) only counts.
    void JoinByTransaction(std::string path, int channel, int capacity, std::string member, Callback done);
};

}  // namespace bf::platform
