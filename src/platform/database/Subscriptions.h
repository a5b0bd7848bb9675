#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/database/Database.h"

namespace bf::platform {

/// A path below another, "a/b" under "a"; either may be empty.
std::string JoinPath(const std::string& parent, const std::string& child);

/// The subscriptions of a database, kept on its worker thread. A subscription hears its node's value when it starts
/// and then whenever a change touches it and the value read differs from the one it heard last.
class Subscriptions {
public:
    using Read = std::function<DatabaseResult(const std::string& path)>;

    void Add(Database::SubscriptionId id, std::string path, Database::Callback listener, const Read& read);
    void Remove(Database::SubscriptionId id) { entries.erase(id); }
    bool IsEmpty() const { return entries.empty(); }

    /// Reads again each node at, above or below one of the changed paths.
    void RefreshTouched(const std::vector<std::string>& changedPaths, const Read& read);
    void RefreshAll(const Read& read);

private:
    struct Entry {
        std::string path;
        Database::Callback listener;
        std::optional<DatabaseResult> lastReported;
    };

    static void Refresh(Entry& entry, const Read& read);

    std::map<Database::SubscriptionId, Entry> entries;
};

}  // namespace bf::platform
