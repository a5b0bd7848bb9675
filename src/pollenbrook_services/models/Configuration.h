#pragma once

#include "pollenbrook_services/json/Wire.h"

namespace pollenbrook {

struct GroupLevelRequirement {
    int64_t Level = 0, Experience = 0, MaxGroupSize = 0;
    PBS_FIELDS(Level, {"exp", Experience}, {"max_size", MaxGroupSize})
};

struct GroupLevelConfig {
    List<GroupLevelRequirement> LevelRequirements;
    PBS_FIELDS({"levels", LevelRequirements})
};

struct ResourceTradeConfig {
    int64_t SentItemId = 0, SentItemCount = 0, WantedItemId = 0, WantedItemCount = 0, TradeType = 0;
    JsonValue ClientReward;
    List<int64_t> ServerEvents;
    PBS_FIELDS({"from_entity", SentItemId}, {"from_quantity", SentItemCount}, {"to_entity", WantedItemId},
               {"to_quantity", WantedItemCount}, {"type", TradeType}, ClientReward, ServerEvents)
};

struct ResourceTradesConfig {
    List<ResourceTradeConfig> Trades;
    PBS_FIELDS(Trades)
};

struct ServerInfo {
    Text GoVersion;
    PBS_FIELDS({"go", GoVersion})
};

struct ServiceHost {
    Text Scheme, Host;
    int Port = 0;
    Text Region;
    PBS_FIELDS(Scheme, Host, Port, Region)
};

}  // namespace pollenbrook
