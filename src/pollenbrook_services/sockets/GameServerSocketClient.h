#pragma once

#include "pollenbrook_services/sockets/PBSSocketClientBase.h"

namespace pollenbrook {

class GameServerSocketClient;

/// A chat channel that has been joined. It stays open, across reconnections too, until it is left.
class Channel {
public:
    /// Absent when the server answered with an error.
    using Acknowledgement = std::optional<ChannelMessageAcknowledgement>;

    Channel(pollenbrook::ChannelInfo info, std::weak_ptr<GameServerSocketClient> parent)
        : ChannelInfo(std::move(info)), _parent(std::move(parent)) {}

    Task<Acknowledgement> WriteMessageAsync(std::string content) const;
    Task<Acknowledgement> UpdateMessageAsync(std::string messageId, std::string content) const;
    Task<Acknowledgement> RemoveMessageAsync(std::string messageId) const;
    Task<> LeaveAsync() const;

    void TriggerReceiveChannelMessage(const ChannelMessage& message) const { ReceivedChannelMessage(message); }
    void TriggerReceiveChannelPresence(const ChannelPresenceEvent& event) const { ReceivedChannelPresence(event); }

    pollenbrook::ChannelInfo ChannelInfo;
    Signal<ChannelMessage> ReceivedChannelMessage;
    Signal<ChannelPresenceEvent> ReceivedChannelPresence;

private:
    template <class Request>
    auto Send(const Request& request) const;

    std::weak_ptr<GameServerSocketClient> _parent;
};

/// The socket client for the game server's envelopes: replies go to their requests, messages and presence changes to
/// their channels.
class GameServerSocketClient : public PBSSocketClientBase {
public:
    using PBSSocketClientBase::PBSSocketClientBase;

    /// Joining a channel again replaces its earlier `Channel`, which then hears no more.
    Task<std::shared_ptr<Channel>> JoinChatAsync(std::string target, ChannelType type, bool persistence, bool hidden);
    std::vector<std::shared_ptr<Channel>> OpenChannels() const;
    /// Forgets a channel without telling the server.
    void RemoveChannel(const std::string& id);

    /// With the whole text of an envelope that holds nothing known.
    Signal<std::string> ReceivedUnknownMessage;

protected:
    virtual void Deliver(const ChannelMessage& message);

private:
    void ProcessMessage(const std::string& message) override;
    std::shared_ptr<Channel> FindChannel(const Text& id) const;

    mutable std::mutex channelsMutex;
    std::map<std::string, std::shared_ptr<Channel>> _openChannels;
};

}  // namespace pollenbrook
