#include "pollenbrook_services/gameserver/GameServerMethodExecutor.h"

#include "pollenbrook_services/gameserver/Bridge.h"
#include "pollenbrook_services/requests/Authentication.h"
#include "pollenbrook_services/requests/Channels.h"
#include "pollenbrook_services/requests/Groups.h"
#include "pollenbrook_services/requests/Leaderboards.h"
#include "pollenbrook_services/requests/Storage.h"
#include "pollenbrook_services/requests/Users.h"

namespace pollenbrook::gameserver {

using namespace PBSConvert;
using Executor = GameServerMethodExecutor;

Executor& Executor::Instance() {
    static Executor instance;
    return instance;
}

// Signing in

Task<IApiSession> Executor::AuthenticateAppleAsync(const Client& client, Text token, Text username, bool create,
                                                   SessionVars vars, const CallOptions& options) {
    return Send(client, options, AuthenticateRequest{{}, AppleAuthInfo{token, vars}, username, create});
}

Task<IApiSession> Executor::AuthenticateCustomAsync(const Client& client, Text id, Text username, bool create,
                                                    SessionVars vars, const CallOptions& options) {
    return Send(client, options, AuthenticateRequest{{}, CustomAuthInfo{id, vars}, username, create});
}

Task<IApiSession> Executor::AuthenticateDeviceAsync(const Client& client, Text id, Text username, bool create,
                                                    SessionVars vars, const CallOptions& options) {
    return Send(client, options, AuthenticateRequest{{}, DeviceAuthInfo{id, vars}, username, create});
}

Task<IApiSession> Executor::AuthenticateEmailAsync(const Client& client, Text email, Text password, Text username,
                                                   bool create, SessionVars vars, const CallOptions& options) {
    return Send(client, options, AuthenticateRequest{{}, EmailAuthInfo{email, password, vars}, username, create});
}

Task<IApiSession> Executor::AuthenticateFacebookAsync(const Client& client, Text token, Text username, bool create,
                                                      bool importFriends, SessionVars vars,
                                                      const CallOptions& options) {
    return Send(client, options,
                AuthenticateRequest{{}, FacebookAuthInfo{token, vars}, username, create, importFriends});
}

Task<IApiSession> Executor::AuthenticateGameCenterAsync(const Client& client, GameCenterIdentity identity,
                                                        Text username, bool create, SessionVars vars,
                                                        const CallOptions& options) {
    return Send(client, options, AuthenticateRequest{{}, GameCenterAuthInfo{identity, vars}, username, create});
}

Task<IApiSession> Executor::AuthenticateGoogleAsync(const Client& client, Text token, Text username, bool create,
                                                    SessionVars vars, const CallOptions& options) {
    return Send(client, options, AuthenticateRequest{{}, GoogleAuthInfo{token, vars}, username, create});
}

Task<IApiSession> Executor::AuthenticateSteamAsync(const Client& client, Text token, Text username, bool create,
                                                   bool importFriends, SessionVars vars, const CallOptions& options) {
    return Send(client, options, AuthenticateRequest{{}, SteamAuthInfo{token, vars}, username, create, importFriends});
}

Task<IApiSession> Executor::SessionRefreshAsync(const Client& client, ISession session, SessionVars vars,
                                                const CallOptions& options) {
    return Send(client, options,
                RefreshSessionRequest{{}, {session ? Text(session->RefreshToken) : std::nullopt, vars}});
}

Task<> Executor::SessionLogoutAsync(const Client& client, Text authToken, Text refreshToken,
                                    const CallOptions& options) {
    return Send(client, options, LogoutRequest{{}, {authToken, refreshToken}});
}

// Identities

Task<> Executor::LinkAppleAsync(const Client& client, ISession session, Text token, const CallOptions& options) {
    return Send(client, options, LinkRequest{ToPBSSession(session), AppleAuthInfo{token}});
}

Task<> Executor::LinkCustomAsync(const Client& client, ISession session, Text id, const CallOptions& options) {
    return Send(client, options, LinkRequest{ToPBSSession(session), CustomAuthInfo{id}});
}

Task<> Executor::LinkDeviceAsync(const Client& client, ISession session, Text id, const CallOptions& options) {
    return Send(client, options, LinkRequest{ToPBSSession(session), DeviceAuthInfo{id}});
}

Task<> Executor::LinkEmailAsync(const Client& client, ISession session, Text email, Text password,
                                const CallOptions& options) {
    return Send(client, options, LinkRequest{ToPBSSession(session), EmailAuthInfo{email, password}});
}

Task<> Executor::LinkFacebookAsync(const Client& client, ISession session, Text token,
                                   std::optional<bool> importFriends, const CallOptions& options) {
    return Send(client, options, LinkRequest{ToPBSSession(session), FacebookAuthInfo{token}, importFriends});
}

Task<> Executor::LinkGameCenterAsync(const Client& client, ISession session, GameCenterIdentity identity,
                                     const CallOptions& options) {
    return Send(client, options, LinkRequest{ToPBSSession(session), GameCenterAuthInfo{identity}});
}

Task<> Executor::LinkGoogleAsync(const Client& client, ISession session, Text token, const CallOptions& options) {
    return Send(client, options, LinkRequest{ToPBSSession(session), GoogleAuthInfo{token}});
}

Task<> Executor::LinkSteamAsync(const Client& client, ISession session, Text token, bool sync,
                                const CallOptions& options) {
    return Send(client, options, LinkRequest{ToPBSSession(session), SteamAuthInfo{token}, sync});
}

Task<> Executor::UnlinkAppleAsync(const Client& client, ISession session, Text token, const CallOptions& options) {
    return Send(client, options, UnlinkRequest{ToPBSSession(session), AppleAuthInfo{token}});
}

Task<> Executor::UnlinkCustomAsync(const Client& client, ISession session, Text id, const CallOptions& options) {
    return Send(client, options, UnlinkRequest{ToPBSSession(session), CustomAuthInfo{id}});
}

Task<> Executor::UnlinkDeviceAsync(const Client& client, ISession session, Text id, const CallOptions& options) {
    return Send(client, options, UnlinkRequest{ToPBSSession(session), DeviceAuthInfo{id}});
}

Task<> Executor::UnlinkEmailAsync(const Client& client, ISession session, Text email, Text password,
                                  const CallOptions& options) {
    return Send(client, options, UnlinkRequest{ToPBSSession(session), EmailAuthInfo{email, password}});
}

Task<> Executor::UnlinkFacebookAsync(const Client& client, ISession session, Text token, const CallOptions& options) {
    return Send(client, options, UnlinkRequest{ToPBSSession(session), FacebookAuthInfo{token}});
}

Task<> Executor::UnlinkGameCenterAsync(const Client& client, ISession session, GameCenterIdentity identity,
                                       const CallOptions& options) {
    return Send(client, options, UnlinkRequest{ToPBSSession(session), GameCenterAuthInfo{identity}});
}

Task<> Executor::UnlinkGoogleAsync(const Client& client, ISession session, Text token, const CallOptions& options) {
    return Send(client, options, UnlinkRequest{ToPBSSession(session), GoogleAuthInfo{token}});
}

Task<> Executor::UnlinkSteamAsync(const Client& client, ISession session, Text token, const CallOptions& options) {
    return Send(client, options, UnlinkRequest{ToPBSSession(session), SteamAuthInfo{token}});
}

// Account, users, friends and notifications

Task<> Executor::DeleteAccountAsync(const Client& client, ISession session, const CallOptions& options) {
    return Send(client, options, DeleteCurrentAccountRequest{ToPBSSession(session)});
}

Task<IApiAccount> Executor::GetAccountAsync(const Client& client, ISession session, const CallOptions& options) {
    return Send(client, options, GameServerGetAccountRequest{ToPBSSession(session)});
}

Task<IApiUsers> Executor::GetUsersAsync(const Client& client, ISession session, List<std::string> ids,
                                        List<std::string> usernames, List<std::string> facebookIds,
                                        const CallOptions& options) {
    return Send(client, options, GetUsersRequest{ToPBSSession(session), ids, usernames, facebookIds});
}

Task<> Executor::UpdateAccountAsync(const Client& client, ISession session, Text username, Text displayName,
                                    Text avatarUrl, Text langTag, Text location, Text timezone,
                                    const CallOptions& options) {
    return Send(client, options,
                UpdateCurrentAccountRequest{ToPBSSession(session),
                                            {avatarUrl, displayName, langTag, location, timezone, username}});
}

Task<> Executor::AddFriendsAsync(const Client& client, ISession session, List<std::string> ids,
                                 List<std::string> usernames, const CallOptions& options) {
    return Send(client, options, AddFriendsRequest{ToPBSSession(session), ids, usernames});
}

Task<> Executor::BlockFriendsAsync(const Client& client, ISession session, List<std::string> ids,
                                   List<std::string> usernames, const CallOptions& options) {
    return Send(client, options, BlockFriendsRequest{ToPBSSession(session), ids, usernames});
}

Task<> Executor::DeleteFriendsAsync(const Client& client, ISession session, List<std::string> ids,
                                    List<std::string> usernames, const CallOptions& options) {
    return Send(client, options, DeleteFriendsRequest{ToPBSSession(session), ids, usernames});
}

Task<IApiFriendList> Executor::ListFriendsAsync(const Client& client, ISession session, std::optional<int> state,
                                                int limit, Text cursor, const CallOptions& options) {
    return Send(client, options, GetFriendsRequest{ToPBSSession(session), state, limit, cursor});
}

Task<> Executor::DeleteNotificationsAsync(const Client& client, ISession session, Strings ids,
                                          const CallOptions& options) {
    return Send(client, options, DeleteNotificationsRequest{ToPBSSession(session), ids});
}

Task<IApiNotificationList> Executor::ListNotificationsAsync(const Client& client, ISession session, int limit,
                                                            Text cacheableCursor, const CallOptions& options) {
    return Send(client, options, GetNotificationsRequest{ToPBSSession(session), limit, cacheableCursor});
}

// Groups and channels

Task<> Executor::AddGroupUsersAsync(const Client& client, ISession session, std::string groupId, Strings ids,
                                    const CallOptions& options) {
    return Send(client, options, AddGroupUsersRequest{ToPBSSession(session), groupId, ids});
}

Task<> Executor::BanGroupUsersAsync(const Client& client, ISession session, std::string groupId, Strings ids,
                                    const CallOptions& options) {
    return Send(client, options, BanGroupUsersRequest{ToPBSSession(session), groupId, ids});
}

Task<> Executor::DeleteGroupAsync(const Client& client, ISession session, std::string groupId,
                                  const CallOptions& options) {
    return Send(client, options, DeleteGroupRequest{ToPBSSession(session), groupId});
}

Task<> Executor::JoinGroupAsync(const Client& client, ISession session, std::string groupId,
                                const CallOptions& options) {
    return Send(client, options, JoinGroupRequest{ToPBSSession(session), groupId});
}

Task<> Executor::LeaveGroupAsync(const Client& client, ISession session, std::string groupId,
                                 const CallOptions& options) {
    return Send(client, options, LeaveGroupRequest{ToPBSSession(session), groupId});
}

Task<IGroup> Executor::GameServerCreateGroupAsync(const Client& client, ISession session, Text name, Text description,
                                                  Text avatarUrl, Text langTag, bool open, int maxCount,
                                                  const CallOptions& options) {
    return Send(
        client, options,
        GameServerCreateGroupRequest{ToPBSSession(session), {name, description, avatarUrl, langTag, maxCount, open}});
}

Task<> Executor::GameServerUpdateGroupAsync(const Client& client, ISession session, std::string groupId, Text name,
                                            bool open, Text description, Text avatarUrl, Text langTag,
                                            const CallOptions& options) {
    return Send(
        client, options,
        GameServerUpdateGroupRequest{ToPBSSession(session), groupId, {name, description, avatarUrl, langTag, open}});
}

Task<> Executor::GameServerPromoteGroupUsersAsync(const Client& client, ISession session, std::string groupId,
                                                  Strings ids, const CallOptions& options) {
    return Send(client, options, GameServerPromoteGroupUsersRequest{ToPBSSession(session), groupId, ids});
}

Task<> Executor::GameServerDemoteGroupUsersAsync(const Client& client, ISession session, std::string groupId,
                                                 Strings ids, const CallOptions& options) {
    return Send(client, options, GameServerDemoteGroupUsersRequest{ToPBSSession(session), groupId, ids});
}

Task<> Executor::GameServerKickGroupUsersAsync(const Client& client, ISession session, std::string groupId, Strings ids,
                                               const CallOptions& options) {
    return Send(client, options, GameServerKickGroupUsersRequest{ToPBSSession(session), groupId, ids});
}

Task<Handle<ApiGroupList>> Executor::GameServerListGroupsAsync(const Client& client, ISession session, Text name,
                                                               int limit, Text cursor, Text langTag,
                                                               std::optional<int> members, std::optional<bool> open,
                                                               const CallOptions& options) {
    return Send(client, options,
                GameServerGetGroupsRequest{ToPBSSession(session), name, langTag, members, open, limit, cursor})
        .Converted(ToGameServerGroupList);
}

Task<Handle<ApiGroupUserList>> Executor::GameServerListGroupUsersAsync(const Client& client, ISession session,
                                                                       std::string groupId, std::optional<int> state,
                                                                       int limit, Text cursor,
                                                                       const CallOptions& options) {
    return Send(client, options, GameServerGetGroupUsersRequest{ToPBSSession(session), groupId, state, limit, cursor});
}

Task<Handle<ApiUserGroupList>> Executor::GameServerListUserGroupsAsync(const Client& client, ISession session,
                                                                       std::string userId, std::optional<int> state,
                                                                       int limit, Text cursor,
                                                                       const CallOptions& options) {
    return Send(client, options, GameServerGetUserGroupsRequest{ToPBSSession(session), userId, state, limit, cursor})
        .Converted(ToGameServerUserGroupList);
}

Task<IApiChannelMessageList> Executor::GameServerListChannelMessagesAsync(const Client& client, ISession session,
                                                                          std::string channelId, int limit,
                                                                          bool forward, Text cursor,
                                                                          const CallOptions& options) {
    return Send(client, options, GetChannelMessagesRequest{ToPBSSession(session), channelId, limit, forward, cursor});
}

// Leaderboards

Task<Handle<ApiLeaderboardRecordList>> Executor::ListLeaderboardRecordsAroundOwnerAsync(
    const Client& client, ISession session, std::string leaderboardId, std::string ownerId,
    std::optional<int64_t> expiry, int limit, Text cursor, const CallOptions& options) {
    return Send(client, options,
                GetLeaderboardRecordsAroundOwnerRequest{ToPBSSession(session), leaderboardId, ownerId, limit, expiry,
                                                        cursor})
        .Converted(ToGameServerLeaderboardRecordList);
}

Task<Handle<ApiLeaderboardRecord>> Executor::WriteLeaderboardRecordAsync(const Client& client, ISession session,
                                                                         std::string leaderboardId, int64_t score,
                                                                         int64_t subscore, Text metadata,
                                                                         LeaderboardRecordUpdateType update,
                                                                         const CallOptions& options) {
    return Send(
               client, options,
               WriteLeaderboardRecordRequest{ToPBSSession(session), leaderboardId, {update, metadata, score, subscore}})
        .Converted(ToGameServerLeaderboardRecord);
}

Task<Handle<ApiLeaderboardRecordList>> Executor::ListLeaderboardRecordsAsync(const Client& client, ISession session,
                                                                             std::string leaderboardId,
                                                                             List<std::string> ownerIds,
                                                                             std::optional<int64_t> expiry, int limit,
                                                                             Text cursor, const CallOptions& options) {
    return Send(client, options,
                GetLeaderboardRecordsRequest{ToPBSSession(session), leaderboardId, ownerIds, limit, expiry, cursor})
        .Converted(ToGameServerLeaderboardRecordList);
}

// Storage

Task<> Executor::DeleteStorageObjectsAsync(const Client& client, ISession session,
                                           std::vector<DeleteStorageObjectId> ids, const CallOptions& options) {
    return Send(client, options, DeleteStorageObjectsRequest{ToPBSSession(session), {Identifiers(ids)}});
}

Task<IApiStorageObjectList> Executor::ListUsersStorageObjectsAsync(const Client& client, ISession session,
                                                                   std::string collection, std::string userId,
                                                                   int limit, Text cursor, const CallOptions& options) {
    return Send(client, options,
                GetUsersStorageCollectionRequest{ToPBSSession(session), collection, userId, limit, cursor});
}

Task<Handle<ApiStorageObjects>> Executor::ReadStorageObjectsAsync(const Client& client, ISession session,
                                                                  std::vector<ReadStorageObjectId> ids,
                                                                  const CallOptions& options) {
    return Send(client, options, GetStorageObjectsRequest{ToPBSSession(session), {Identifiers(ids)}})
        .Converted(ToGameServerStorageObjects);
}

Task<IApiStorageObjectAcks> Executor::WriteStorageObjectsAsync(const Client& client, ISession session,
                                                               std::vector<WriteStorageObject> objects,
                                                               const CallOptions& options) {
    return Send(client, options,
                WriteStorageObjectsRequest{ToPBSSession(session), {Mapped(objects, ToPBSStorageObjectUpdate)}});
}

Task<IApiStorageObjectList> Executor::GameServerListStorageObjectsAsync(const Client& client, ISession session,
                                                                        std::string collection, int limit, Text cursor,
                                                                        const CallOptions& options) {
    return Send(client, options, GetStorageCollectionRequest{ToPBSSession(session), collection, "", limit, cursor});
}

}  // namespace pollenbrook::gameserver
