/*
 * Passes reads, writes and subscriptions to the platform's database and brings their answers to
 * the main thread through `MainThreadDispatcher::Relay`. One-shot calls test the network first and
 * otherwise end in one of the caller's handlers. Subscriptions live in a map under keys of their
 * own: changes reach their handlers through `Deliver`, and `OnFrame` ends those whose owner is
 * gone.
 */
#include "data/cloud/FirebaseDBMgr.h"

#include "data/cloud/BFNetworkManager.h"
#include "data/cloud/MainThreadDispatcher.h"
#include "platform/Platform.h"
#include "platform/database/Database.h"
#include "platform/device/Device.h"
#include "support/log/Log.h"

namespace bf {
namespace {

using platform::DatabaseResult;

platform::Database& Database() { return *platform::Platform::Current().database; }

/// A read's answer, decoded where it arrives so that a large node costs the main thread nothing to parse.
struct ReadAnswer {
    std::optional<std::string> error;
    DataSnapshot snapshot;

    static ReadAnswer Of(const DatabaseResult& result) {
        if (result.error) return {result.error, {}};
        return {std::nullopt, DataSnapshot(result.json)};
    }
};

}  // namespace

void FirebaseDBMgr::OnStart() {
    // The callback holds the shared flag and not `this`, so an answer that comes after the
    // component is gone still has a valid place to write. On an error the flag stays false.
    Database().CheckDependencies([initialized = initialized](const DatabaseResult& result) {
        if (result.error) return log::Error("Could not resolve all Firebase dependencies: {}", *result.error);
        log::Info("Firebase Dependencies Async Finished");
        *initialized = true;
    });
}

void FirebaseDBMgr::OnFrame() {
    UnsubscribeIf([](const Subscription& subscription) { return !subscription.owner.IsAlive(); });
}

void FirebaseDBMgr::RetrieveData(const std::string& path, SnapshotHandler onComplete, Action onNetworkFailed,
                                 Action onFailed) {
    if (!platform::Device::IsReachable()) return onNetworkFailed();
    const auto answer = MainThreadDispatcher::Relay<ReadAnswer>(this, [=](const ReadAnswer& read) {
        if (!read.error) return onComplete(read.snapshot);
        log::Warn("Reading {} failed: {}", path, *read.error);
        onFailed();
    });
    Database().Read(path, [answer](const DatabaseResult& result) { answer(ReadAnswer::Of(result)); });
}

void FirebaseDBMgr::PostData(const std::string& path, std::string json, Action onSuccess, Action onNetworkFailed,
                             Action onFailed, Action onRefused) {
    if (!platform::Device::IsReachable()) return onNetworkFailed();
    Database().Write(path, std::move(json),
                     MainThreadDispatcher::Relay<DatabaseResult>(this, [=](const DatabaseResult& result) {
                         if (!result.error) return onSuccess();
                         log::Warn("Post Data Error : {} === {}", path, *result.error);
                         if (result.refused && onRefused) return onRefused();
                         onFailed();
                     }));
}

void FirebaseDBMgr::JoinChannel(const std::string& path, int channel, int capacity, std::function<void(int)> onJoined,
                                Action onNetworkFailed, Action onFailed) {
    if (!platform::Device::IsReachable()) return onNetworkFailed();
    Database().JoinChannel(path, channel, capacity,
                           MainThreadDispatcher::Relay<DatabaseResult>(this, [=](const DatabaseResult& result) {
                               // The answer's JSON is the bare channel number: the text "3" gives
                               // channel 3.
                               if (!result.error) return onJoined(std::stoi(result.json));
                               log::Warn("Joining {} failed: {}", path, *result.error);
                               onFailed();
                           }));
}

void FirebaseDBMgr::AddValueChanged(Owner owner, const std::string& path, ChangeHandler handler) {
    // The listener needs a key before `Subscribe` has returned the database's id, hence a separate
    // one. Keys are not reused, so a late change cannot reach a newer subscription.
    const int key = nextKey++;
    // The relay queues each change for the dispatcher, so even one that arrives during `Subscribe`
    // is delivered after the entry below is in the map.
    const auto listener = MainThreadDispatcher::Relay<DatabaseResult>(
        this, [this, key](const DatabaseResult& result) { Deliver(key, result); });
    subscriptions.emplace(key, Subscription{owner, path, std::move(handler), Database().Subscribe(path, listener)});
}

void FirebaseDBMgr::RemoveValueChanged(Owner owner, const std::string& path) {
    UnsubscribeIf(
        [&](const Subscription& subscription) { return subscription.owner == owner && subscription.path == path; });
}

void FirebaseDBMgr::Deliver(int key, const DatabaseResult& result) {
    const auto found = subscriptions.find(key);
    // A change may still be queued when its subscription ends; it is dropped here.
    if (found == subscriptions.end()) return;
    // A copy, since the handler may unsubscribe.
    const Subscription subscription = found->second;
    // A watch refused because the account has moved to another device hears nothing more here, mail or notices, until
    // the player signs in again: the game says so, as it does when a save is refused.
    if (result.error && BFNetworkManager::Instance()) BFNetworkManager::Instance()->StopIfSignedOut();
    // The handler hears an error too, after the check for a signed-out device, and must look at it
    // before the snapshot.
    subscription.owner.Run(subscription.handler, ValueChangedEventArgs{DataSnapshot(result.json), result.error});
}

// Ends the database's subscription in the same pass that erases the entry, as the id needed for it
// is lost with the entry.
void FirebaseDBMgr::UnsubscribeIf(const std::function<bool(const Subscription&)>& matches) {
    std::erase_if(subscriptions, [&](const auto& entry) {
        if (!matches(entry.second)) return false;
        Database().Unsubscribe(entry.second.databaseId);
        return true;
    });
}

}  // namespace bf
