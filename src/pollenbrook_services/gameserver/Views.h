#pragma once

#include "pollenbrook_services/gameserver/PBSConvert.h"
#include "pollenbrook_services/json/LazyJson.h"
#include "pollenbrook_services/models/Activities.h"
#include "pollenbrook_services/models/Configuration.h"
#include "pollenbrook_services/models/LiveContent.h"
#include "pollenbrook_services/models/Resources.h"

namespace pollenbrook::gameserver {

// The results of the publisher's own features, as the game gets them: each a read-only handle (`I...`) to a view. A
// view is its record with lists that are never absent and with JSON that can be read as a type of the caller's; a
// record that needs nothing added is its own view.

/// Declares `GetDeserialized<Name><T>`, which reads `source` as a `T` on first use.
#define PBS_LAZY(Name, source)                                                           \
    template <class T>                                                                   \
    Handle<T> GetDeserialized##Name(const JsonSerializerSettings& settings = {}) const { \
        return lazy##Name.Get<T>(source, settings);                                      \
    }                                                                                    \
    LazyJson lazy##Name

/// Null for an absent record.
template <class View, class Record>
Handle<View> ViewOf(const std::optional<Record>& record) {
    return record ? std::make_shared<const View>(*record) : nullptr;
}

/// Empty for an absent list.
template <class View, class Record>
std::vector<View> ViewsOf(const List<Record>& records) {
    return Mapped(records, [](const Record& record) { return View(record); }).value_or(std::vector<View>{});
}

// Users

struct ApiUser : User {
    explicit ApiUser(const User& user) : User(user) {}
    std::string ToString() const;
    PBS_LAZY(Metadata, Metadata);
};

struct MergeUserMetadataResult {
    explicit MergeUserMetadataResult(Text json) : ResultMetadataJson(std::move(json)) {}
    Text ResultMetadataJson;
    PBS_LAZY(Metadata, ResultMetadataJson);
};

using IMergeUserMetadataResult = Handle<MergeUserMetadataResult>;
using IUpdateAccountResult = Handle<UpdateCurrentAccountResult>;
using IUserPurchaseData = Handle<UserPurchaseData>;
using IUserResourceTradeInfo = Handle<UserTradeStats>;

// Channels and configuration

struct GroupLevelConfigModel {
    explicit GroupLevelConfigModel(const GroupLevelConfig& config)
        : LevelRequirements(ViewsOf<GroupLevelRequirement>(config.LevelRequirements)) {}
    std::vector<GroupLevelRequirement> LevelRequirements;
};

struct ResourceTradeConfigModel : ResourceTradeConfig {
    explicit ResourceTradeConfigModel(const ResourceTradeConfig& trade) : ResourceTradeConfig(trade) {}
    PBS_LAZY(ClientReward, ClientReward);
};

struct ResourceTradesConfigModel {
    explicit ResourceTradesConfigModel(const ResourceTradesConfig& config)
        : Trades(ViewsOf<ResourceTradeConfigModel>(config.Trades)) {}
    std::vector<ResourceTradeConfigModel> Trades;
};

using IBuildChannelResult = Handle<BuildChannelResult>;
using IGroupLevelConfig = Handle<GroupLevelConfigModel>;
using IResourceTradesConfig = Handle<ResourceTradesConfigModel>;
using IServerInfo = Handle<ServerInfo>;
using IServiceHost = Handle<ServiceHost>;

// Groups

struct GroupModel : Group {
    explicit GroupModel(const Group& group) : Group(group) {}
    PBS_LAZY(Metadata, Metadata);
};
using IGroup = Handle<GroupModel>;

struct GroupUserListGroupUser : GroupUser {
    explicit GroupUserListGroupUser(const GroupUser& member) : GroupUser(member), User(ViewOf<ApiUser>(member.User)) {}
    std::string ToString() const;
    Handle<ApiUser> User;
};

struct ApiGroupUserList {
    explicit ApiGroupUserList(const GetGroupUsersResult& page)
        : Cursor(page.Cursor), GroupUsers(ViewsOf<GroupUserListGroupUser>(page.GroupUsers)) {}
    std::string ToString() const;
    Text Cursor;
    std::vector<GroupUserListGroupUser> GroupUsers;
};

struct ListGroupsResultModel {
    explicit ListGroupsResultModel(const GetGroupsResult& page)
        : Groups(page.Groups.begin(), page.Groups.end()), Cursor(page.Cursor) {}
    std::vector<GroupModel> Groups;
    Text Cursor;
};

