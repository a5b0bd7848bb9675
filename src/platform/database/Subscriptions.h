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
    /// A subscription whose node is to be read again.
    struct Due {
        Database::SubscriptionId id;
        std::string path;
    };

    void Add(Database::SubscriptionId id, std::string path, Database::Callback listener, const Read& read);
    void Remove(Database::SubscriptionId id) { entries.erase(id); }
    bool IsEmpty() const { return entries.empty(); }

    /// Reads again each node at, above or below one of the changed paths.
    void RefreshTouched(const std::vector<std::string>& changedPaths, const Read& read);
    void RefreshAll(const Read& read);

    // The same for a database that reads while the others wait: it adds a subscription that has heard nothing, reads
    // what is due and reports each value read.
    void Add(Database::SubscriptionId id, std::string path, Database::Callback listener);
    std::vector<Due> Touched(const std::vector<std::string>& changedPaths) const;
    std::vector<Due> All() const;
    void Report(Database::SubscriptionId id, const DatabaseResult& result);

private:
    struct Entry {
        std::string path;
        Database::Callback listener;
        std::optional<DatabaseResult> lastReported;
    };

    static void Refresh(Entry& entry, const Read& read);
    static void Report(Entry& entry, const DatabaseResult& result);

    std::map<Database::SubscriptionId, Entry> entries;
};

}  // namespace bf::platform
