#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/dungeons/RaidConfig.h"
#include "config/rewards/ItemConfig.h"
#include "data/DataArchive.h"
#include "support/collections/OrderedMap.h"
#include "support/event/Event.h"
#include "support/record/Fields.h"
#include "support/time/DateTime.h"

namespace bf {

// Outside the archive: while a class is being defined, clang takes the classes nested in it that have default member
// values for classes that cannot be made empty, and an optional of one then cannot be read.
namespace ranking {

struct ResponseHeroData {
    int idx = 0;  ///< Hero type.
    int lv = 0;
    BF_FIELDS(idx, lv)
};

struct ResponseProfileData {
    int equipped_profile_image_idx = 0;
    int equipped_profile_frame_idx = 0;
    int equipped_name_effect_idx = 0;
    int equipped_trophy_idx = 0;
    BF_FIELDS(equipped_profile_image_idx, equipped_profile_frame_idx, equipped_name_effect_idx, equipped_trophy_idx)
};

struct ResponseUnitData {
    int idx = 0;  ///< Unit id.
    int lv = 0;
    int promotion_lv = 0;
    BF_FIELDS(idx, lv, promotion_lv)
};

/// One player's entry on a board.
struct ResponseData {
    std::string nickname;
    double score = 0;  ///< -1 for a player who joined and has not played.
    int rank = 0;      ///< From 1; stored as 0 and computed when the board is loaded.
    std::optional<ResponseHeroData> hero;
    std::vector<ResponseHeroData> hero_2;
    std::vector<ResponseUnitData> unit;
    std::vector<ResponseUnitData> unit_2;
    std::optional<ResponseProfileData> profile;
    BF_FIELDS(nickname, score, rank, hero, hero_2, unit, unit_2, profile)
};

}  // namespace ranking

/// The weekly raid leaderboard. Each week players are spread over channels of limited size and ranked by their best
/// score; the first visit in a new week pays the reward for the final rank of the last one. The archive commits its own
/// changes, and failed requests are retried from the network-error popup, except a board entry that the board refuses
/// even after a new join, which no retry would mend.
class RankingDataArchive : public DataArchive<RankingDataArchive> {
public:
    static constexpr const char* dbkey = "ranking_server";

    using ResponseHeroData = ranking::ResponseHeroData;
    using ResponseProfileData = ranking::ResponseProfileData;
    using ResponseUnitData = ranking::ResponseUnitData;
    using ResponseData = ranking::ResponseData;

    /// The player's membership. A week's number within its year names its board, and its Monday tells the year;
    /// week 0 means none.
    struct ResponseRankingServerData {
        int week = 0;
        int channel_index = 0;  ///< From 1.
        int prev_week = 0;      ///< The week whose reward is still to be paid.
        int prev_rank = 0;
        int prev_user_count = 0;
        /// The Mondays of `week` and `prev_week`. Older versions write neither and keep what they do not read, so a
        /// week whose Monday is missing or has another number is told by its number alone.
        DateTime week_start;
        DateTime prev_week_start;
        /// The best entry of `week` that the board may not hold yet, kept from the battle's result until the board
        /// holds it or a better one, so that a game ended meanwhile sends it at its next start.
        std::optional<ResponseData> unsent_entry;
        /// The Monday of the last week whose reward was paid, which a clock run ahead and put back may bring round
        /// again.
        DateTime paid_week_start;
        /// The channel of `prev_week`, which the next week's join replaces in `channel_index` before that week is
        /// paid; 0 in the records of older versions, which pay before they join.
        int prev_channel_index = 0;
        BF_FIELDS(week, channel_index, prev_week, prev_rank, prev_user_count, week_start, prev_week_start, unsent_entry,
                  paid_week_start, prev_channel_index)
    };

    /// The items of a weekly reward, or nothing when none was due.
    using Reward = std::optional<RewardList>;

    ResponseRankingServerData rankingServerData;
    int channelUserMax = 2000;
    /// How long after its end a week's boards still take entries: a battle's result sent before the turn and stored
    /// after it, once an outage is over, still counts. The week's standing is final, and paid, only then.
    static constexpr TimeSpan kLateEntries = TimeSpan::FromMinutes(10);
    /// The highest score that a board shows, and ranks by.
    static constexpr double kHighestScore = 999'999'999'999;

