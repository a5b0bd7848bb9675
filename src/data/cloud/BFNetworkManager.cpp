/*
 * Turns marked record keys into updates of the player's node, and wraps reads, writes and server
 * time requests so that a failed one can be repeated. Marks gather in `saveQueue`, requests in
 * `requestSaveQueue`; `OnFrame` serves a request, whose commit takes the marks and passes the
 * network, server time and maintenance checks before `SendUpdate` writes it. A step that fails
 * hands `Fail` a closure that repeats it. `recordUserId` names the account whose record the
 * archives hold; while it differs from the signed-in one, commits wait in `heldCommits`.
 */
#include "data/cloud/BFNetworkManager.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/popups/LoadingPopup.h"
#include "core/popups/NetworkErrorUIController.h"
#include "data/cloud/FirebaseDBMgr.h"
#include "data/cloud/MainThreadDispatcher.h"
#include "data/record/ResponseUserData.h"
#include "data/record/SaveKeys.h"
#include "data/startup/ConfigAndDataManager.h"
#include "data/time/ServerTimeManager.h"
#include "platform/Platform.h"
#include "platform/database/Database.h"
#include "platform/device/Device.h"
#include "services/account/FirebaseAuthMgr.h"
#include "support/log/Log.h"
#include "support/record/Json.h"
#include "ui/lobby/account/ConnectAccountUIController.h"

namespace bf {
namespace {

// Joining a channel reports the write codes, and a record that arrives but cannot be decoded
// reports `kReadFailed`, like a read that never arrived.
constexpr int kTimeRequestFailed = 101;
constexpr int kTimeWithoutInternet = 104;
constexpr int kReadWithoutInternet = 201;
constexpr int kReadFailed = 202;
constexpr int kWriteWithoutInternet = 301;
constexpr int kWriteFailed = 302;

/// Lets the next failure offer its retry without a delay.
void ReportSuccess() { NetworkErrorUIController::ProcessNetworkError(0, "", nullptr); }

std::string RecordPath(const std::string& userId) { return FirebaseDBMgr::rootPath + "/" + userId; }

// Keeps three outcomes apart: a node that does not exist yields the local save, a well-formed one
// the decoded record, and a malformed one nothing. The caller must treat nothing as a failed read,
// or a damaged record would pass for a new player's.
std::optional<GameData::ResponseUserData> ReadRecord(const DataSnapshot& node) {
    if (!node.Exists()) {
        log::Info("Retreived User Data is null!! try init user data from local save data");
        return GameData::GetLocalSavedData();
    }
    try {
        // Thrown inside the `try`, so that a bare text or a list ends as an unreadable record,
        // just as a field that fails to decode does.
        if (!node.Value().is_object()) throw RecordError("expected an object");
        auto record = FromJson<GameData::ResponseUserData>(node.Value());
        record.unread = UnreadMembers(node.Value(), FieldsToJson(record));
        return record;
    } catch (const RecordError& error) {
        log::Warn("The player's record cannot be read: {}", error.what());
        return std::nullopt;
    }
}

// One key that cannot be copied gives up the whole update, so no part of it is written alone. An
// empty list of keys is no failure: it gives an empty list of changes.
std::optional<std::vector<platform::DatabaseChange>> BuildUpdate(const std::vector<std::string>& keys) {
    std::vector<platform::DatabaseChange> changes;
    for (const std::string& key : keys) {
        try {
            // The capture runs `CopySaveKey` at once, inside the `try`; only the conversion to
            // text is left for when the change is asked for its JSON.
            changes.emplace_back(key, [record = CopySaveKey(key)] {
                // Invalid UTF-8 is replaced instead of throwing, which matters because this runs
                // after the `try` above has been left.
                return record().dump(-1, ' ', false, Json::error_handler_t::replace);
            });
        } catch (const std::exception& error) {
            log::Error("The record key \"{}\" cannot be written: {}", key, error.what());
            return std::nullopt;
        }
    }
    return changes;
}

}  // namespace

void BFNetworkManager::PrepareForSave(const std::string& key) {
    const auto self = Instance();
    if (self && std::ranges::count(self->saveQueue, key) == 0) self->saveQueue.push_back(key);
}

void BFNetworkManager::PrepareForSave(std::initializer_list<std::string> keys) {
    for (const std::string& key : keys) PrepareForSave(key);
}

void BFNetworkManager::PrepareForSave(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) PrepareForSave(key);
}

Json BFNetworkManager::GetResponseData(const std::string& key) {
    return BFR::Constants::GetDBResponseData(key).value_or(Json());
}

// Only queues: the commit starts from a later `OnFrame`, so keys marked after this call but before
// then are still taken by it.
void BFNetworkManager::SaveData(Owner owner, Action onSuccess, bool isWithLoading) {
    log::Info("SAVE DATA");
    requestSaveQueue.push_back({owner.Bind(std::move(onSuccess)), isWithLoading});
}

