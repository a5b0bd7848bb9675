#include "pollenbrook_services/gameserver/WebSocketChannelAdapter.h"

#include "support/text/Strings.h"

namespace pollenbrook::gameserver {

namespace {

struct MembershipContent {
    Text DisplayName, InitiatorId, State;
    PBS_FIELDS({"displayName", DisplayName}, {"initiatorId", InitiatorId}, State)
};

template <class Typed>
void Raise(const Signal<Typed>& event, const ChannelMessage& message) {
    if (event.HasSubscribers()) event(Typed{message});
}

}  // namespace

void Socket::Deliver(const ChannelMessage& message) {
    GameServerSocketClient::Deliver(message);
    ReceivedChannelMessage(message);
}

GroupMembershipUpdateMessage::GroupMembershipUpdateMessage(const ChannelMessage& message) : ChannelMessage(message) {
    const MembershipContent content = ParsedContent{Content};
    DisplayName = content.DisplayName;
    InitiatorId = content.InitiatorId;
    State = bf::ParseNumber<int>(content.State.value_or(""));
}

void WebSocketChannelAdapter::ChannelMessageHandler(const ChannelMessage& message) const {
    switch (message.Code) {
        case 0: return Raise(ReceivedMessage, message);
        case 1: return Raise(ReceivedMessageUpdate, message);
        case 2: return Raise(ReceivedMessageRemoval, message);
        case 3: return Raise(ReceivedGroupUserJoined, message);
        case 4: return Raise(ReceivedGroupUserAdded, message);
        case 5: return Raise(ReceivedGroupUserLeft, message);
        case 6: return Raise(ReceivedGroupUserKicked, message);
        case 7: return Raise(ReceivedGroupUserPromoted, message);
        case 8: return Raise(ReceivedGroupUserBanned, message);
        case 9: return Raise(ReceivedGroupUserDemoted, message);
        case 11: return Raise(ReceivedGroupRatingUpdate, message);
        case 13: return Raise(ReceivedGroupExperienceUpdate, message);
        case 14: return Raise(ReceivedResourceGiveaway, message);
        case 15: return Raise(ReceivedGroupUpdate, message);
        case 16: return Raise(ReceivedAccountUpdate, message);
        case 17: return Raise(ReceivedUserMetadataUpdate, message);
        case 18: return Raise(ReceivedUserOnlineStatusUpdate, message);
        case 19: return Raise(ReceivedResourceRequestHelpUpdate, message);
        case 20: return Raise(ReceivedGroupDeclineApplication, message);
        default: return Raise(ReceivedUnknownChannelUpdate, message);
    }
}

std::shared_ptr<WebSocketChannelAdapter> GameServerWebSocketsExtensions::GetChannelAdapter(Socket& socket) {
    auto adapter = std::make_shared<WebSocketChannelAdapter>();
    socket.ReceivedChannelMessage.Add(
        [adapter](const ChannelMessage& message) { adapter->ChannelMessageHandler(message); });
    return adapter;
}

}  // namespace pollenbrook::gameserver
