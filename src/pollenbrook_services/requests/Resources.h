/*
 * Describes the calls for giveaways, resource requests and trades within groups or for the player.
 * Requests gather their input in a nested `Body`, whose `PBS_FIELDS` line ties members to JSON
 * fields, and `Declare` attaches that body and its argument checks to the route. On the way back,
 * two response types do more than parse: once the base class has filled `Result`, they remove what
 * has no details. Callers of those responses can therefore rely on `Details` being present in
 * whatever is left.
 */
#pragma once

#include "pollenbrook_services/http/HttpRequest.h"
#include "pollenbrook_services/models/Resources.h"

namespace pollenbrook {

/// A list from which the entries without details are dropped.
template <class Entry>
struct DetailedListResponse : HttpResponseBase<std::vector<Entry>> {
    // The base call must come first, since it fills the `Result` that is filtered here. Of three
    // entries whose second has no details, the first and third remain, in that order. An empty
    // list is valid and stays empty; only a missing one throws.
    void DeconstructMessage(const JsonSerializerSettings& settings) override {
        // The base depends on `Entry`, so its members must be reached through the qualified name
        // or `this->`; a bare `Result` would not be found.
        HttpResponseBase<std::vector<Entry>>::DeconstructMessage(settings);
        if (!this->Result) throw JsonException("expected a list");
        std::erase_if(*this->Result, [](const Entry& entry) { return !entry.Details; });
    }
};

/// A request without details counts as none.
struct GetResourceReqResponse : HttpResponseBase<ResourceRequest> {
    // Unlike the list above, a missing result is no error here: it stays empty, and a result
    // without details is reset to the same state. Callers have just one case to test for.
    void DeconstructMessage(const JsonSerializerSettings& settings) override {
        HttpResponseBase::DeconstructMessage(settings);
        if (Result && !Result->Details) Result.reset();
    }
    // Inside this struct the name now means the method, so the model type of the same name needs
    // its namespace here.
    const auto& ResourceRequest() const { return Result; }
};

using CreateGiveawayResponse = HttpResponseBase<Giveaway>;
using GetGroupGiveawaysResponse = DetailedListResponse<Giveaway>;
using CreateResourceReqResponse = GetResourceReqResponse;
using FulfillResourceReqResponse = HttpResponseBase<ResourceRequestFulfillResult>;
using GetGroupResourceReqResponse = DetailedListResponse<ResourceRequest>;
using TradeResourceResponse = HttpResponseBase<TradeResourceResult>;

// Giveaways

struct CreateGiveawayRequest : HttpSessionRequest<CreateGiveawayResponse> {
    std::string GroupId;
    struct Body {
        Text Reward;
        int64_t ItemCount = 0;
        Text TransactionId, ProductId, Token;
        PBS_FIELDS(Reward, ItemCount, TransactionId, ProductId, Token)
    } RequestBody;
    // No argument is checked in this call, in contrast to the claim below, so an unset `Reward` or
    // an `ItemCount` of 0 passes through `Declare` unremarked.
    Route Declare() const {
        return HttpPost("api/{appKey}/v1/groups/{GroupId?}/giveaways_resources/give", {GroupId})
            .Body(RequestBody)
            .Secret();
    }
};

struct GetGroupGiveawaysRequest : HttpSessionRequest<GetGroupGiveawaysResponse> {
    std::string GroupId;
    Route Declare() const { return HttpGet("api/{appKey}/v1/groups/{GroupId?}/giveaways_resources/active", {GroupId}); }
};

struct ClaimGiveawayRequest : HttpSessionRequest<> {
    std::string GroupId;
    struct Body {
        Text MessageId, UserId;
        PBS_FIELDS(MessageId, UserId)
    } RequestBody;
    Route Declare() const {
        return HttpPost("api/{appKey}/v1/groups/{GroupId?}/giveaways_resources/claim", {GroupId})
            .Body(RequestBody)
            .Require("MessageId", RequestBody.MessageId)
            .Require("UserId", RequestBody.UserId);
    }
};

// Resource requests

struct CreateResourceReqRequest : HttpSessionRequest<CreateResourceReqResponse> {
    // The pairs fix the JSON keys by hand, so a member can be renamed without changing what is
    // sent.
    struct Body {
        Text ChannelId, ItemKey;
        PBS_FIELDS({"channelId", ChannelId}, {"itemKey", ItemKey})
    } RequestBody;
    Route Declare() const {
        return HttpPost("api/{appKey}/v1/lives/request")
            .Body(RequestBody)
            .Require("ChannelId", RequestBody.ChannelId)
            .Require("ItemKey", RequestBody.ItemKey);
    }
};

struct GetResourceReqRequest : HttpSessionRequest<GetResourceReqResponse> {
    Route Declare() const { return HttpGet("api/{appKey}/v1/lives"); }
};

struct FulfillResourceReqRequest : HttpSessionRequest<FulfillResourceReqResponse> {
    struct Body {
        Text ChannelId, ItemKey;
        int Amount = 0;
        Text RecipientUserId;
        // Two keys differ from their members: `Amount` is sent as "itemCount" and
        // `RecipientUserId` as "userId".
        PBS_FIELDS({"channelId", ChannelId}, {"itemKey", ItemKey}, {"itemCount", Amount}, {"userId", RecipientUserId})
    } RequestBody;
    // `Amount` starts at 0, which fails the check, so the caller has to set it; 1 is the smallest
    // value that passes.
    Route Declare() const {
        return HttpPost("api/{appKey}/v1/lives/response")
            .Body(RequestBody)
            .Require("ChannelId", RequestBody.ChannelId)
            .Require("ItemKey", RequestBody.ItemKey)
            .Require("RecipientUserId", RequestBody.RecipientUserId)
            .Check(RequestBody.Amount > 0, ArgumentException("Amount"));
    }
};

struct GetGroupResourceReqRequest : HttpSessionRequest<GetGroupResourceReqResponse> {
    std::string GroupId;
    Route Declare() const { return HttpGet("api/{appKey}/v1/groups/{GroupId?}/request_resources/active", {GroupId}); }
};

struct RemoveResourceReqRequest : HttpSessionRequest<> {
    Route Declare() const { return HttpPost("api/{appKey}/v1/lives/remove"); }
};

// Trades

struct TradeResourceRequest : HttpSessionRequest<TradeResourceResponse> {
    struct Body {
        int64_t ItemId = 0, ItemCount = 0;
        int TradeType = 0;
        // The keys share no name with the members: an ItemId of 12, an ItemCount of 3 and a
        // TradeType of 1 become entity 12, quantity 3 and type 1.
        PBS_FIELDS({"entity", ItemId}, {"quantity", ItemCount}, {"type", TradeType})
    } RequestBody;
    Route Declare() const { return HttpPost("api/{appKey}/v1/trade/resources").Body(RequestBody); }
};

struct TradeResourceResetLimitRequest : HttpSessionRequest<> {
    Route Declare() const { return HttpPost("api/{appKey}/v1/trade/resources/reset_limit"); }
};

}  // namespace pollenbrook