void BFNetworkManager::SaveData(bool isWithLoading) { SaveData(this, nullptr, isWithLoading); }

void BFNetworkManager::SaveWhatTheGameDid() {
    if (const auto self = Instance(); self && platform::Device::IsReachable()) self->SaveData();
}

void BFNetworkManager::OnFrame() {
    const bool hasRequest = !waitingForSaveData && !requestSaveQueue.empty();
    if ((!hasRequest && heldCommits.empty()) || !ArchivesBelongToUser()) return;
    // The list is emptied before the loop, since a commit may be held again while it runs and
    // would otherwise grow the vector being walked.
    for (const Commit& commit : std::exchange(heldCommits, {})) RunCommit(commit);
    if (hasRequest) ServeNextRequest();
}

// `waitingForSaveData` stays set through failures, retries and holds until the commit succeeds, so
// the next request cannot start before then.
void BFNetworkManager::ServeNextRequest() {
    const RequestSave request = std::move(requestSaveQueue.front());
    requestSaveQueue.pop_front();
    if (request.isWithLoading && LoadingPopup::Instance()) LoadingPopup::Instance()->SetOnUI();
    waitingForSaveData = true;
    PostDataArchive(this, [this, request] {
        if (LoadingPopup::Instance()) LoadingPopup::Instance()->CloseUI();
        log::Info("Post Data Archive Complete");
        // Cleared before the callback, which may ask for another save and should not find this one
        // still being served.
        waitingForSaveData = false;
        request.onSuccess();
    });
}

// Takes all marks and notes whose archives they speak of. The count goes up once here and down
// only on success, so a commit that waits for a retry keeps `IsIdle` false.
void BFNetworkManager::PostDataArchive(Owner owner, Action onComplete) {
    ++commitsUnderWay;
    RunCommit({std::exchange(saveQueue, {}), recordUserId, owner.Bind(std::move(onComplete))});
}

void BFNetworkManager::RunCommit(const Commit& commit) {
    // The closures copy the commit, because the reference may point into a list that is gone by
    // the time they run.
    if (!platform::Device::IsReachable()) return Fail(kWriteWithoutInternet, [=, this] { RunCommit(commit); });
    RequestServerTime(
        this, [=, this] { ConfigAndDataManager::Instance()->CheckMaintenance([=, this] { SendUpdate(commit); }); });
}

void BFNetworkManager::SendUpdate(const Commit& taken) {
    // Checked again here, as the player may have changed while the server time and the maintenance
    // answer were awaited. `OnFrame` runs a held commit from its first check.
    if (!ArchivesBelongToUser()) return heldCommits.push_back(taken);
    // The records are read only now, so the keys marked since these were taken go with them: a reward that one of
    // these records already holds is written together with the record of its claim or of its price.
    Commit commit = taken;
    if (commit.userId == recordUserId) {
        // With `castle` taken and `castle` and `collection` marked since, the commit writes both,
        // each once. Under another account the marks stay in the queue for a commit of their own.
        for (std::string& key : std::exchange(saveQueue, {})) {
            if (std::ranges::count(commit.keys, key) == 0) commit.keys.push_back(std::move(key));
        }
    }
    // Built after the merge: the added keys have left `saveQueue`, so a retry holding the earlier
    // list would lose them.
    const Action retry = [=, this] { RunCommit(commit); };
    // What was marked under another account says nothing about this one.
    auto changes = BuildUpdate(commit.userId == recordUserId ? commit.keys : std::vector<std::string>());
    // An empty update, unlike a failed one, still goes to the database, so that the commit ends
    // and its caller gets the callback.
    if (!changes) return Fail(kWriteFailed, retry);

    const auto conclude = [=, this](const platform::DatabaseResult& result) {
        if (result.error) {
            log::Warn("Post Failed : {}", *result.error);
            // Its end waits for the archives' next record, as a commit taken under another account does.
            if (FirebaseAuthMgr::IsSignedOutHere()) heldCommits.push_back(commit);
            // For a device that is signed out, `Fail` returns before it keeps the retry, so the
            // commit held above is not run a second time from the popup.
            return Fail(kWriteFailed, retry);
        }
        log::Info("Post Success");
        --commitsUnderWay;
        commit.onComplete();
    };
    platform::Platform::Current().database->Update(
        RecordPath(recordUserId), std::move(*changes),
        MainThreadDispatcher::Relay<platform::DatabaseResult>(this, conclude));
}

// Marks made for another account's archives are dropped, while the same account keeps its own.
// After `StopIfSignedOut` the old id is empty, so even the same player starts without marks.
void BFNetworkManager::AdoptSignedInUser() {
    const std::string userId = FirebaseAuthMgr::UserId();
    if (std::exchange(recordUserId, userId) != userId) saveQueue.clear();
}

