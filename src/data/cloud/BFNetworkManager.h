#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/GameData.h"
#include "data/cloud/DataSnapshot.h"
#include "support/record/Record.h"

namespace bf {

/// Keeps the player's record in the cloud database. Archives mark their keys dirty, a screen asks
/// for a commit, and commits are served one at a time, each as one atomic update. Every network
/// step here shows the numbered error popup when it fails and goes on after a successful retry.
///
/// An operation is carried out even if its owner is destroyed meanwhile; only its callback is dropped.
class BFNetworkManager : public MySingletonOnSceneDontDestroy<BFNetworkManager> {
public:
    struct RequestSave {
        Action onSuccess;
        bool isWithLoading = false;
    };

    /// Marks the key for the next commit, whoever asks for it. Does nothing outside a running game.
    static void PrepareForSave(const std::string& key);
    static void PrepareForSave(std::initializer_list<std::string> keys);
    static void PrepareForSave(const std::vector<std::string>& keys);

    /// Queues a commit. Its end closes the loading popup once, whether or not it opened it.
    void SaveData(Owner owner, Action onSuccess, bool isWithLoading);
    /// Queues a commit that nobody waits for.
    void SaveData(bool isWithLoading = false);
    /// Queues a commit of what the game changed by itself, which no screen saves: a turn comes at any moment, a
    /// battle's too, and asks nothing of the player, so in an outage it waits, marked, for the next save.
    static void SaveWhatTheGameDid();
    /// Commits the dirty keys now, outside the queue and without the loading popup.
    void PostDataArchive(Owner owner, Action onComplete);

    void RetrieveData(Owner owner, const std::string& path, std::function<void(const DataSnapshot&)> onComplete);
    /// Replaces the node with a record, list or map.
    template <class Value>
    void PostData(Owner owner, const std::string& path, const Value& value, Action onSuccess) {
        PostJsonText(path, ToJsonText(value), owner.Bind(std::move(onSuccess)));
    }
    /// As `PostData`, but a write that the database's rules refuse goes to `onRefused` and shows no error: for a caller
    /// that can mend the cause before it writes again. One that fails otherwise, as on a short outage, shows the error
    /// and is tried again from it, as any write.
    template <class Value>
    void TryPostData(Owner owner, const std::string& path, const Value& value, Action onSuccess, Action onRefused) {
        PostJsonText(path, ToJsonText(value), owner.Bind(std::move(onSuccess)), owner.Bind(std::move(onRefused)));
    }
    /// Counts the player in a channel of the week whose counts are at `path`, and hands on its number (from 1): the
    /// one asked for where it has room, else one that the database chooses (see `platform::Database::JoinChannel`).
    void JoinChannel(Owner owner, const std::string& path, int channel, int capacity,
                     std::function<void(int)> onJoined);
    void RequestServerTime(Owner owner, Action onComplete);
    /// The signed-in player's record. One that cannot be read is error 202, never a new player.
    void RetrieveUserData(Owner owner, std::function<void(const GameData::ResponseUserData&)> onRetrieved);

    /// What a commit writes for the key; null for an unknown key.
    static Json GetResponseData(const std::string& key);

    /// True while a queued commit is being served.
    bool isWaitingForSaveData() const { return waitingForSaveData; }
    /// True when no commit is queued or under way.
    bool IsIdle() const { return requestSaveQueue.empty() && commitsUnderWay == 0; }
    const std::vector<std::string>& DirtyKeys() const { return saveQueue; }

    /// Says that the archives are about to be filled with the signed-in user's record. Commits
    /// wait whenever the archives hold no record, or another user's, or one of an account that
    /// the device is found signed out of.
    void AdoptSignedInUser();
    /// When the server no longer signs the device in as its player, as once the account has moved to another device,
    /// tells the player so and keeps the archives from being written: true then. A failed read, write or watch says
    /// nothing else of it.
    bool StopIfSignedOut();

protected:
    void OnFrame() override;

private:
    struct Commit {
        std::vector<std::string> keys;
        std::string userId;  ///< Whose record the archives held when the keys were taken.
        Action onComplete;
    };

    void Read(const std::string& path, const Action& retry, std::function<void(const DataSnapshot&)> onRead);
    /// Without `onRefused`, a write that the rules refuse fails as any other.
    void PostJsonText(const std::string& path, const std::string& json, const Action& onSuccess,
                      const Action& onRefused = {});
    void ServeNextRequest();
    void Fail(int errorCode, Action retry);
    void RetryFailedSteps();
    void RunCommit(const Commit& commit);
    void SendUpdate(const Commit& taken);
    bool ArchivesBelongToUser() const;

    std::vector<std::string> saveQueue;
    std::deque<RequestSave> requestSaveQueue;
    bool waitingForSaveData = false;
    int commitsUnderWay = 0;
    std::string recordUserId;
    std::vector<Commit> heldCommits;
    std::vector<Action> retries;
};

}  // namespace bf
