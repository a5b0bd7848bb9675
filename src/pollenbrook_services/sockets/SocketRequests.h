/*
 * Defines the JSON shapes of the chat socket: one envelope for what arrives, and a struct for each
 * request. SendRequestAsync reads a request's static members at compile time: RequestName becomes
 * the key around the payload, and Reply, where there is one, picks the envelope member handed to
 * the caller.
 */
#pragma once

#include "pollenbrook_services/models/Channels.h"
#include "pollenbrook_services/util/PBSUtil.h"

namespace pollenbrook {

struct WebSocketErrorMessage {
    int Code = 0;
    std::optional<TextMap> Context;
    Text Message;
    PBS_FIELDS(Code, Context, Message)
};

/// The envelope of everything that the server sends.
struct BulkWebSocketMessage {
    // Repeats the id that Ask put into the request; Answer looks the request up by it.
    Text CID;
    std::optional<ChannelInfo> Channel;
    // The type is qualified because the member of the same name hides it inside this struct.
    std::optional<pollenbrook::ChannelMessage> ChannelMessage;
    std::optional<pollenbrook::ChannelMessageAcknowledgement> ChannelMessageAcknowledgement;
    std::optional<pollenbrook::ChannelPresenceEvent> ChannelPresenceEvent;
    std::optional<WebSocketErrorMessage> Error;
    PBS_FIELDS(CID, Channel, ChannelMessage, {"channel_message_ack", ChannelMessageAcknowledgement},
               ChannelPresenceEvent, Error)
};

// A socket request names the envelope member that carries it and, if it is answered, the member of the reply.

struct JoinChatRequest {
    static constexpr auto RequestName = "channel_join";
    static constexpr auto Reply = &BulkWebSocketMessage::Channel;
    Text Target;
    ChannelType Type{};
    bool Persistence = false, Hidden = false;
    PBS_FIELDS(Hidden, Persistence, Target, Type)
};

// Has no Reply, so it is sent through Tell without an id, and its task completes once it is
// written.
struct LeaveChatRequest {
    static constexpr auto RequestName = "channel_leave";
    Text ChannelId;
    PBS_FIELDS(ChannelId)
};

struct SendChatMessageRequest {
    static constexpr auto RequestName = "channel_message_send";
    static constexpr auto Reply = &BulkWebSocketMessage::ChannelMessageAcknowledgement;
    Text ChannelId, Content;
    PBS_FIELDS(ChannelId, Content)
};

struct UpdateChatMessageRequest {
    static constexpr auto RequestName = "channel_message_update";
    static constexpr auto Reply = &BulkWebSocketMessage::ChannelMessageAcknowledgement;
    Text ChannelId, MessageId, Content;
    PBS_FIELDS(ChannelId, MessageId, Content)
};

struct RemoveChatMessageRequest {
    static constexpr auto RequestName = "channel_message_remove";
    static constexpr auto Reply = &BulkWebSocketMessage::ChannelMessageAcknowledgement;
    Text ChannelId, MessageId;
    PBS_FIELDS(ChannelId, MessageId)
};

}  // namespace pollenbrook
