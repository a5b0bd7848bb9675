#pragma once

#include "pollenbrook_services/json/Wire.h"

namespace pollenbrook {

struct GiveawayWinner {
    Text Id, DisplayName;
    PBS_FIELDS(Id, {"displayName", DisplayName})
};

struct GiveawayDetails {
    Text ChannelId, MessageId;
    List<GiveawayWinner> Winners;
    int64_t ItemCount = 0;
    Text Reward;
    int64_t ItemMaxCount = 0;
    PBS_FIELDS({"channelId", ChannelId}, {"messageId", MessageId}, Winners, {"itemCount", ItemCount}, Reward,
               {"itemMaxCount", ItemMaxCount})
};

/// What a giveaway and a resource request share: the channel message that carries it.
struct GroupPosting {
    Text MessageId, UserId;
    std::optional<DateTime> CreatedAt, UpdatedAt;
    bool IsClosed = false;
};

struct Giveaway : GroupPosting {
    std::optional<GiveawayDetails> Details;
    PBS_FIELDS(MessageId, UserId, {"metadata", Details}, CreatedAt, UpdatedAt, IsClosed)
};

struct ResourceRequestDetails {
    Text ChannelId;
    List<std::string> HelpUserIds;
    Text ResourceId;
    int Amount = 0, RequestedAmount = 0;
    std::optional<DateTime> NextRequestTime;
    PBS_FIELDS({"requestHelpChannelId", ChannelId}, {"requestHelpUserIds", HelpUserIds}, {"requestItemId", ResourceId},
               {"requestItemCount", Amount}, {"requestItemMaxCount", RequestedAmount},
               {"requestHelpNextTimestamp", NextRequestTime, WireForm::UnixSeconds})
};

struct ResourceRequest : GroupPosting {
    std::optional<ResourceRequestDetails> Details;
    PBS_FIELDS({"metadata", Details}, {"messageId", MessageId}, {"userId", UserId}, CreatedAt, UpdatedAt, IsClosed)
};

struct ResourceRequestFulfillResult {
    int ReturnedAmount = 0;
    PBS_FIELDS({"itemsReturned", ReturnedAmount})
};

struct TradeResourceResult {
    int64_t SentItemId = 0, SentItemCount = 0, WantedItemId = 0, WantedItemCount = 0;
    int TradeType = 0;
    JsonValue ClientRewardJson;
    PBS_FIELDS({"from_entity", SentItemId}, {"from_quantity", SentItemCount}, {"to_entity", WantedItemId},
               {"to_quantity", WantedItemCount}, {"type", TradeType}, {"client_reward", ClientRewardJson})
};

}  // namespace pollenbrook
