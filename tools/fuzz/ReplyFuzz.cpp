// Damaged and hostile replies of the publisher's servers against the services library's reading of them: the body of
// each kind of call's answer, the socket's envelopes and the live updates that a channel message carries, from a corpus
// of real ones (a file named by its kind), changed as RecordReading.h tells.
//
//   brackenfell-fuzz-replies --corpus tools/fuzz/replies --seconds 30 --seed 1

#include "RecordReading.h"
#include "pollenbrook_services/gameserver/WebSocketChannelAdapter.h"
#include "pollenbrook_services/models/Activities.h"
#include "pollenbrook_services/models/Channels.h"
#include "pollenbrook_services/models/Groups.h"
#include "pollenbrook_services/models/Leaderboards.h"
#include "pollenbrook_services/models/LiveContent.h"
#include "pollenbrook_services/models/Resources.h"
#include "pollenbrook_services/models/Storage.h"
#include "pollenbrook_services/models/Users.h"
#include "pollenbrook_services/sockets/SocketRequests.h"

namespace bf::fuzz {
namespace {

namespace pb = pollenbrook;

/// The written form as the library sends it, read back as a tree.
template <class T>
Json WrittenTree(const T& reply) {
    return Json::parse(pb::Serialize(reply));
}

/// A reply's body as the library reads it: a blank one, or "null", gives no result.
template <class T>
Written ReadReply(const std::string& text) {
    std::optional<T> reply = pb::Deserialize<T>(text);
    if (!reply) return nullptr;
    return [reply = std::make_shared<T>(std::move(*reply))] { return WrittenTree(*reply); };
}

template <class T>
Json ReadReplyAgain(const Json& written) {
    const std::optional<T> reply = pb::Deserialize<T>(written.dump());
    return reply ? WrittenTree(*reply) : Json();
}

template <class T>
constexpr Kind kReply{ReadReply<T>, ReadReplyAgain<T>};

const std::map<std::string, Kind> kKinds = {
    {"account", kReply<pb::Account>},
    {"activity_group", kReply<pb::ActivityGroupState>},
    {"channel_messages", kReply<pb::GetChannelMessagesResult>},
    {"event", kReply<pb::Event>},
    {"friends", kReply<pb::FriendList>},
    {"giveaway", kReply<pb::GiveawayDetails>},
    {"giveaways", kReply<std::vector<pb::Giveaway>>},
    {"giveaway_update", kReply<pb::gameserver::ResourceGiveawayUpdate>},
    {"group_rating", kReply<pb::gameserver::GroupRatingUpdate>},
    {"group_users", kReply<pb::GetGroupUsersResult>},
    {"group_users_not_added", kReply<pb::TextMap>},
    {"groups", kReply<pb::GetGroupsResult>},
    {"leaderboard", kReply<pb::Leaderboard>},
    {"leaderboard_records", kReply<pb::GetLeaderboardRecordsResult>},
    {"leaderboard_state", kReply<pb::LeaderboardState>},
    {"leaderboard_states", kReply<std::map<std::string, pb::LeaderboardReducedState>>},
    {"notifications", kReply<pb::GetNotificationsResult>},
    {"offer", kReply<pb::Offer>},
    {"online", kReply<pb::gameserver::UserOnlineStatusUpdate>},
    {"purchases", kReply<pb::UserPurchaseData>},
    {"quests", kReply<pb::ActivityQuestsList>},
    {"resource_request", kReply<pb::ResourceRequestDetails>},
    {"resource_requests", kReply<std::vector<pb::ResourceRequest>>},
    {"session", kReply<pb::WebApiSession>},
    {"socket", kReply<pb::BulkWebSocketMessage>},
    {"storage_objects", kReply<pb::StorageObjectCollection>},
    {"trade", kReply<pb::TradeResourceResult>},
    {"trade_stats", kReply<pb::UserTradeStats>},
    {"user_groups", kReply<pb::GetUserGroupsResult>},
    {"users", kReply<pb::UserCollection>},
};

}  // namespace
}  // namespace bf::fuzz

int main(int argc, char** argv) {
    return bf::fuzz::ReadRecords("Damaged and hostile replies of the publisher's servers against the services library",
                                 bf::fuzz::kKinds, argc, argv);
}
