/*
 * Declares the typed calls that game code makes through a `Client`, grouped by feature, along with
 * the struct that carries group filter changes. Arguments run client, then usually the session,
 * then the call's own values, and end with `CallOptions`, the one argument with a default. Results
 * come back through a `Task`: a bare `Task<>` has no payload to read, while the others give a
 * value or handle. The templates are defined in place because callers instantiate them with their
 * own types; they build a request object and hand it to `Send`, which does the call.
 */
#pragma once

#include "pollenbrook_services/gameserver/Bridge.h"
#include "pollenbrook_services/requests/Configuration.h"
#include "pollenbrook_services/requests/Groups.h"

/// The publisher's own features, as further calls that take the client first: `FetchLettersAsync(client, session, 1,
/// {})`.
namespace pollenbrook::gameserver {

/// The group filters to set, by number, and those to clear.
struct GroupFilterModifier {
    // Unset and an empty map are two different states here, so code that reads this has to test
    // the optional before it walks the map. The map holds one value per filter number: with `{{3,
    // a}}` filter 3 gets `a`, and a second `insert` for 3 leaves `a` in place, while assigning
    // through `[3]` replaces it.
    std::optional<std::map<int, JsonValue>> Set;
    // Holds bare numbers, since clearing a filter needs no value. Nothing in the struct compares
    // this list with `Set`, so keeping a number out of both is up to whoever fills them.
    List<int> Remove;
};

// An inline namespace makes its functions members of `pollenbrook::gameserver` as well, so callers
// need not spell the group's name. The cost is that two groups must not declare the same
// signature: both would compile, but a call through the outer namespace would be ambiguous. The
// default `options` is a temporary that lives until the end of the full expression holding the
// call, so code that keeps the task and awaits it later should pass options it owns.
inline namespace GameServerAccountExtensions {
/// Null for a user whom the server does not know.
Task<IApiUser> GetUserAsync(const Client& client, ISession session, std::string userId,
                            const CallOptions& options = {});
// Gives nothing back, unlike the merge call below, whose result object has to be read from the
// task.
Task<> WriteUserMetadataAsync(const Client& client, ISession session, JsonValue metadata,
                              const CallOptions& options = {});
Task<IMergeUserMetadataResult> MergeUserMetadataAsync(const Client& client, ISession session, JsonValue metadata,
                                                      const CallOptions& options = {});
Task<IUserPurchaseData> GetUserPurchaseDataAsync(const Client& client, ISession session,
                                                 const CallOptions& options = {});
// Ids come before usernames, and both are lists of strings, so swapped arguments still compile.
// The unblock call keeps the same order.
Task<> BlockUsersAsync(const Client& client, ISession session, List<std::string> ids, List<std::string> usernames,
                       const CallOptions& options = {});
Task<> UnblockUsersAsync(const Client& client, ISession session, List<std::string> ids, List<std::string> usernames,
                         const CallOptions& options = {});
Task<Handle<Strings>> GetBlockedUserIdsAsync(const Client& client, ISession session, const CallOptions& options = {});
// Six `Text` values stand side by side, followed by two optionals of the same type, so the
// compiler cannot catch a wrong order; check it against this list at each call. An optional
// `rating` or `level` keeps "no value" apart from zero: `std::nullopt` carries no number, while 0
// is a real one.
Task<Handle<ApiUser>> UpdateAccountExAsync(const Client& client, ISession session, Text username, Text displayName,
                                           Text avatarUrl, Text langTag, Text location, Text timezone,
                                           std::optional<int64_t> rating, std::optional<int64_t> level,
                                           const CallOptions& options = {});
Task<IApiAccount> GetAccountExAsync(const Client& client, ISession session, const CallOptions& options = {});
Task<IUserResourceTradeInfo> GetUserResourceTradeInfoAsync(const Client& client, ISession session,
                                                           const CallOptions& options = {});
}  // namespace GameServerAccountExtensions

// The activity id always comes first and the group or quest id second. Both are plain strings, so
// only the position tells them apart.
inline namespace GameServerActivityExtensions {
Task<IActivityGroupStateData> GetActivityGroupStateAsync(const Client& client, ISession session, std::string activityId,
                                                         std::string groupId, const CallOptions& options = {});
Task<> ResetActivityGroupStateAsync(const Client& client, ISession session, std::string activityId, std::string groupId,
                                    const CallOptions& options = {});
Task<IActivityQuestData> ClaimActivityQuestAsync(const Client& client, ISession session, std::string activityId,
                                                 std::string questId, const CallOptions& options = {});
Task<IActivityQuestsListData> GetActivityQuestsAsync(const Client& client, ISession session, std::string activityId,
                                                     const CallOptions& options = {});
Task<> ResetActivityQuestsAsync(const Client& client, ISession session, std::string activityId,
                                const CallOptions& options = {});
}  // namespace GameServerActivityExtensions

inline namespace GameServerAuthExtensions {
// The session to use afterwards arrives as the task's result. The argument is taken by value, so
// the call cannot make the caller's own variable refer to another session; assign the result to it
// if later calls should use the new one.
Task<ISession> ForceLinkAsync(const Client& client, ISession session, Text serviceName, Text serviceId,
                              const CallOptions& options = {});
}  // namespace GameServerAuthExtensions

inline namespace GameServerChannelsExtensions {
// An optional parameter may be empty but cannot be left out, because only `options` has a default.
// A caller without a limit or direction writes `std::nullopt` or `{}` in that place. An empty
// `forward` is a third state next to true and false.
Task<IApiChannelMessageList> ListChannelMessagesAsync(const Client& client, ISession session, std::string channelId,
                                                      std::optional<int> limit, Text cursor,
                                                      std::optional<bool> forward, const CallOptions& options = {});
Task<> RemoveChannelMessageAsync(const Client& client, ISession session, std::string channelId, Text messageId,
                                 std::optional<bool> persistent, const CallOptions& options = {});
Task<IBuildChannelResult> BuildChannelAsync(const Client& client, ISession session, Text target, ChannelType type,
                                            const CallOptions& options = {});
}  // namespace GameServerChannelsExtensions

inline namespace GameServerCommonExtensions {
// Needs no session, so it can be called before there is one; the other named lookups in this group
// take one.
Task<IServerInfo> GetServerInfoAsync(const Client& client, const CallOptions& options = {});
Task<IGroupLevelConfig> GetGroupLevelConfigAsync(const Client& client, ISession session,
                                                 const CallOptions& options = {});
Task<IResourceTradesConfig> GetResourceTradesConfigAsync(const Client& client, ISession session,
                                                         const CallOptions& options = {});
// `battlerNum` is optional so that "no number" stays distinct from 0.
Task<IServiceHost> GetServiceHostAsync(const Client& client, ISession session, std::string serviceName,
                                       std::optional<int> battlerNum, const CallOptions& options = {});

/// With a `T`, gives the answer read as one.
template <class T = void>
Task<std::conditional_t<std::is_void_v<T>, Done, Handle<T>>> CustomRequestAsync(const Client& client, ISession session,
                                                                                const CustomHttpRequestModel& model,
                                                                                const CallOptions& options = {}) {
    // `T` picks both the task's type and the request's: `void` gives `Done`, and any other type,
    // say `Reply`, gives `Handle<Reply>`. The session is converted before the request is built, so
    // the request holds the converted form. A null session also passes through this conversion,
    // because the overload below sends one, so `ToPBSSession` has to go on accepting null.
    return Send(client, options, CustomHttpSessionRequest<T>(PBSConvert::ToPBSSession(session), model));
}

// The `auto` return type is deduced from the call in the body, so both overloads give the same
// task type for a given `T` and cannot drift apart.
template <class T = void>
auto CustomRequestAsync(const Client& client, const CustomHttpRequestModel& model, const CallOptions& options = {}) {
    // Four arguments can only match the overload with a session, so this does not call itself.
    // `<T>` has to be repeated: no argument mentions it, so without it the default `void` would be
    // used and a caller asking for a typed answer would get `Done`.
    return CustomRequestAsync<T>(client, nullptr, model, options);
}
}  // namespace GameServerCommonExtensions

inline namespace GameServerGameConfigExtensions {
// Gives the config as one string, for callers that have no type to read it into. The template
// below takes the same id and gives a typed handle.
Task<Handle<std::string>> GetCustomGameConfigJsonAsync(const Client& client, std::string id,
                                                       const CallOptions& options = {});

// `T` appears only in the result, so it cannot be deduced and the caller must name it, as in
// `GetCustomGameConfigAsync<Shop>(client, "shop")`. There is no default and no `void` case here,
// unlike `CustomRequestAsync`.
template <class T>
Task<Handle<T>> GetCustomGameConfigAsync(const Client& client, std::string id, const CallOptions& options = {}) {
    // The empty braces initialise the request's first element, so that `id` lands in the second.
    // Adding or moving an element ahead of it in the request type would break this line or put the
    // id in the wrong place.
    return Send(client, options, GetCustomGameConfigRequest<T>{{}, id});
}
}  // namespace GameServerGameConfigExtensions

inline namespace GameServerGroupsExtentions {
// Take care with the order of the flags. A plain `int` converts silently to `std::optional<bool>`,
// and a `bool` to `std::optional<int>`, so arguments shifted by one place can still compile: 50
// passed as `open` becomes true. Each flag has three states, and empty is not the same as false.
Task<IListGroupsResult> ListGroupsExAsync(const Client& client, ISession session, Text name, Text subname, Text langTag,
                                          std::optional<int> size, std::optional<bool> open, std::optional<bool> isFull,
                                          std::optional<bool> hasFilters, List<FilterQuery> filters,
                                          std::optional<int> limit, Text cursor, std::optional<bool> checkUsersGroups,
                                          std::optional<bool> shuffleGroups, List<std::string> groupIds,
                                          const CallOptions& options = {});
// Takes a list of language tags where `ListGroupsExAsync` takes a single one, and its filters come
// after the cursor instead of before the limit.
Task<IListGroupsResult> ListAcceptableGroupsAsync(const Client& client, ISession session, Text name,
                                                  List<std::string> langTags, std::optional<int> limit, Text cursor,
                                                  List<FilterQuery> filters, const CallOptions& options = {});
Task<IGroupLeaderboardData> GetTopGroupsAsync(const Client& client, ISession session, std::string groupId,
                                              std::optional<bool> byRegion, std::optional<int> limit,
                                              const CallOptions& options = {});
// `size` is a plain `int`, so a new group must be given one, whereas `UpdateGroupExAsync` lets it
// stay empty. Passing `{}` for `filters` leaves `Set` unset and `Remove` without numbers.
Task<IGroup> CreateGroupExAsync(const Client& client, ISession session, Text name, Text description, Text avatarUrl,
                                Text langTag, int size, std::optional<bool> open, std::optional<bool> exclusive,
                                JsonObject metadata, GroupFilterModifier filters, const CallOptions& options = {});
// Has the same parameters as `CreateGroupExAsync` except `exclusive`, which is left out between
// `open` and `metadata`. Remove that argument when moving a call from one to the other.
Task<IGroup> CreateGroupExclusivelyAsync(const Client& client, ISession session, Text name, Text description,
                                         Text avatarUrl, Text langTag, int size, std::optional<bool> open,
                                         JsonObject metadata, GroupFilterModifier filters,
                                         const CallOptions& options = {});
// An empty `size` or `open` carries no new value, which a plain 0 or false could not express.
// There is no `exclusive` parameter, so this call offers no way to pass that flag.
Task<IGroup> UpdateGroupExAsync(const Client& client, ISession session, std::string groupId, Text name,
                                Text description, Text avatarUrl, Text langTag, std::optional<int> size,
                                std::optional<bool> open, JsonObject metadata, GroupFilterModifier filters,
                                const CallOptions& options = {});
Task<> WriteGroupMetadataAsync(const Client& client, ISession session, std::string groupId, JsonObject metadata,
                               const CallOptions& options = {});
Task<> JoinGroupExclusivelyAsync(const Client& client, ISession session, std::string groupId,
                                 const CallOptions& options = {});
// `onlyMembers`, `state` and `limit` convert into one another without a word from the compiler, so
// their order matters. Unlike most listings here, the limit is a plain `int` and cannot be empty.
Task<Handle<ApiGroupUserList>> ListGroupUsersExAsync(const Client& client, ISession session, std::string groupId,
                                                     bool onlyMembers, std::optional<int> state, int limit, Text cursor,
                                                     const CallOptions& options = {});
// Reports its outcome in a result object, which the caller has to inspect; a task that completes
// is not by itself proof that each user was added. The call for a single user turns a refusal into
// a failure instead.
Task<IAddGroupUsersExclusivelyResult> AddGroupUsersExclusivelyAsync(const Client& client, ISession session,
                                                                    std::string groupId, Strings ids,
                                                                    const CallOptions& options = {});
/// Fails with the server's reason when the user was not added.
Task<> AddGroupUserExclusivelyAsync(const Client& client, ISession session, std::string groupId, std::string userId,
                                    const CallOptions& options = {});
// Comes in two forms, for a raw number and for a `GroupUserState`. An exact match wins, so a plain
// 2 goes to this one and a `GroupUserState` value to the next. The state stands before the ids in
// both, and the demote pair follows the same pattern.
Task<> PromoteGroupUsersAsync(const Client& client, ISession session, std::string groupId, int state, Strings ids,
                              const CallOptions& options = {});
Task<> PromoteGroupUsersAsync(const Client& client, ISession session, std::string groupId, GroupUserState state,
                              Strings ids, const CallOptions& options = {});
Task<> DemoteGroupUsersAsync(const Client& client, ISession session, std::string groupId, int state, Strings ids,
                             const CallOptions& options = {});
Task<> DemoteGroupUsersAsync(const Client& client, ISession session, std::string groupId, GroupUserState state,
                             Strings ids, const CallOptions& options = {});
Task<IListUserGroupsResult> ListUserGroupsExAsync(const Client& client, ISession session, Text userId,
                                                  std::optional<int> state, std::optional<int> limit, Text cursor,
                                                  const CallOptions& options = {});
Task<> TransferSuperadminRightsAsync(const Client& client, ISession session, std::string groupId, Text userId,
                                     const CallOptions& options = {});
Task<> KickGroupUsersExAsync(const Client& client, ISession session, std::string groupId, Strings ids,
                             std::optional<bool> postMoreInfo, const CallOptions& options = {});
Task<> ChangeUserGroupAsync(const Client& client, ISession session, Text groupId, const CallOptions& options = {});
Task<> LeaveGroupExclusiveAsync(const Client& client, ISession session, Text groupId, const CallOptions& options = {});
// `delta` is a signed `int`, so the type admits negative amounts as well as positive ones.
Task<> UpdateGroupExperienceAsync(const Client& client, ISession session, std::string groupId, int delta,
                                  const CallOptions& options = {});
}  // namespace GameServerGroupsExtentions

// Calls for one leaderboard find it by `name`, a plain string, while the listing calls need just
// the session.
inline namespace GameServerLeaderboardsExtensions {
Task<std::vector<LeaderboardModel>> ListLeaderboardsAsync(const Client& client, ISession session,
                                                          const CallOptions& options = {});
// Returns a list object, where `ListLeaderboardsAsync` gives a bare vector of models; use this one
// when more than the models is needed.
Task<ILeaderboardList> ListLeaderboardsWithEtagAsync(const Client& client, ISession session,
                                                     const CallOptions& options = {});
// `customBodyJson` is passed as ready text, so the caller has to serialise it first.
Task<> JoinLeaderboardAsync(const Client& client, ISession session, std::string name, Text customBodyJson,
                            const CallOptions& options = {});
Task<ILeaderboardState> GetLeaderboardStateAsync(const Client& client, ISession session, std::string name,
                                                 const CallOptions& options = {});
Task<ILeaderboardStateList> ListLeaderboardStatesAsync(const Client& client, ISession session,
                                                       const CallOptions& options = {});
Task<ILeaderboardRecordSnapshot> ListLeaderboardLastRotationRecordsAsync(const Client& client, ISession session,
                                                                         std::string name, std::optional<int> limit,
                                                                         Text cursor, const CallOptions& options = {});
}  // namespace GameServerLeaderboardsExtensions

inline namespace GameServerMailExtensions {
// Which overload a call picks depends on how the versions are written. A plain 1 goes to the `int`
// form, as a vector does not convert implicitly from a number, and `{1, 2}` can only be the
// vector. Even `{1}` picks the `int` form, and `{}` picks it too, with version 0 rather than an
// empty list. Write `std::vector<int>{}` to pass no versions.
Task<IFetchLettersResult> FetchLettersAsync(const Client& client, ISession session, std::vector<int> versions,
                                            std::optional<bool> useDefaultLanguage, const CallOptions& options = {});
Task<IFetchLettersResult> FetchLettersAsync(const Client& client, ISession session, int version,
                                            std::optional<bool> useDefaultLanguage, const CallOptions& options = {});
// Letters are handled by id through pairs of calls, plural for several and singular for one. The
// pairs differ by name rather than by overload, so a lone string cannot be mistaken for a list.
Task<> ReadLettersAsync(const Client& client, ISession session, Strings ids, const CallOptions& options = {});
Task<> ReadLetterAsync(const Client& client, ISession session, std::string id, const CallOptions& options = {});
Task<> ClaimLettersAsync(const Client& client, ISession session, Strings ids, const CallOptions& options = {});
Task<> ClaimLetterAsync(const Client& client, ISession session, std::string id, const CallOptions& options = {});
Task<> DeleteLettersAsync(const Client& client, ISession session, Strings ids, const CallOptions& options = {});
Task<> DeleteLetterAsync(const Client& client, ISession session, std::string id, const CallOptions& options = {});
Task<> ResetDevLettersAsync(const Client& client, ISession session, const CallOptions& options = {});
}  // namespace GameServerMailExtensions

inline namespace GameServerOffersExtensions {
// The rules for choosing between a vector and a single number are those of `FetchLettersAsync`:
// `{}` means version 0 here as well.
Task<IFetchOffersResult> FetchOffersAsync(const Client& client, ISession session, std::vector<int> versions,
                                          Text abGroup, const CallOptions& options = {});
Task<IFetchOffersResult> FetchOffersAsync(const Client& client, ISession session, int version, Text abGroup,
                                          const CallOptions& options = {});
Task<> ResetDevOffersAsync(const Client& client, ISession session, const CallOptions& options = {});
// Has no form for a single number, so a plain 1 does not compile. Here `{1}` does make a vector,
// holding the one version 1, and `{}` makes an empty one.
Task<IFetchEventsResult> FetchEventsAsync(const Client& client, ISession session, std::vector<int> versions,
                                          Text abGroup, const CallOptions& options = {});
Task<> ResetUserEventsAsync(const Client& client, ISession session, const CallOptions& options = {});
}  // namespace GameServerOffersExtensions

inline namespace GameServerResourceRequestsExtensions {
// The one call in this group without a session.
Task<IResourceRequestConfig> GetResourceRequestConfigAsync(const Client& client, const CallOptions& options = {});
Task<IResourceRequestData> GetResourceRequestAsync(const Client& client, ISession session,
                                                   const CallOptions& options = {});
Task<IResourceRequestData> CreateResourceRequestAsync(const Client& client, ISession session, Text channelId,
                                                      Text resourceId, const CallOptions& options = {});
// Takes the channel as a `ChannelInfo` in place of its id. It is passed by reference, so it has to
// stay alive as long as the call may read it.
Task<IResourceRequestData> CreateResourceRequestAsync(const Client& client, ISession session,
                                                      const ChannelInfo& channel, Text resourceId,
                                                      const CallOptions& options = {});
Task<IResourceRequestData> CloseResourceRequestAsync(const Client& client, ISession session,
                                                     const CallOptions& options = {});
/// Sends nothing, and gives null, for an amount below 1.
Task<ISendRequestedResourceResult> SendRequestedResourceAsync(const Client& client, ISession session, Text channelId,
                                                              Text resourceId, int amount, Text recipientId,
                                                              const CallOptions& options = {});
// `amount` sits between the resource and the recipient. In the form that takes a channel id, 0 or
// -2 completes with a null result and 1 is the smallest amount sent, so test the result before
// using it.
Task<ISendRequestedResourceResult> SendRequestedResourceAsync(const Client& client, ISession session,
                                                              const ChannelInfo& channel, Text resourceId, int amount,
                                                              Text recipientId, const CallOptions& options = {});
Task<IResourceRequestList> GetGroupResourceRequestsAsync(const Client& client, ISession session, std::string groupId,
                                                         const CallOptions& options = {});
// Three integers in a row: with `7, 2, 1` the item is 7, the count 2 and the trade type 1.
// Swapping them compiles, and a 64-bit value passed as `tradeType` is narrowed to `int`.
Task<ITradeResourceResult> TradeResourceAsync(const Client& client, ISession session, int64_t itemId, int64_t itemCount,
                                              int tradeType, const CallOptions& options = {});
Task<> TradeResourceResetLimitAsync(const Client& client, ISession session, const CallOptions& options = {});
// The transaction id, product id and purchase token are adjacent and share a type, so only their
// order keeps them apart.
Task<IGiveawayData> CreateGiveawayAsync(const Client& client, ISession session, std::string groupId, Text reward,
                                        int64_t itemCount, Text transactionId, Text productId, Text purchaseToken,
                                        const CallOptions& options = {});
Task<> ClaimGiveawayAsync(const Client& client, ISession session, std::string groupId, Text messageId, Text userId,
                          const CallOptions& options = {});
Task<IGiveawayList> GetGroupGiveawaysAsync(const Client& client, ISession session, std::string groupId,
                                           const CallOptions& options = {});
}  // namespace GameServerResourceRequestsExtensions

inline namespace GameServerStorageExtensions {
Task<IApiStorageDeclarationsList> ListUsersStorageDeclarationsAsync(const Client& client, ISession session, int limit,
                                                                    Text cursor, const CallOptions& options = {});
// `kept` names the objects to spare, although its element type is called `DeleteStorageObjectId`.
// With two entries those two are the exceptions; an empty vector names none, so be sure the list
// was really filled before calling.
Task<> DeleteAllStorageExceptAsync(const Client& client, ISession session, std::vector<DeleteStorageObjectId> kept,
                                   const CallOptions& options = {});
Task<IStorageKeysAmount> GetStorageKeysAmountAsync(const Client& client, ISession session,
                                                   const CallOptions& options = {});
}  // namespace GameServerStorageExtensions

inline namespace GameServerUserQuestExtensions {
Task<IUserQuestData> ClaimUserQuestAsync(const Client& client, ISession session, std::string questId,
                                         const CallOptions& options = {});
Task<IUserQuestsListData> GetUserQuestsAsync(const Client& client, ISession session, const CallOptions& options = {});
// The type of the third argument separates this from the overload above: a `CallOptions` goes
// there, a `Strings` comes here. Spell the type out instead of passing a bare `{}`, which names
// neither.
Task<IUserQuestsListData> GetUserQuestsAsync(const Client& client, ISession session, Strings questIds,
                                             const CallOptions& options = {});
Task<> ResetUserQuestsAsync(const Client& client, ISession session, const CallOptions& options = {});
}  // namespace GameServerUserQuestExtensions

}  // namespace pollenbrook::gameserver