struct UserGroupModel {
    explicit UserGroupModel(const GroupUser& entry)
        : Group(ViewOf<GroupModel>(entry.Group)), State(GroupUserState{entry.State}) {}
    IGroup Group;
    GroupUserState State;
};

struct ListUserGroupsModel {
    explicit ListUserGroupsModel(const GetUserGroupsResult& page)
        : UserGroups(ViewsOf<UserGroupModel>(page.Groups)), Cursor(page.Cursor) {}
    std::vector<UserGroupModel> UserGroups;
    Text Cursor;
};

struct AddGroupUsersExclusivelyResult {
    bool IsUserAdded(const std::string& userId) const { return Errors && !Errors->contains(userId); }
    std::optional<TextMap> Errors;
};

using IListGroupsResult = Handle<ListGroupsResultModel>;
using IListUserGroupsResult = Handle<ListUserGroupsModel>;
using IGroupLeaderboardData = Handle<GroupLeaderboard>;
using IAddGroupUsersExclusivelyResult = Handle<AddGroupUsersExclusivelyResult>;

// Activities and quests

struct ActivityGroupProgressData : ActivityGroupProgress {
    explicit ActivityGroupProgressData(const ActivityGroupProgress& progress) : ActivityGroupProgress(progress) {}
    PBS_LAZY(Progress, Progress);
};

struct ActivityGroupStateData : ActivityGroupState {
    explicit ActivityGroupStateData(const ActivityGroupState& state)
        : ActivityGroupState(state), GroupProgress(ViewOf<ActivityGroupProgressData>(state.GroupProgress)) {}
    Handle<ActivityGroupProgressData> GroupProgress;
};

struct ActivityQuestsListData {
    explicit ActivityQuestsListData(const ActivityQuestsList& list) : Quests(ViewsOf<ActivityQuest>(list.Quests)) {}
    std::vector<ActivityQuest> Quests;
};
using UserQuestsListData = ActivityQuestsListData;

using IActivityGroupStateData = Handle<ActivityGroupStateData>;
using IActivityQuestData = Handle<ActivityQuest>;
using IActivityQuestsListData = Handle<ActivityQuestsListData>;
using IUserQuestData = Handle<UserQuest>;
using IUserQuestsListData = Handle<UserQuestsListData>;

// Giveaways, resource requests and trades

struct GiveawayMetadata : GiveawayDetails {
    explicit GiveawayMetadata(const GiveawayDetails& details) : GiveawayDetails(details) {}
    const Text& RewardJson() const { return Reward; }
    PBS_LAZY(Reward, Reward);
};

struct GiveawayData : GroupPosting {
    explicit GiveawayData(const Giveaway& giveaway)
        : GroupPosting(giveaway), Metadata(giveaway.Details.value_or(GiveawayDetails{})) {}
    GiveawayMetadata Metadata;
};

struct GiveawayList {
    explicit GiveawayList(const List<Giveaway>& giveaways);
    std::vector<GiveawayData> Giveaways;
};

struct ResourceRequestData : GroupPosting, ResourceRequestDetails {
    explicit ResourceRequestData(const ResourceRequest& request = {})
        : GroupPosting(request),
          ResourceRequestDetails(request.Details.value_or(ResourceRequestDetails{})),
          IsEmpty(!request.Details) {}
    /// The player has no request open.
    bool IsEmpty;
};

struct ResorceRequestList {
    explicit ResorceRequestList(const List<ResourceRequest>& requests)
        : RequestList(ViewsOf<ResourceRequestData>(requests)) {}
    std::vector<ResourceRequestData> RequestList;
};

struct SendRequestedResourceResult : ResourceRequestFulfillResult {
    /// What was sent, less what the server gave back.
    int Amount = 0;
};

struct TradeResourceResultData : TradeResourceResult {
    explicit TradeResourceResultData(const TradeResourceResult& trade) : TradeResourceResult(trade) {}
    const JsonValue& ClientReward() const { return ClientRewardJson; }
    PBS_LAZY(ClientReward, ClientRewardJson);
};

using IGiveawayData = Handle<GiveawayData>;
using IGiveawayList = Handle<GiveawayList>;
using IResourceRequestData = Handle<ResourceRequestData>;
using IResourceRequestList = Handle<ResorceRequestList>;
using ISendRequestedResourceResult = Handle<SendRequestedResourceResult>;
using ITradeResourceResult = Handle<TradeResourceResultData>;
/// The document's fields are the game's own affair.
using IResourceRequestConfig = Handle<JsonValue>;

// Events, offers and mail