// The test for an empty id is needed because two empty ids would compare equal, and the record's
// path would then lack its last part.
bool BFNetworkManager::ArchivesBelongToUser() const {
    return GameData::IsDataFilled() && !recordUserId.empty() && recordUserId == FirebaseAuthMgr::UserId();
}

void BFNetworkManager::RequestServerTime(Owner owner, Action onComplete) {
    const Action retry = [=, this] { RequestServerTime(owner, onComplete); };
    const auto succeed = [=] {
        ReportSuccess();
        owner.Run(onComplete);
    };
    ServerTimeManager::Instance()->RequestServerTimeToWWW(
        succeed, [=, this] { Fail(kTimeWithoutInternet, retry); }, [=, this] { Fail(kTimeRequestFailed, retry); });
}

void BFNetworkManager::RetrieveData(Owner owner, const std::string& path,
                                    std::function<void(const DataSnapshot&)> onComplete) {
    const Action retry = [=, this] { RetrieveData(owner, path, onComplete); };
    Read(path, retry, [=](const DataSnapshot& snapshot) {
        ReportSuccess();
        owner.Run(onComplete, snapshot);
    });
}

void BFNetworkManager::JoinChannel(Owner owner, const std::string& path, int channel, int capacity,
                                   std::function<void(int)> onJoined) {
    const Action retry = [=, this] { JoinChannel(owner, path, channel, capacity, onJoined); };
    FirebaseDBMgr::Instance()->JoinChannel(
        path, channel, capacity,
        [=](int joined) {
            ReportSuccess();
            owner.Run(onJoined, joined);
        },
        [=, this] { Fail(kWriteWithoutInternet, retry); }, [=, this] { Fail(kWriteFailed, retry); });
}

void BFNetworkManager::RetrieveUserData(Owner owner,
                                        std::function<void(const GameData::ResponseUserData&)> onRetrieved) {
    const Action retry = [=, this] { RetrieveUserData(owner, onRetrieved); };
    Read(RecordPath(FirebaseAuthMgr::UserId()), retry, [=, this](const DataSnapshot& node) {
        const std::optional<GameData::ResponseUserData> record = ReadRecord(node);
        // Decoding comes before `ReportSuccess`, so a record that arrives unreadable counts as a
        // failure and is read again on retry.
        if (!record) return Fail(kReadFailed, retry);
        ReportSuccess();
        owner.Run(onRetrieved, *record);
    });
}

// Leaves `ReportSuccess` to its callers, as only they know whether what arrived can be used.
void BFNetworkManager::Read(const std::string& path, const Action& retry,
                            std::function<void(const DataSnapshot&)> onRead) {
    FirebaseDBMgr::Instance()->RetrieveData(
        path, std::move(onRead), [=, this] { Fail(kReadWithoutInternet, retry); },
        [=, this] { Fail(kReadFailed, retry); });
}

// A retry sends the text made at the first call, unlike a commit, which copies its records anew on
// each attempt.
void BFNetworkManager::PostJsonText(const std::string& path, const std::string& json, const Action& onSuccess,
                                    const Action& onRefused) {
    const Action retry = [=, this] { PostJsonText(path, json, onSuccess, onRefused); };
    const auto succeed = [=] {
        ReportSuccess();
        onSuccess();
    };
    FirebaseDBMgr::Instance()->PostData(
        path, json, succeed, [=, this] { Fail(kWriteWithoutInternet, retry); },
        [=, this] { Fail(kWriteFailed, retry); }, onRefused);
}

/// The popup keeps only one retry, while overlapping steps can fail together: its button retries them all.
void BFNetworkManager::Fail(int errorCode, Action retry) {
    // The server's refusal of the device is no lost network, and trying again would never mend it.
    if (StopIfSignedOut()) return;
    retries.push_back(std::move(retry));
    // Each failure passes the same action, so whichever one the popup keeps, its button runs the
    // whole list.
    NetworkErrorUIController::ProcessNetworkError(errorCode, "", Owner(this).Bind([this] { RetryFailedSteps(); }));
}

/// The archives hold the account as this device left it, which its new device may have changed since: none of it is
/// written, even once the player signs in here again, until they are filled anew.
bool BFNetworkManager::StopIfSignedOut() {
    if (!FirebaseAuthMgr::IsSignedOutHere()) return false;
    // An empty id makes `ArchivesBelongToUser` false, which holds the commits until
    // `AdoptSignedInUser` sets one again.
    recordUserId.clear();
    ConnectAccountUIController::ShowSignedOutHere();
    return true;
}

void BFNetworkManager::RetryFailedSteps() {
    // Emptied first, since a step that fails at once, as without a network, adds itself to
    // `retries` during this loop.
    for (const Action& retry : std::exchange(retries, {})) Owner(this).Run(retry);
}

}  // namespace bf