    /// The loaded board, highest score first.
    std::vector<ResponseData> RankingList;
    /// The player's entry in `RankingList`; null before the board is loaded and in a new week.
    const ResponseData* MyRank() const;
    /// Raised at the first visit of a week with last week's rank, its number of players and the reward.
    Event<int, int, const Reward&> OnReceiveRankingReward;

    void SetMyRankingServerData(const std::optional<ResponseRankingServerData>& record);
    ResponseRankingServerData GetResponseData() const { return rankingServerData; }

    /// Loads this week's board; in a new week it first joins a channel, and it pays last week's reward once that
    /// week's standing is final.
    void RetrieveRankingServerData(Owner owner, Action onSuccess);
    /// Loads the board of the joined channel again.
    void RetrieveRanking(Owner owner, Action onComplete);
    /// Whether a score made now is of the week joined, whose board counts it: false once that week has ended.
    bool IsJoinedWeekNow() const;
    /// Writes the score if it beats the player's own of this week, and answers whether it did. The record keeps the
    /// score until the board has it; the caller commits the record.
    void SaveScore(Owner owner, double score, std::optional<ResponseHeroData> hero,
                   std::vector<ResponseHeroData> heroes, std::vector<ResponseUnitData> units,
                   std::vector<ResponseUnitData> units_2, std::function<void(bool)> onSuccess);
    /// At a start, sends the entry that the last game left unsent, once, while its week lasts.
    void SendUnsentEntry();
    /// Ranks a board given by user id and remembers the player's standing.
    void SetData(const OrderedMap<std::string, ResponseData>& board);

    /// The first reward row that covers the rank, or null.
    const RaidConfig::RaidRankReward* GetRankingReward(int rank, int userCount) const;
    bool IsExistWeekReward() const;
    static int GetWeekIndex();
    /// How many weeks before this one the week last paid began: 1 for last week, 0 while its Monday is unknown.
    int WeeksSincePaidWeek() const;
    /// The start of the next ranking week, Monday 00:00 UTC.
    static DateTime GetNextWeek();
    /// When the standing of the week before this one is final: this week's start and the late entries' time.
    static DateTime GetEndedWeekFinal();

    std::string GetWeekPath() const;
    std::string GetChannelPath() const;
    std::string GetPrevWeekPath() const;
    std::string GetPrevChannelPath() const;

private:
    using OnReward = std::function<void(int previousRank, int previousUserCount, const Reward&)>;

    void StartNewWeek();
    /// Pays the week that ended when its standing has become final since the new week was joined, then goes on.
    void PayEndedWeek(Action then);
    /// Whether the week that ended is owed a reward that its standing, not yet final, will tell.
    bool IsEndedWeekOpen() const;
    /// Joins the week's board with the joining score, or keeps the score the board holds when the clock has come back
    /// into a week that the player may have played before it ran ahead.
    void EnterBoard(bool keepsHeldScore);
    void RetrieveChannelLimit();
    /// Joins the channel, counted from 1, where the week has it and it has room, or else the one that the database
    /// chooses; a player whom the database counts this week already stays in their channel.
    void JoinToChannel(int channel, Action onSuccess);
    void RetrievePrevRankingServerData(Action onSuccess);
    void ReceiveRankingReward(OnReward onComplete);
    void KeepUnsent(const ResponseData& entry);
    /// Forgets the unsent entry if the board holds this score, which is as good or better.
    void ForgetUnsentUpTo(double heldScore);
    void SaveIfBetter(ResponseData entry, std::function<void(bool)> onSuccess);
    /// Answers whether the board took the entry.
    void WriteEntry(ResponseData entry, std::function<void(bool)> onWritten);
    std::string GetEntryPath() const;

    std::optional<size_t> myPosition;       ///< Index into `RankingList`.
    std::vector<Action> waitingForJoin;     ///< Not empty while a join is under way, which later requests wait for.
    std::vector<Action> waitingForPayment;  ///< Not empty while the week that ended is being paid.
};

}  // namespace bf