struct EventModel : Event {
    explicit EventModel(const Event& event) : Event(event) {}
    const JsonValue& CustomData() const { return CustomDataJson; }
    PBS_LAZY(CustomData, CustomDataJson);
};

struct OfferModel : Offer {
    explicit OfferModel(const Offer& offer) : Offer(offer) {}
    const JsonValue& CustomData() const { return CustomDataJson; }
    PBS_LAZY(Loot, Loot);
    PBS_LAZY(CustomData, CustomDataJson);
};

struct LetterModel : MailLetter {
    explicit LetterModel(const MailLetter& letter) : MailLetter(letter), Extra(JsonValue::From(letter.Extra)) {}
    /// `Extra` as compact JSON, or empty without it, as it stood when first asked for: setting `Extra` later leaves
    /// the payload that callers have already seen.
    const std::string& TrackingPayload() const {
        if (!trackingPayload) trackingPayload = Extra.ToText().value_or("");
        return *trackingPayload;
    }
    JsonValue Extra;
    PBS_LAZY(Attachment, Attachment);
    PBS_LAZY(Metadata, Metadata);

private:
    mutable std::optional<std::string> trackingPayload;
};

struct FetchEventsResult : IHashable {
    FetchEventsResult(const List<Event>& events, Text hash)
        : IHashable{std::move(hash)}, Events(ViewsOf<EventModel>(events)) {}
    std::vector<EventModel> Events;
};

struct FetchOffersResult : IHashable {
    FetchOffersResult(const List<Offer>& offers, Text hash)
        : IHashable{std::move(hash)}, Offers(ViewsOf<OfferModel>(offers)) {}
    std::vector<OfferModel> Offers;
};

struct FetchLettersResult : IHashable {
    FetchLettersResult(const List<MailLetter>& letters, Text hash)
        : IHashable{std::move(hash)}, Letters(ViewsOf<LetterModel>(letters)) {}
    std::vector<LetterModel> Letters;
};

using IFetchEventsResult = Handle<FetchEventsResult>;
using IFetchOffersResult = Handle<FetchOffersResult>;
using IFetchLettersResult = Handle<FetchLettersResult>;

// Leaderboards

struct DivisionsModel {
    explicit DivisionsModel(const LeaderboardDivisionRules& rules)
        : Number(rules.Amount), PlayersNumber(rules.PlayersNumber) {}
    int Number, PlayersNumber;
};

struct LeagueModel : LeaderboardLeagueRules {
    explicit LeagueModel(const LeaderboardLeagueRules& rules)
        : LeaderboardLeagueRules(rules), Divisions(ViewOf<DivisionsModel>(rules.DivisionRules)) {}
    Handle<DivisionsModel> Divisions;
};

struct LeaderboardModel : Leaderboard {
    explicit LeaderboardModel(const Leaderboard& board) : Leaderboard(board), ResetSettings(board.ResetRules) {
        if (board.LeagueRules) Leagues = ViewsOf<LeagueModel>(board.LeagueRules);
    }
    std::optional<LeaderboardResetRules> ResetSettings;
    List<LeagueModel> Leagues;
};

struct LeaderboardListModel {
    std::vector<LeaderboardModel> Leaderboards;
    Text Etag;
};

struct LeaderboardRecordSnapshot {
    explicit LeaderboardRecordSnapshot(const GetLeaderboardRecordsResult& page)
        : PrevCursor(page.PrevCursor),
          NextCursor(page.NextCursor),
          Records(Mapped(page.Records, PBSConvert::ToGameServerLeaderboardRecord)),
          League(page.League) {}
    Text PrevCursor, NextCursor;
    List<ApiLeaderboardRecord> Records;
    int League;
};

struct LeaderboardStateModel : LeaderboardState {
    /// Throws without a state.
    explicit LeaderboardStateModel(const std::optional<LeaderboardState>& state);
};

struct LeaderboardStateList {
    using ByName = std::map<std::string, LeaderboardReducedState>;
    explicit LeaderboardStateList(const std::optional<ByName>& states) : States(states.value_or(ByName{})) {}
    ByName States;
};

using ILeaderboardList = Handle<LeaderboardListModel>;
using ILeaderboardRecordSnapshot = Handle<LeaderboardRecordSnapshot>;
using ILeaderboardState = Handle<LeaderboardStateModel>;
using ILeaderboardStateList = Handle<LeaderboardStateList>;

// Storage

using IApiStorageDeclarationsList = Handle<StorageDeclarationCollection>;
using IStorageKeysAmount = Handle<StorageKeysAmount>;

}  // namespace pollenbrook::gameserver
