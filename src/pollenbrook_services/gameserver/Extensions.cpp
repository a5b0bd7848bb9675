#include "pollenbrook_services/gameserver/Extensions.h"

#include "pollenbrook_services/requests/Activities.h"
#include "pollenbrook_services/requests/Authentication.h"
#include "pollenbrook_services/requests/Channels.h"
#include "pollenbrook_services/requests/Leaderboards.h"
#include "pollenbrook_services/requests/LiveContent.h"
#include "pollenbrook_services/requests/Resources.h"
#include "pollenbrook_services/requests/Storage.h"
#include "pollenbrook_services/requests/Users.h"

namespace pollenbrook::gameserver {
namespace {

using namespace PBSConvert;

IResourceRequestData RequestOrEmpty(const GetResourceReqResponse& response) {
    return std::make_shared<const ResourceRequestData>(response.Result.value_or(ResourceRequest{}));
}

Task<IResourceRequestData> ReadAfter(Task<> change, Client client, ISession session, CallOptions options) {
    co_await change;
    co_return co_await GetResourceRequestAsync(client, session, options);
}

}  // namespace

inline namespace GameServerAccountExtensions {

Task<IApiUser> GetUserAsync(const Client& client, ISession session, std::string userId, const CallOptions& options) {
    return client.GetUsersAsync(session, Strings{userId}, {}, {}, options).Then([](const IApiUsers& found) {
        return found && found->Users && !found->Users->empty() ? IApiUser(found, &found->Users->front()) : nullptr;
    });
}

Task<> WriteUserMetadataAsync(const Client& client, ISession session, JsonValue metadata, const CallOptions& options) {
    return Send(client, options, WriteUserMetadataRequest{ToPBSSession(session), metadata});
}

Task<IMergeUserMetadataResult> MergeUserMetadataAsync(const Client& client, ISession session, JsonValue metadata,
                                                      const CallOptions& options) {
    return Send(client, options, MergeUserMetadataRequest{ToPBSSession(session), metadata});
}

Task<IUserPurchaseData> GetUserPurchaseDataAsync(const Client& client, ISession session, const CallOptions& options) {
    return Send(client, options, GetUserPurchaseDataRequest{ToPBSSession(session)});
}

Task<> BlockUsersAsync(const Client& client, ISession session, List<std::string> ids, List<std::string> usernames,
                       const CallOptions& options) {
    return Send(client, options, BlockUsersRequest{ToPBSSession(session), {ids, usernames}});
}

Task<> UnblockUsersAsync(const Client& client, ISession session, List<std::string> ids, List<std::string> usernames,
                         const CallOptions& options) {
    return Send(client, options, UnblockUsersRequest{ToPBSSession(session), {ids, usernames}});
}

Task<Handle<Strings>> GetBlockedUserIdsAsync(const Client& client, ISession session, const CallOptions& options) {
    return Send(client, options, GetBlockedUserIdsRequest{ToPBSSession(session)});
}

Task<Handle<ApiUser>> UpdateAccountExAsync(const Client& client, ISession session, Text username, Text displayName,
                                           Text avatarUrl, Text langTag, Text location, Text timezone,
                                           std::optional<int64_t> rating, std::optional<int64_t> level,
                                           const CallOptions& options) {
    return Send(
        client, options,
        UpdateCurrentAccountExRequest{ToPBSSession(session),
                                      {avatarUrl, displayName, langTag, location, timezone, username, rating, level}});
}

Task<IApiAccount> GetAccountExAsync(const Client& client, ISession session, const CallOptions& options) {
    return Send(client, options, GetCurrentAccountRequest{ToPBSSession(session)});
}

Task<IUserResourceTradeInfo> GetUserResourceTradeInfoAsync(const Client& client, ISession session,
                                                           const CallOptions& options) {
    return Send(client, options, GetCurrentUserTradeStatsRequest{ToPBSSession(session)});
}

}  // namespace GameServerAccountExtensions

inline namespace GameServerActivityExtensions {

Task<IActivityGroupStateData> GetActivityGroupStateAsync(const Client& client, ISession session, std::string activityId,
                                                         std::string groupId, const CallOptions& options) {
    return Send(client, options, GetActivityGroupStateRequest{ToPBSSession(session), activityId, groupId});
}

Task<> ResetActivityGroupStateAsync(const Client& client, ISession session, std::string activityId, std::string groupId,
                                    const CallOptions& options) {
    return Send(client, options, ResetActivityGroupStateRequest{ToPBSSession(session), activityId, groupId});
}

Task<IActivityQuestData> ClaimActivityQuestAsync(const Client& client, ISession session, std::string activityId,
                                                 std::string questId, const CallOptions& options) {
    return Send(client, options, ClaimActivityQuestRequest{ToPBSSession(session), activityId, questId});
}

Task<IActivityQuestsListData> GetActivityQuestsAsync(const Client& client, ISession session, std::string activityId,
                                                     const CallOptions& options) {
    return Send(client, options, GetActivityQuestsRequest{ToPBSSession(session), activityId});
}

Task<> ResetActivityQuestsAsync(const Client& client, ISession session, std::string activityId,
                                const CallOptions& options) {
    return Send(client, options, ResetActivityQuestsRequest{ToPBSSession(session), activityId});
}

}  // namespace GameServerActivityExtensions

inline namespace GameServerAuthExtensions {

Task<ISession> ForceLinkAsync(const Client& client, ISession session, Text serviceName, Text serviceId,
                              const CallOptions& options) {
    return Send(client, options, ForceLinkRequest{ToPBSSession(session), serviceName, serviceId})
        .Then([](const ForceLinkResponse& linked) -> ISession {
            return std::make_shared<Session>(linked.AuthorizationToken(), linked.AuthorizationToken(), false);
        });
}

}  // namespace GameServerAuthExtensions

inline namespace GameServerChannelsExtensions {

Task<IApiChannelMessageList> ListChannelMessagesAsync(const Client& client, ISession session, std::string channelId,
                                                      std::optional<int> limit, Text cursor,
                                                      std::optional<bool> forward, const CallOptions& options) {
    return Send(client, options, GetChannelMessagesRequest{ToPBSSession(session), channelId, limit, forward, cursor})
        .Converted(ToGameServerChannelMessageList);
}

Task<> RemoveChannelMessageAsync(const Client& client, ISession session, std::string channelId, Text messageId,
                                 std::optional<bool> persistent, const CallOptions& options) {
    return Send(client, options,
                DeleteChannelMessageRequest{ToPBSSession(session), channelId, {messageId, persistent}});
}

Task<IBuildChannelResult> BuildChannelAsync(const Client& client, ISession session, Text target, ChannelType type,
                                            const CallOptions& options) {
    return Send(client, options, BuildChannelRequest{ToPBSSession(session), {target, bf::ToInt(type)}});
}

}  // namespace GameServerChannelsExtensions

inline namespace GameServerCommonExtensions {

Task<IServerInfo> GetServerInfoAsync(const Client& client, const CallOptions& options) {
    return Send(client, options, GetServerInfoRequest{});
}

Task<IGroupLevelConfig> GetGroupLevelConfigAsync(const Client& client, ISession session, const CallOptions& options) {
    return Send(client, options, GetGroupLevelConfigRequest{ToPBSSession(session)});
}

Task<IResourceTradesConfig> GetResourceTradesConfigAsync(const Client& client, ISession session,
                                                         const CallOptions& options) {
    return Send(client, options, GetResourceTradesConfigRequest{ToPBSSession(session)});
}

Task<IServiceHost> GetServiceHostAsync(const Client& client, ISession session, std::string serviceName,
                                       std::optional<int> battlerNum, const CallOptions& options) {
    return Send(client, options, GetServiceHostRequest{ToPBSSession(session), serviceName, battlerNum});
}

}  // namespace GameServerCommonExtensions

inline namespace GameServerGameConfigExtensions {

Task<Handle<std::string>> GetCustomGameConfigJsonAsync(const Client& client, std::string id,
                                                       const CallOptions& options) {
    return GetCustomGameConfigAsync<std::string>(client, id, options);
}

}  // namespace GameServerGameConfigExtensions

inline namespace GameServerGroupsExtentions {

Task<IListGroupsResult> ListGroupsExAsync(const Client& client, ISession session, Text name, Text subname, Text langTag,
                                          std::optional<int> size, std::optional<bool> open, std::optional<bool> isFull,
                                          std::optional<bool> hasFilters, List<FilterQuery> filters,
                                          std::optional<int> limit, Text cursor, std::optional<bool> checkUsersGroups,
                                          std::optional<bool> shuffleGroups, List<std::string> groupIds,
                                          const CallOptions& options) {
    return Send(client, options,
                GetGroupsRequest{ToPBSSession(session), name, subname, langTag, size, open, isFull, hasFilters, filters,
                                 limit, cursor, checkUsersGroups, shuffleGroups, groupIds});
}

Task<IListGroupsResult> ListAcceptableGroupsAsync(const Client& client, ISession session, Text name,
                                                  List<std::string> langTags, std::optional<int> limit, Text cursor,
                                                  List<FilterQuery> filters, const CallOptions& options) {
    return Send(client, options,
                GetSuitableGroupsRequest{ToPBSSession(session), name, langTags, limit, cursor, filters});
}

Task<IGroupLeaderboardData> GetTopGroupsAsync(const Client& client, ISession session, std::string groupId,
                                              std::optional<bool> byRegion, std::optional<int> limit,
                                              const CallOptions& options) {
    return Send(client, options, GetTopGroupsRequest{ToPBSSession(session), groupId, byRegion, limit});
}

Task<IGroup> CreateGroupExAsync(const Client& client, ISession session, Text name, Text description, Text avatarUrl,
                                Text langTag, int size, std::optional<bool> open, std::optional<bool> exclusive,
                                JsonObject metadata, GroupFilterModifier filters, const CallOptions& options) {
    return Send(
        client, options,
        CreateGroupRequest{ToPBSSession(session),
                           {name, description, avatarUrl, langTag, size, open, exclusive, metadata, filters.Set}});
}

Task<IGroup> CreateGroupExclusivelyAsync(const Client& client, ISession session, Text name, Text description,
                                         Text avatarUrl, Text langTag, int size, std::optional<bool> open,
                                         JsonObject metadata, GroupFilterModifier filters, const CallOptions& options) {
    return CreateGroupExAsync(client, session, name, description, avatarUrl, langTag, size, open, true, metadata,
                              filters, options);
}

Task<IGroup> UpdateGroupExAsync(const Client& client, ISession session, std::string groupId, Text name,
                                Text description, Text avatarUrl, Text langTag, std::optional<int> size,
                                std::optional<bool> open, JsonObject metadata, GroupFilterModifier filters,
                                const CallOptions& options) {
    return Send(client, options,
                UpdateGroupExRequest{
                    ToPBSSession(session),
                    groupId,
                    {name, description, avatarUrl, langTag, size, open, metadata, filters.Set, filters.Remove}});
}

Task<> WriteGroupMetadataAsync(const Client& client, ISession session, std::string groupId, JsonObject metadata,
                               const CallOptions& options) {
    return Send(client, options, WriteGroupMetadataRequest{ToPBSSession(session), groupId, {metadata}});
}

Task<> JoinGroupExclusivelyAsync(const Client& client, ISession session, std::string groupId,
                                 const CallOptions& options) {
    return Send(client, options, JoinGroupExclusiveRequest{ToPBSSession(session), groupId});
}

Task<Handle<ApiGroupUserList>> ListGroupUsersExAsync(const Client& client, ISession session, std::string groupId,
                                                     bool onlyMembers, std::optional<int> state, int limit, Text cursor,
                                                     const CallOptions& options) {
    return Send(client, options,
                GetGroupUsersRequest{ToPBSSession(session), groupId, onlyMembers, state, limit, cursor});
}

Task<IAddGroupUsersExclusivelyResult> AddGroupUsersExclusivelyAsync(const Client& client, ISession session,
                                                                    std::string groupId, Strings ids,
                                                                    const CallOptions& options) {
    return Send(client, options, AddGroupUsersExclusiveRequest{ToPBSSession(session), groupId, {ids}})
        .Always<AddGroupUsersExclusivelyResult>();
}

Task<> AddGroupUserExclusivelyAsync(const Client& client, ISession session, std::string groupId, std::string userId,
                                    const CallOptions& options) {
    return AddGroupUsersExclusivelyAsync(client, session, groupId, {userId}, options)
        .Then([userId](const IAddGroupUsersExclusivelyResult& added) {
            if (added->Errors && added->Errors->contains(userId)) throw PBSException(added->Errors->at(userId));
            return Done{};
        });
}

Task<> PromoteGroupUsersAsync(const Client& client, ISession session, std::string groupId, int state, Strings ids,
                              const CallOptions& options) {
    return Send(client, options, PromoteGroupUsersRequest{ToPBSSession(session), groupId, {state, ids}});
}

Task<> PromoteGroupUsersAsync(const Client& client, ISession session, std::string groupId, GroupUserState state,
                              Strings ids, const CallOptions& options) {
    return PromoteGroupUsersAsync(client, session, groupId, bf::ToInt(state), ids, options);
}

Task<> DemoteGroupUsersAsync(const Client& client, ISession session, std::string groupId, int state, Strings ids,
                             const CallOptions& options) {
    return Send(client, options, DemoteGroupUsersRequest{ToPBSSession(session), groupId, {state, ids}});
}

Task<> DemoteGroupUsersAsync(const Client& client, ISession session, std::string groupId, GroupUserState state,
                             Strings ids, const CallOptions& options) {
    return DemoteGroupUsersAsync(client, session, groupId, bf::ToInt(state), ids, options);
}

Task<IListUserGroupsResult> ListUserGroupsExAsync(const Client& client, ISession session, Text userId,
                                                  std::optional<int> state, std::optional<int> limit, Text cursor,
                                                  const CallOptions& options) {
    return Send(client, options, GetUserGroupsRequest{ToPBSSession(session), userId, state, limit, cursor});
}

Task<> TransferSuperadminRightsAsync(const Client& client, ISession session, std::string groupId, Text userId,
                                     const CallOptions& options) {
    return Send(client, options, TransferSuperadminRightsRequest{ToPBSSession(session), groupId, {userId}});
}

Task<> KickGroupUsersExAsync(const Client& client, ISession session, std::string groupId, Strings ids,
                             std::optional<bool> postMoreInfo, const CallOptions& options) {
    return Send(client, options, KickGroupUsersRequest{ToPBSSession(session), groupId, ids, postMoreInfo});
}

Task<> ChangeUserGroupAsync(const Client& client, ISession session, Text groupId, const CallOptions& options) {
    return Send(client, options, ChangeUserGroupRequest{ToPBSSession(session), {groupId}});
}

Task<> LeaveGroupExclusiveAsync(const Client& client, ISession session, Text groupId, const CallOptions& options) {
    return Send(client, options, LeaveGroupExclusiveRequest{ToPBSSession(session), {groupId}});
}

Task<> UpdateGroupExperienceAsync(const Client& client, ISession session, std::string groupId, int delta,
                                  const CallOptions& options) {
    return Send(client, options, UpdateGroupExperienceRequest{ToPBSSession(session), groupId, {delta}});
}

}  // namespace GameServerGroupsExtentions

inline namespace GameServerLeaderboardsExtensions {

Task<std::vector<LeaderboardModel>> ListLeaderboardsAsync(const Client& client, ISession session,
                                                          const CallOptions& options) {
    return ListLeaderboardsWithEtagAsync(client, session, options).Then([](const ILeaderboardList& list) {
        return list->Leaderboards;
    });
}

Task<ILeaderboardList> ListLeaderboardsWithEtagAsync(const Client& client, ISession session,
                                                     const CallOptions& options) {
    return Send(client, options, GetLeaderboardsRequest{ToPBSSession(session)})
        .Then([](const GetLeaderboardsResponse& listed) {
            const auto boards = listed.Result ? listed.Result->Leaderboards : std::nullopt;
            return std::make_shared<const LeaderboardListModel>(ViewsOf<LeaderboardModel>(boards),
                                                                listed.Message.GetETag());
        });
}

Task<> JoinLeaderboardAsync(const Client& client, ISession session, std::string name, Text customBodyJson,
                            const CallOptions& options) {
    return Send(client, options, JoinLeaderboardRequest{ToPBSSession(session), name, customBodyJson});
}

Task<ILeaderboardState> GetLeaderboardStateAsync(const Client& client, ISession session, std::string name,
                                                 const CallOptions& options) {
    return Send(client, options, GetLeaderboardStateRequest{ToPBSSession(session), name})
        .Always<LeaderboardStateModel>();
}

Task<ILeaderboardStateList> ListLeaderboardStatesAsync(const Client& client, ISession session,
                                                       const CallOptions& options) {
    return Send(client, options, GetLeaderboardStatesListRequest{ToPBSSession(session)}).Always<LeaderboardStateList>();
}

Task<ILeaderboardRecordSnapshot> ListLeaderboardLastRotationRecordsAsync(const Client& client, ISession session,
                                                                         std::string name, std::optional<int> limit,
                                                                         Text cursor, const CallOptions& options) {
    return Send(client, options, GetLeaderboardRecordsLastHistoryRequest{ToPBSSession(session), name, limit, cursor});
}

}  // namespace GameServerLeaderboardsExtensions

inline namespace GameServerMailExtensions {

Task<IFetchLettersResult> FetchLettersAsync(const Client& client, ISession session, std::vector<int> versions,
                                            std::optional<bool> useDefaultLanguage, const CallOptions& options) {
    return Send(client, options, GetMailRequest{ToPBSSession(session), versions, useDefaultLanguage})
        .Always<FetchLettersResult>();
}

Task<IFetchLettersResult> FetchLettersAsync(const Client& client, ISession session, int version,
                                            std::optional<bool> useDefaultLanguage, const CallOptions& options) {
    return FetchLettersAsync(client, session, std::vector{version}, useDefaultLanguage, options);
}

Task<> ReadLettersAsync(const Client& client, ISession session, Strings ids, const CallOptions& options) {
    return Send(client, options, ReadLettersRequest{ToPBSSession(session), {ids}});
}

Task<> ReadLetterAsync(const Client& client, ISession session, std::string id, const CallOptions& options) {
    return ReadLettersAsync(client, session, {id}, options);
}

Task<> ClaimLettersAsync(const Client& client, ISession session, Strings ids, const CallOptions& options) {
    return Send(client, options, ClaimLettersRequest{ToPBSSession(session), {ids}});
}

Task<> ClaimLetterAsync(const Client& client, ISession session, std::string id, const CallOptions& options) {
    return ClaimLettersAsync(client, session, {id}, options);
}

Task<> DeleteLettersAsync(const Client& client, ISession session, Strings ids, const CallOptions& options) {
    return Send(client, options, DeleteLettersRequest{ToPBSSession(session), {ids}});
}

Task<> DeleteLetterAsync(const Client& client, ISession session, std::string id, const CallOptions& options) {
    return DeleteLettersAsync(client, session, {id}, options);
}

Task<> ResetDevLettersAsync(const Client& client, ISession session, const CallOptions& options) {
    return Send(client, options, DevResetLettersRequest{ToPBSSession(session)});
}

}  // namespace GameServerMailExtensions

inline namespace GameServerOffersExtensions {

Task<IFetchOffersResult> FetchOffersAsync(const Client& client, ISession session, std::vector<int> versions,
                                          Text abGroup, const CallOptions& options) {
    return Send(client, options,
                GenerateOffersRequest{ToPBSSession(session), versions, PollenbrookServices::Instance().DeviceId(),
                                      PollenbrookServices::Instance().Idfa(), abGroup})
        .Always<FetchOffersResult>();
}

Task<IFetchOffersResult> FetchOffersAsync(const Client& client, ISession session, int version, Text abGroup,
                                          const CallOptions& options) {
    return FetchOffersAsync(client, session, std::vector{version}, abGroup, options);
}

Task<> ResetDevOffersAsync(const Client& client, ISession session, const CallOptions& options) {
    return Send(client, options, ResetDevOffersRequest{ToPBSSession(session)});
}

Task<IFetchEventsResult> FetchEventsAsync(const Client& client, ISession session, std::vector<int> versions,
                                          Text abGroup, const CallOptions& options) {
    return Send(client, options, GenerateEventsRequest{ToPBSSession(session), versions, abGroup})
        .Always<FetchEventsResult>();
}

Task<> ResetUserEventsAsync(const Client& client, ISession session, const CallOptions& options) {
    return Send(client, options, ResetUserEventsRequest{ToPBSSession(session)});
}

}  // namespace GameServerOffersExtensions

inline namespace GameServerResourceRequestsExtensions {

Task<IResourceRequestConfig> GetResourceRequestConfigAsync(const Client& client, const CallOptions& options) {
    return GetCustomGameConfigAsync<JsonValue>(client, "lives_config", options);
}

Task<IResourceRequestData> GetResourceRequestAsync(const Client& client, ISession session, const CallOptions& options) {
    return Send(client, options, GetResourceReqRequest{ToPBSSession(session)}).Then(RequestOrEmpty);
}

Task<IResourceRequestData> CreateResourceRequestAsync(const Client& client, ISession session, Text channelId,
                                                      Text resourceId, const CallOptions& options) {
    return Send(client, options, CreateResourceReqRequest{ToPBSSession(session), {channelId, resourceId}})
        .Then(RequestOrEmpty);
}

Task<IResourceRequestData> CreateResourceRequestAsync(const Client& client, ISession session,
                                                      const ChannelInfo& channel, Text resourceId,
                                                      const CallOptions& options) {
    return CreateResourceRequestAsync(client, session, channel.Id, resourceId, options);
}

Task<IResourceRequestData> CloseResourceRequestAsync(const Client& client, ISession session,
                                                     const CallOptions& options) {
    return ReadAfter(Send(client, options, RemoveResourceReqRequest{ToPBSSession(session)}), client, session, options);
}

Task<ISendRequestedResourceResult> SendRequestedResourceAsync(const Client& client, ISession session, Text channelId,
                                                              Text resourceId, int amount, Text recipientId,
                                                              const CallOptions& options) {
    if (amount < 1) return Task<ISendRequestedResourceResult>::Completed();
    return Send(client, options,
                FulfillResourceReqRequest{ToPBSSession(session), {channelId, resourceId, amount, recipientId}})
        .Then([amount](const FulfillResourceReqResponse& sent) {
            return sent.Result ? std::make_shared<const SendRequestedResourceResult>(
                                     *sent.Result, amount - sent.Result->ReturnedAmount)
                               : nullptr;
        });
}

Task<ISendRequestedResourceResult> SendRequestedResourceAsync(const Client& client, ISession session,
                                                              const ChannelInfo& channel, Text resourceId, int amount,
                                                              Text recipientId, const CallOptions& options) {
    return SendRequestedResourceAsync(client, session, channel.Id, resourceId, amount, recipientId, options);
}

Task<IResourceRequestList> GetGroupResourceRequestsAsync(const Client& client, ISession session, std::string groupId,
                                                         const CallOptions& options) {
    return Send(client, options, GetGroupResourceReqRequest{ToPBSSession(session), groupId});
}

Task<ITradeResourceResult> TradeResourceAsync(const Client& client, ISession session, int64_t itemId, int64_t itemCount,
                                              int tradeType, const CallOptions& options) {
    return Send(client, options, TradeResourceRequest{ToPBSSession(session), {itemId, itemCount, tradeType}});
}

Task<> TradeResourceResetLimitAsync(const Client& client, ISession session, const CallOptions& options) {
    return Send(client, options, TradeResourceResetLimitRequest{ToPBSSession(session)});
}

Task<IGiveawayData> CreateGiveawayAsync(const Client& client, ISession session, std::string groupId, Text reward,
                                        int64_t itemCount, Text transactionId, Text productId, Text purchaseToken,
                                        const CallOptions& options) {
    return Send(client, options,
                CreateGiveawayRequest{
                    ToPBSSession(session), groupId, {reward, itemCount, transactionId, productId, purchaseToken}});
}

Task<> ClaimGiveawayAsync(const Client& client, ISession session, std::string groupId, Text messageId, Text userId,
                          const CallOptions& options) {
    return Send(client, options, ClaimGiveawayRequest{ToPBSSession(session), groupId, {messageId, userId}});
}

Task<IGiveawayList> GetGroupGiveawaysAsync(const Client& client, ISession session, std::string groupId,
                                           const CallOptions& options) {
    return Send(client, options, GetGroupGiveawaysRequest{ToPBSSession(session), groupId});
}

}  // namespace GameServerResourceRequestsExtensions

inline namespace GameServerStorageExtensions {

Task<IApiStorageDeclarationsList> ListUsersStorageDeclarationsAsync(const Client& client, ISession session, int limit,
                                                                    Text cursor, const CallOptions& options) {
    return Send(client, options, GetUserStorageDeclarationsRequest{ToPBSSession(session), {cursor, limit}});
}

Task<> DeleteAllStorageExceptAsync(const Client& client, ISession session, std::vector<DeleteStorageObjectId> kept,
                                   const CallOptions& options) {
    return Send(client, options, DeleteAllStorageExceptRequest{ToPBSSession(session), {Identifiers(kept)}});
}

Task<IStorageKeysAmount> GetStorageKeysAmountAsync(const Client& client, ISession session, const CallOptions& options) {
    return Send(client, options, GetStorageKeysAmountRequest{ToPBSSession(session)});
}

}  // namespace GameServerStorageExtensions

inline namespace GameServerUserQuestExtensions {

Task<IUserQuestData> ClaimUserQuestAsync(const Client& client, ISession session, std::string questId,
                                         const CallOptions& options) {
    return Send(client, options, ClaimUserQuestRequest{ToPBSSession(session), questId});
}

Task<IUserQuestsListData> GetUserQuestsAsync(const Client& client, ISession session, const CallOptions& options) {
    return Send(client, options, GetUserQuestsRequest{ToPBSSession(session)});
}

Task<IUserQuestsListData> GetUserQuestsAsync(const Client& client, ISession session, Strings questIds,
                                             const CallOptions& options) {
    return Send(client, options, GetUserQuestsByIdRequest{ToPBSSession(session), {questIds}});
}

Task<> ResetUserQuestsAsync(const Client& client, ISession session, const CallOptions& options) {
    return Send(client, options, ResetUserQuestsRequest{ToPBSSession(session)});
}

}  // namespace GameServerUserQuestExtensions

}  // namespace pollenbrook::gameserver
