#pragma once

#include "pollenbrook_services/gameserver/Views.h"
#include "pollenbrook_services/sockets/GameServerSocketClient.h"

namespace pollenbrook::gameserver {

/// The client's realtime socket: it hears every channel message, whether or not its channel was joined through it.
class Socket : public GameServerSocketClient {
public:
    using GameServerSocketClient::GameServerSocketClient;
    Signal<ChannelMessage> ReceivedChannelMessage;

private:
    void Deliver(const ChannelMessage& message) override;
};

struct GroupRatingUpdate {
    int64_t Delta = 0, Rating = 0;
    PBS_FIELDS(Delta, Rating)
};

/// The level that the group has now, with its experience and size.
using GroupExperienceUpdate = GroupLevelRequirement;

struct ResourceGiveawayUpdate {
    int64_t Code = 0;
    Text Sender, RewardJson;
    int64_t ItemCount = 0, MaxCount = 0;
    List<GiveawayWinner> Winners;
    PBS_FIELDS(Code, Sender, {"reward", RewardJson}, {"itemCount", ItemCount}, {"maxCount", MaxCount}, Winners)
    PBS_LAZY(Reward, RewardJson);
};

struct UserOnlineStatusUpdate {
    bool IsOnline = false;
    std::optional<DateTime> LastOnline;
    PBS_FIELDS({"online", IsOnline}, LastOnline)
};

struct ResourceRequestHelpUpdate {
    int64_t GroupResourceRequestHelpTimes = 0, UserResourceRequestHelpTimes = 0;
    PBS_FIELDS(GroupResourceRequestHelpTimes, UserResourceRequestHelpTimes)
};

/// Converts to whichever record it is assigned to, by parsing a message's content.
struct ParsedContent {
    template <wire::Record Payload>
    operator Payload() const {
        return Deserialize<Payload>(content.value_or("")).value_or(Payload{});
    }
    const Text& content;
};

// Each typed message is the channel message with its content parsed. Build one as `Message{message}`.

struct ChatMessage : ChannelMessage {
    /// Parsed once; null when asked again for another type.
    template <class T>
    Handle<T> GetDeserializedMessage(const JsonSerializerSettings& settings = {}) const {
        try {
            return parsed.Get<T>(Content, settings);
        } catch (const std::bad_any_cast&) {
            return nullptr;
        }
    }
    LazyJson parsed;
};

struct GroupRatingUpdateMessage : ChannelMessage {
    gameserver::GroupRatingUpdate GroupRatingUpdate = ParsedContent{Content};
};

struct GroupExperienceUpdateMessage : ChannelMessage {
    gameserver::GroupExperienceUpdate GroupExperienceUpdate = ParsedContent{Content};
};

struct ResourceGiveawayMessage : ChannelMessage {
    gameserver::ResourceGiveawayUpdate ResourceGiveawayUpdate = ParsedContent{Content};
};

struct GroupUpdateMessage : ChannelMessage {
    IGroup Group = ViewOf<GroupModel>(Deserialize<pollenbrook::Group>(Content.value_or("")));
};

struct AccountUpdateMessage : ChannelMessage {
    Handle<ApiUser> User = ViewOf<ApiUser>(Deserialize<pollenbrook::User>(Content.value_or("")));
};

struct UserMetadataUpdateMessage : ChannelMessage {
    MergeUserMetadataResult UpdateUserMetadataResult{Content};
};

struct UserOnlineStatusUpdateMessage : ChannelMessage {
    gameserver::UserOnlineStatusUpdate UserOnlineStatusUpdate = ParsedContent{Content};
};

struct ResourceRequestHelpUpdateMessage : ChannelMessage {
    gameserver::ResourceRequestHelpUpdate ResourceRequestHelpUpdate = ParsedContent{Content};
};

struct GroupMembershipUpdateMessage : ChannelMessage {
    GroupMembershipUpdateMessage(const ChannelMessage& message);
    Text DisplayName, InitiatorId;
    std::optional<int> State;
};

/// Sorts channel messages by their code into the publisher's live updates. Content is parsed only for an event that has
/// a subscriber; content that does not parse is an error of the socket that delivered it.
class WebSocketChannelAdapter {
public:
    void ChannelMessageHandler(const ChannelMessage& message) const;

    Signal<ChatMessage> ReceivedMessage, ReceivedMessageUpdate;
    Signal<ChannelMessage> ReceivedMessageRemoval, ReceivedGroupUserJoined, ReceivedGroupUserLeft,
        ReceivedUnknownChannelUpdate;
    Signal<GroupMembershipUpdateMessage> ReceivedGroupUserAdded, ReceivedGroupUserKicked, ReceivedGroupUserBanned,
        ReceivedGroupUserPromoted, ReceivedGroupUserDemoted, ReceivedGroupDeclineApplication;
    Signal<GroupRatingUpdateMessage> ReceivedGroupRatingUpdate;
    Signal<GroupExperienceUpdateMessage> ReceivedGroupExperienceUpdate;
    Signal<ResourceGiveawayMessage> ReceivedResourceGiveaway;
    Signal<GroupUpdateMessage> ReceivedGroupUpdate;
    Signal<AccountUpdateMessage> ReceivedAccountUpdate;
    Signal<UserMetadataUpdateMessage> ReceivedUserMetadataUpdate;
    Signal<UserOnlineStatusUpdateMessage> ReceivedUserOnlineStatusUpdate;
    Signal<ResourceRequestHelpUpdateMessage> ReceivedResourceRequestHelpUpdate;
};

inline namespace GameServerWebSocketsExtensions {
/// A new adapter, attached for the life of the socket.
std::shared_ptr<WebSocketChannelAdapter> GetChannelAdapter(Socket& socket);
}  // namespace GameServerWebSocketsExtensions

}  // namespace pollenbrook::gameserver
