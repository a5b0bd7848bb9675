#pragma once

#include "pollenbrook_services/http/HttpRequest.h"
#include "pollenbrook_services/models/Channels.h"

namespace pollenbrook {

using BuildChannelResponse = HttpResponseBase<BuildChannelResult>;
using GetChannelMessagesResponse = HttpResponseBase<GetChannelMessagesResult>;

struct BuildChannelRequest : HttpSessionRequest<BuildChannelResponse> {
    struct Body {
        Text Target;
        int ChannelType = 0;
        PBS_FIELDS(Target, ChannelType)
    } RequestBody;
    Route Declare() const {
        return HttpPost("api/{appKey}/v1/channel/build").Body(RequestBody).Require("Target", RequestBody.Target);
    }
};

struct DeleteChannelMessageRequest : HttpSessionRequest<> {
    std::string ChannelId;
    struct Body {
        Text MessageId;
        std::optional<bool> Persistent;
        PBS_FIELDS(MessageId, Persistent)
    } RequestBody;
    Route Declare() const {
        return HttpDelete("api/{appKey}/v1/channel/{ChannelId}/message", {ChannelId}).Body(RequestBody);
    }
};

struct GetChannelMessagesRequest : HttpSessionRequest<GetChannelMessagesResponse> {
    std::string ChannelId;
    std::optional<int> Limit;
    std::optional<bool> Forward;
    Text Cursor;
    Route Declare() const {
        return HttpGet("v2/channel/{ChannelId}", {ChannelId})
            .Query("limit", Limit)
            .Query("forward", Forward)
            .Query("cursor", Cursor);
    }
};

}  // namespace pollenbrook
