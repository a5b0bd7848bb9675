#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "data/cloud/DataSnapshot.h"

namespace bf {

namespace platform {
struct DatabaseResult;
}

struct ValueChangedEventArgs {
    DataSnapshot Snapshot;
    /// When set, the snapshot means nothing.
    std::optional<std::string> DatabaseError;
};

/// The game's door to the cloud database: one-shot reads, whole writes and subscriptions, all
/// answered on the main thread. It shows nothing; `BFNetworkManager` adds the error popups.
class FirebaseDBMgr : public MySingletonOnSceneDontDestroy<FirebaseDBMgr> {
public:
    using SnapshotHandler = std::function<void(const DataSnapshot&)>;
    using ChangeHandler = std::function<void(const ValueChangedEventArgs&)>;

    /// The node that holds every player's record.
    static inline const std::string rootPath = "user_data_live";

    bool isInitialized() const { return *initialized; }

    /// The handler hears the node's current value and then each change, until its owner is destroyed.
    void AddValueChanged(Owner owner, const std::string& path, ChangeHandler handler);
    /// Ends the owner's subscriptions to the path, if it has any.
    void RemoveValueChanged(Owner owner, const std::string& path);

    /// Without a network, `onNetworkFailed` runs before the call returns.
    void RetrieveData(const std::string& path, SnapshotHandler onComplete, Action onNetworkFailed, Action onFailed);
    /// Replaces the node with the JSON text. A write that the database's rules refuse goes to `onRefused` when there is
    /// one, else to `onFailed` as any other failure.
    void PostData(const std::string& path, std::string json, Action onSuccess, Action onNetworkFailed, Action onFailed,
                  Action onRefused = {});
    /// Counts the player in a channel of the week whose counts are at `path`, and hands on its number (from 1).
    void JoinChannel(const std::string& path, int channel, int capacity, std::function<void(int)> onJoined,
                     Action onNetworkFailed, Action onFailed);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    struct Subscription {
        Owner owner;
        std::string path;
        ChangeHandler handler;
        uint64_t databaseId = 0;
    };

    void Deliver(int key, const platform::DatabaseResult& result);
    void UnsubscribeIf(const std::function<bool(const Subscription&)>& matches);

    /// Shared with the worker thread that sets it.
    std::shared_ptr<std::atomic<bool>> initialized = std::make_shared<std::atomic<bool>>(false);
    std::map<int, Subscription> subscriptions;
    int nextKey = 0;
};

}  // namespace bf
