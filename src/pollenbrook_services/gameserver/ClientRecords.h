#pragma once

#include <random>

#include "pollenbrook_services/Session.h"
#include "pollenbrook_services/async/Timers.h"
#include "pollenbrook_services/models/AuthInfo.h"
#include "pollenbrook_services/models/Channels.h"
#include "pollenbrook_services/models/Groups.h"
#include "pollenbrook_services/models/Leaderboards.h"
#include "pollenbrook_services/models/Storage.h"

namespace pollenbrook::gameserver {

/// How results are handed out: shared, read-only, and null where the answer had none.
template <class T>
using Handle = std::shared_ptr<const T>;

using ISession = Handle<Session>;

/// The server refused a call.
class ApiError : public std::runtime_error {
public:
    ApiError(int64_t statusCode, const std::string& content, int grpcStatusCode)
        : runtime_error(content), StatusCode(statusCode), Content(content), GrpcStatusCode(grpcStatusCode) {}
    int64_t StatusCode;
    std::string Content;
    int GrpcStatusCode;
};

struct Retry {
    /// Milliseconds, as is the other.
    int ExponentialBackoff = 0;
    int JitterBackoff = 0;
};

struct RetryConfiguration {
    /// Anywhere from none to all of the backoff, which spreads out clients that failed together.
    static int FullJitter(const std::vector<Retry>&, int backoff, std::minstd_rand& random) {
        return std::uniform_int_distribution(0, backoff)(random);
    }

    int BaseDelayMs = 500;
    int MaxAttempts = 4;
    std::function<int(const std::vector<Retry>& earlier, int backoff, std::minstd_rand& random)> Jitter = FullJitter;
    std::function<void(int retryCount, const Retry& retry)> RetryListener;
};

/// The last argument of every call.
struct CallOptions {
    /// None: one attempt.
    std::optional<RetryConfiguration> Retries;
    CancellationToken Cancellation;
};

// Where the client's record has the same fields as the library's, it is the library's.
using IApiSession = Handle<WebApiSession>;
using IApiUser = Handle<User>;
using IApiUsers = Handle<UserCollection>;
using IApiAccount = Handle<Account>;
using IApiFriendList = Handle<FriendList>;
using IApiNotificationList = Handle<GetNotificationsResult>;
using IApiChannelMessageList = Handle<GetChannelMessagesResult>;
using IApiStorageObjectList = Handle<StorageObjectCollection>;
using IApiStorageObjectAcks = Handle<StorageObjectUpdateAcknowledgements>;
using ApiGroup = GroupBasics;

struct ApiGroupList {
    Text Cursor;
    std::vector<ApiGroup> Groups;
};

struct ApiUserGroup {
    std::optional<ApiGroup> Group;
    int State = 0;
};

struct ApiUserGroupList {
    Text Cursor;
    List<ApiUserGroup> UserGroups;
};

struct ApiLeaderboardRecord : LeaderboardStanding {
    /// Compact JSON.
    Text Metadata;
};

struct ApiLeaderboardRecordList {
    Text NextCursor, PrevCursor;
    List<ApiLeaderboardRecord> OwnerRecords, Records;
};

struct ApiStorageObjects {
    List<StorageObject> Objects;
};

struct DeleteStorageObjectId {
    Text Collection, Key, Version;
};

struct ReadStorageObjectId {
    Text Collection, Key, UserId;
};

struct WriteStorageObject {
    Text Collection, Key;
    int PermissionRead = 0, PermissionWrite = 0;
    Text Value, Version;
};

}  // namespace pollenbrook::gameserver
