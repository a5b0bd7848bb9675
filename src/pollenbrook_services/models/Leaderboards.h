#pragma once

#include "pollenbrook_services/json/Wire.h"

namespace pollenbrook {

BF_ENUM(LeaderboardType, Unknown, Global, Shuffle, Promotion, GroupedDivisions, ClanLeagues, PromotionV2);
BF_ENUM(LeaderboardRecordUpdateType, NO_OVERRIDE, BEST, SET, INCREMENT, DECREMENT);
BF_ENUM(LeaderboardRunningState, Unknown, Prepare, Run, Reset, Closing, Pause);

struct LeaderboardRecordUpdate {
    LeaderboardRecordUpdateType UpdateType{};
    Text Metadata;
    int64_t Score = 0, Subscore = 0;
    PBS_FIELDS({"operator", UpdateType, WireForm::EnumName}, Metadata, {"score", Score, WireForm::DecimalText},
               {"subscore", Subscore, WireForm::DecimalText})
};

/// A leaderboard record but for its metadata, which the library holds parsed and the game-server client as text.
struct LeaderboardStanding {
    Text CreateTime, ExpiryTime, LeaderboardId;
    int MaxNumScore = 0, NumScore = 0;
    Text OwnerId;
    int Rank = 0;
    int64_t Score = 0, Subscore = 0;
    Text UpdateTime, Username;
    std::optional<int> League;
    Text DisplayName, AvatarUrl;
};

struct LeaderboardRecord : LeaderboardStanding {
    JsonValue Metadata;
    PBS_FIELDS(CreateTime, ExpiryTime, LeaderboardId, MaxNumScore, Metadata, NumScore, OwnerId, Rank, Score, Subscore,
               UpdateTime, Username, League, DisplayName, AvatarUrl)
};

struct GetLeaderboardRecordsResult {
    Text PrevCursor, NextCursor;
    List<LeaderboardRecord> OwnerRecords, Records;
    int League = 0;
    PBS_FIELDS(PrevCursor, NextCursor, OwnerRecords, Records, League)
};

struct LeaderboardResetRules {
    Text Schedule;
    bool ResetScore = false, Promotions = false, Shuffle = false;
    std::optional<int> PauseBeforeNewRun;
    PBS_FIELDS({"Schedule", Schedule}, {"ResetScore", ResetScore}, {"Promotions", Promotions}, {"Shuffle", Shuffle},
               {"PauseBeforeNewRun", PauseBeforeNewRun})
};

struct LeaderboardDivisionRules {
    int Amount = 0, PlayersNumber = 0;
    PBS_FIELDS({"Number", Amount}, {"PlayersNumber", PlayersNumber})
};

struct LeaderboardPlaceReward {
    int64_t Place = 0;
    JsonValue Rewards;
    PBS_FIELDS({"Place", Place}, {"Rewards", Rewards})
};

struct LeaderboardScoreReward {
    int64_t Score = 0;
    JsonValue Rewards;
    PBS_FIELDS({"Score", Score}, {"Rewards", Rewards})
};

struct LeaderboardLeagueRules {
    std::optional<LeaderboardDivisionRules> DivisionRules;
    int PromoteNumber = 0, DemoteNumber = 0, RewardTop = 0;
    List<LeaderboardPlaceReward> PlaceRewards;
    List<LeaderboardScoreReward> ScoreRewards;
    PBS_FIELDS({"Divisions", DivisionRules}, {"PromoteNumber", PromoteNumber}, {"DemoteNumber", DemoteNumber},
               {"RewardTopN", RewardTop}, {"PlaceRewards", PlaceRewards}, {"ScoreRewards", ScoreRewards})
};

struct Leaderboard {
    std::optional<LeaderboardResetRules> ResetRules;
    List<LeaderboardLeagueRules> LeagueRules;
    Text Id, Name;
    LeaderboardType Type{};
    std::optional<DateTime> StartTime, EndTime;
    PBS_FIELDS({"reset", ResetRules}, {"settings", LeagueRules}, Id, Name, Type,
               {"start_time", StartTime, WireForm::IgnoreErrorIsoDateTime},
               {"end_time", EndTime, WireForm::IgnoreErrorIsoDateTime})
};

struct GetLeaderboardsResult {
    List<Leaderboard> Leaderboards;
    PBS_FIELDS(Leaderboards)
};

/// The signed-in owner's state on one board.
struct LeaderboardState {
    LeaderboardRunningState RunningState{};
    int64_t OwnerLeague = 0, OwnerBucket = 0;
    DateTime NextTick, PreviousTick;
    int64_t Generation = 0;
    PBS_FIELDS(RunningState, OwnerLeague, OwnerBucket, NextTick, {"prev_tick", PreviousTick}, Generation)
};

struct LeaderboardReducedState {
    LeaderboardRunningState RunningState{};
    std::optional<bool> Participate;
    Text Name;
    PBS_FIELDS({"state", RunningState}, Participate, Name)
};

}  // namespace pollenbrook
