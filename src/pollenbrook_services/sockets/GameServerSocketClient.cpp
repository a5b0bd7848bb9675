/*
 * Sends chat requests over the socket and routes incoming envelopes to the joined channels. The
 * client owns its open channels, while each channel points back weakly, so neither keeps the other
 * alive in a cycle. Joining adds a channel to the map and leaving removes it; `channelsMutex`
 * guards each access.
 */
#include "pollenbrook_services/sockets/GameServerSocketClient.h"

namespace pollenbrook {

// The return type is deduced, so this definition has to stand above the methods that call it.
template <class Request>
auto Channel::Send(const Request& request) const {
    return Attempt([&] {
        const auto client = _parent.lock();
        if (!client) throw InvalidOperationException("Socket is not connected.");
        return client->SendRequestAsync(request);
    });
}

Task<Channel::Acknowledgement> Channel::WriteMessageAsync(std::string content) const {
    return Send(SendChatMessageRequest{ChannelInfo.Id, content});
}

Task<Channel::Acknowledgement> Channel::UpdateMessageAsync(std::string messageId, std::string content) const {
    return Send(UpdateChatMessageRequest{ChannelInfo.Id, messageId, content});
}

Task<Channel::Acknowledgement> Channel::RemoveMessageAsync(std::string messageId) const {
    return Send(RemoveChatMessageRequest{ChannelInfo.Id, messageId});
}

Task<> Channel::LeaveAsync() const {
    // Captures copies instead of `this`, because the channel may be gone when the reply comes. The
    // entry is dropped only after the request succeeds.
    return Send(LeaveChatRequest{ChannelInfo.Id}).Then([parent = _parent, id = ChannelInfo.Id](Done) {
        if (const auto client = parent.lock()) client->RemoveChannel(id.value_or(""));
        return Done{};
    });
}

Task<std::shared_ptr<Channel>> GameServerSocketClient::JoinChatAsync(std::string target, ChannelType type,
                                                                     bool persistence, bool hidden) {
    // Held weakly so that a pending join does not prolong the client's life. If the client is gone
    // by then, the channel is still returned but not registered.
    const std::weak_ptr client = std::static_pointer_cast<GameServerSocketClient>(shared_from_this());
    return SendRequestAsync(JoinChatRequest{target, type, persistence, hidden})
        .Then([client](const std::optional<ChannelInfo>& info) {
            if (!info || !info->Id) throw PBSException("The server did not let the channel be joined.");
            auto channel = std::make_shared<Channel>(*info, client);
            if (const auto self = client.lock()) {
                std::lock_guard lock(self->channelsMutex);
                self->_openChannels[*info->Id] = channel;
            }
            return channel;
        });
}

std::vector<std::shared_ptr<Channel>> GameServerSocketClient::OpenChannels() const {
    std::lock_guard lock(channelsMutex);
    std::vector<std::shared_ptr<Channel>> channels;
    for (const auto& [id, channel] : _openChannels) channels.push_back(channel);
    return channels;
}

void GameServerSocketClient::RemoveChannel(const std::string& id) {
    std::lock_guard lock(channelsMutex);
    _openChannels.erase(id);
}

// Returns a shared pointer and releases the lock before the caller triggers any signal. A handler
// may thus call `RemoveChannel` without deadlocking on the non-recursive mutex.
std::shared_ptr<Channel> GameServerSocketClient::FindChannel(const Text& id) const {
    std::lock_guard lock(channelsMutex);
    const auto found = _openChannels.find(id.value_or(""));
    return found == _openChannels.end() ? nullptr : found->second;
}

void GameServerSocketClient::Deliver(const ChannelMessage& message) {
    if (const auto channel = FindChannel(message.ChannelId)) channel->TriggerReceiveChannelMessage(message);
}

void GameServerSocketClient::ProcessMessage(const std::string& message) {
    const auto envelope = Deserialize<BulkWebSocketMessage>(message);
    if (!envelope) throw JsonException("expected an object");

    // The order matters: an envelope with both a CID and an error answers its request and does not
    // raise a general error. An empty CID counts as none.
    if (envelope->CID && !envelope->CID->empty()) {
        Answer(*envelope);
    } else if (envelope->Error) {
        TriggerError(std::make_exception_ptr(
            WebSocketException(WebSocketException::Kind::InvalidState, envelope->Error->Message.value_or(""))));
    } else if (envelope->ChannelMessage) {
        Deliver(*envelope->ChannelMessage);
    } else if (const auto& presence = envelope->ChannelPresenceEvent) {
        // Events for a channel that is not in the map are dropped silently, not reported as
        // unknown.
        if (const auto channel = FindChannel(presence->ChannelId)) channel->TriggerReceiveChannelPresence(*presence);
    } else {
        ReceivedUnknownMessage(message);
    }
}

}  // namespace pollenbrook
