#include "data/ranking/RankingDataArchive.h"

#include <fmt/core.h>
#include <algorithm>
#include <cmath>
#include <utility>

#include "data/cloud/BFNetworkManager.h"
#include "data/cloud/SharedNode.h"
#include "data/player/PlayerDataArchive.h"
#include "data/profile/ProfileDataArchive.h"
#include "data/time/Calendar.h"
#include "services/account/FirebaseAuthMgr.h"
#include "support/collections/Lists.h"
#include "support/log/Log.h"

namespace bf {
namespace {

using Entry = RankingDataArchive::ResponseData;
using Board = OrderedMap<std::string, Entry>;

constexpr const char* kRootPath = "ranking/ranking_live";
/// The score of a player who has joined and not played.
constexpr double kJoiningScore = -1;

Ref<BFNetworkManager> Network() { return BFNetworkManager::Instance(); }

void Commit(Owner owner, Action onComplete) {
    BFNetworkManager::PrepareForSave(RankingDataArchive::dbkey);
    Network()->PostDataArchive(owner, std::move(onComplete));
}

/// A ranking week as the record holds it: its number, and its Monday where that is known.
struct Week {
    int number = 0;
    DateTime monday;
};

Week ThisWeek() {
    const DateTime now = calendar::Now();
    return {calendar::WeekOfYear(now), calendar::StartOfWeek(now, DayOfWeek::Monday)};
}

bool IsMondayKnown(const Week& week) {
    return week.monday != DateTime::Min() && calendar::WeekOfYear(week.monday) == week.number;
}

/// Weeks of one number are the same unless both Mondays are known and a year or more lies between them.
bool IsSameWeek(const Week& one, const Week& other) {
    if (one.number != other.number) return false;
    if (!IsMondayKnown(one) || !IsMondayKnown(other)) return true;
    return calendar::StartOfWeek(one.monday, DayOfWeek::Monday) ==
           calendar::StartOfWeek(other.monday, DayOfWeek::Monday);
}

/// A board's path holds only its week's number, so the same week of the next year writes over it: a week that began a
/// year or more before this one no longer has its own board.
bool HasOutlivedItsBoard(const Week& week) {
    return IsMondayKnown(week) && ThisWeek().monday - week.monday >= TimeSpan::FromDays(52 * 7);
}

/// A week that the clock has not yet left, or one ahead of it, which a device's clock ran ahead to and which is still
/// to come once the clock is put right, is not over.
bool IsOver(const Week& week) { return !IsMondayKnown(week) || week.monday < ThisWeek().monday; }

/// A week over whose boards no longer take late entries, so that its standing is the one it keeps.
bool IsFinal(const Week& week) {
    return IsOver(week) &&
           (!IsMondayKnown(week) || week.monday.AddDays(7) + RankingDataArchive::kLateEntries <= calendar::Now());
}

Week JoinedWeek(const RankingDataArchive::ResponseRankingServerData& data) { return {data.week, data.week_start}; }
Week PreviousWeek(const RankingDataArchive::ResponseRankingServerData& data) {
    return {data.prev_week, data.prev_week_start};
}

std::string WeekPath(int week) { return fmt::format("{}/w_{}", kRootPath, week); }
std::string ChannelPath(int week, int channel) { return fmt::format("{}/c_{}", WeekPath(week), channel); }

/// A board as the game shows and ranks it: a score beyond what the board can show counts as the highest it shows, and
/// one that is no number at all as not played.
Board ReadBoard(const DataSnapshot& node) {
    Board board = shared_node::ReadChildren<Entry>(node.Value());
    for (auto& [user, entry] : board)
        entry.score =
            std::isfinite(entry.score) ? std::min(entry.score, RankingDataArchive::kHighestScore) : kJoiningScore;
    return board;
}

/// The user ids of a board, highest score first.
std::vector<std::string> Standings(const Board& board) {
    std::vector<std::string> users = board.Keys();
    std::ranges::stable_sort(users, std::greater{}, [&](const std::string& user) { return board.at(user).score; });
    return users;
}

/// An entry with the player's name and cosmetics, and no team.
Entry OwnEntry(double score) {
    const auto& profile = ProfileDataArchive::Instance()->profileData;
    Entry entry;
    entry.nickname = PlayerDataArchive::Instance()->NickName;
    entry.score = score;
    entry.profile = {profile.equipped_profile_image_idx, profile.equipped_profile_frame_idx,
                     profile.equipped_name_effect_idx, profile.equipped_trophy_idx};
    return entry;
}

}  // namespace

void RankingDataArchive::SetMyRankingServerData(const std::optional<ResponseRankingServerData>& record) {
    rankingServerData = record.value_or(ResponseRankingServerData{});
}

const Entry* RankingDataArchive::MyRank() const { return myPosition ? &RankingList.at(*myPosition) : nullptr; }

void RankingDataArchive::RetrieveRankingServerData(Owner owner, Action onSuccess) {
    RetrieveChannelLimit();
    Network()->RequestServerTime(this, [this, done = Action(owner.Bind(std::move(onSuccess)))] {
        const bool isJoining = !waitingForJoin.empty();
        const bool hasJoined =
            rankingServerData.channel_index != 0 && IsSameWeek(JoinedWeek(rankingServerData), ThisWeek());
        if (hasJoined && !isJoining) return RetrieveRanking(this, done);
        waitingForJoin.push_back(done);
        if (!isJoining) StartNewWeek();
    });
}

/// A board loaded in this week's channel records the player's standing of this week in the place of the ended week's,
/// so the ended week is paid first once its standing is final.
void RankingDataArchive::PayEndedWeek(Action then) {
    const bool isPaying = !waitingForPayment.empty();
    const bool isDue =
        rankingServerData.channel_index != 0 && IsExistWeekReward() && IsFinal(PreviousWeek(rankingServerData));
    if (!isPaying && !isDue) return then();
    waitingForPayment.push_back(std::move(then));
    if (isPaying) return;
    ReceiveRankingReward([this](int rank, int userCount, const Reward& reward) {
        OnReceiveRankingReward(rank, userCount, reward);
        for (const Action& done : std::exchange(waitingForPayment, {})) done();
    });
}

void RankingDataArchive::StartNewWeek() {
    const Week week = ThisWeek();
    const Week joined = JoinedWeek(rankingServerData);
    const bool isClockBack = IsMondayKnown(joined) && week.monday < joined.monday;
    // The week before the joined one, kept while the joined one began, is paid first; then the joined one, whose
    // standing was not recorded meanwhile.
    const bool isEarlierWeekKept = rankingServerData.prev_week != 0 &&
                                   !IsSameWeek(PreviousWeek(rankingServerData), joined) && IsOver(joined) &&
                                   !isClockBack;
    const int joinedChannel = rankingServerData.channel_index;
    // The board of the week joined until now is in the channel joined; a record that another build wrote may name
    // another week's channel beside it.
    if (rankingServerData.prev_week == rankingServerData.week || rankingServerData.prev_channel_index == 0)
        rankingServerData.prev_channel_index = rankingServerData.channel_index;
    // The channel was the last week's. The new week has none until it is joined, so that a game ended after the
    // reward's commit and before the join joins at its next start, rather than showing a board it is not on.
    rankingServerData.channel_index = 0;
    rankingServerData.week = week.number;
    rankingServerData.week_start = week.monday;
    // A score of the week before is for no board now.
    rankingServerData.unsent_entry.reset();
    myPosition.reset();
    const OnReward join = [this, isClockBack](int rank, int userCount, const Reward& reward) {
        OnReceiveRankingReward(rank, userCount, reward);
        JoinToChannel(0, [this, isClockBack] { EnterBoard(isClockBack); });
    };
    if (!isEarlierWeekKept) return ReceiveRankingReward(join);
    ReceiveRankingReward([=, this](int rank, int userCount, const Reward& reward) {
        OnReceiveRankingReward(rank, userCount, reward);
        auto& data = rankingServerData;
        data.prev_week = joined.number;
        data.prev_week_start = joined.monday;
        data.prev_channel_index = joinedChannel;
        // Not ranked until its final board says otherwise.
        data.prev_rank = -1;
        data.prev_user_count = 0;
        ReceiveRankingReward(join);
    });
}

/// The joining score replaces whatever entry the same week of an earlier year has left. The board holds the player
/// before the record says they joined, so that a game ended between the two joins again at its next start, into the
/// channel the database holds it in, rather than showing a board without the player.
void RankingDataArchive::EnterBoard(bool keepsHeldScore) {
    const Action joined = [this] {
        Commit(this, [this] {
            for (const Action& done : std::exchange(waitingForJoin, {})) done();
        });
    };
    const Action enter = [=, this] { WriteEntry(OwnEntry(kJoiningScore), [=](bool) { joined(); }); };
    if (!keepsHeldScore) return enter();
    Network()->RetrieveData(this, GetEntryPath(), [=, this](const DataSnapshot& node) {
        const auto held = shared_node::TryRead<Entry>(node.Value(), GetEntryPath());
        if (held && held->score >= 0) return RetrieveRanking(this, joined);
        enter();
    });
}

void RankingDataArchive::RetrieveChannelLimit() {
    Network()->RetrieveData(this, fmt::format("{}/channel_limit", kRootPath), [this](const DataSnapshot& node) {
        const auto limit = shared_node::TryRead<int>(node.Value(), "channel_limit");
        if (limit > 0) channelUserMax = *limit;
    });
}

/// Players of other games join at the same moment, so the database chooses the channel as its counts stand, and the
/// game keeps the one it was told.
void RankingDataArchive::JoinToChannel(int channel, Action onSuccess) {
    Network()->JoinChannel(this, GetWeekPath() + "/channel_state", channel, channelUserMax, [=, this](int joined) {
        rankingServerData.channel_index = joined;
        onSuccess();
    });
}

void RankingDataArchive::RetrieveRanking(Owner owner, Action onComplete) {
    PayEndedWeek([=, this] {
        Network()->RetrieveData(this, GetChannelPath(), [=, this](const DataSnapshot& node) {
            SetData(ReadBoard(node));
            owner.Run(onComplete);
        });
    });
}

void RankingDataArchive::SetData(const Board& board) {
    RankingList.clear();
    myPosition.reset();
    const std::string me = FirebaseAuthMgr::UserId();
    for (const std::string& user : Standings(board)) {
        if (user == me) myPosition = RankingList.size();
        RankingList.push_back(board.at(user));
        RankingList.back().rank = Count(RankingList);
    }
    if (!myPosition) return;

    Entry& own = RankingList[*myPosition];
    if (own.score < 0) own.rank = -1;
    // The week that ended keeps its place until its final standing has paid it.
    if (IsEndedWeekOpen()) return;
    rankingServerData.prev_channel_index = rankingServerData.channel_index;
    rankingServerData.prev_week = rankingServerData.week;
    rankingServerData.prev_week_start = rankingServerData.week_start;
    rankingServerData.prev_rank = own.rank;
    rankingServerData.prev_user_count = Count(RankingList);
    Commit(this, {});
}

/// The standing last seen may be days old, so rank and size are both taken from the final board while there is one.
void RankingDataArchive::RetrievePrevRankingServerData(Action onSuccess) {
    if (HasOutlivedItsBoard(PreviousWeek(rankingServerData))) return onSuccess();
    Network()->RetrieveData(this, GetPrevChannelPath(), [=, this](const DataSnapshot& node) {
        if (node.Exists()) {
            const Board board = ReadBoard(node);
            const std::string me = FirebaseAuthMgr::UserId();
            const bool hasScored = board.ValueOr(me).score > 0;
            rankingServerData.prev_rank = hasScored ? IndexOf(Standings(board), me) + 1 : 0;
            rankingServerData.prev_user_count = Count(board);
        }
        onSuccess();
    });
}

void RankingDataArchive::ReceiveRankingReward(OnReward onComplete) {
    RetrievePrevRankingServerData([=, this] {
        const int rank = rankingServerData.prev_rank;
        const int userCount = rankingServerData.prev_user_count;
        const bool isDue = IsExistWeekReward() && IsFinal(PreviousWeek(rankingServerData));
        const auto* row = isDue ? GetRankingReward(rank, userCount) : nullptr;
        if (!row) return onComplete(rank, userCount, std::nullopt);

        rankingServerData.paid_week_start = rankingServerData.prev_week_start;
        rankingServerData.prev_week = rankingServerData.prev_rank = rankingServerData.prev_user_count = 0;
        rankingServerData.prev_channel_index = 0;
        rankingServerData.prev_week_start = DateTime::Min();
        for (const ItemCount& item : row->rank_reward) ItemConfig::ReceiveReward(item, "ranking_reward");
        Commit(this, [=, reward = Reward(row->rank_reward)] { onComplete(rank, userCount, reward); });
    });
}

void RankingDataArchive::SaveScore(Owner owner, double score, std::optional<ResponseHeroData> hero,
                                   std::vector<ResponseHeroData> heroes, std::vector<ResponseUnitData> units,
                                   std::vector<ResponseUnitData> units_2, std::function<void(bool)> onSuccess) {
    Entry entry = OwnEntry(score);
    entry.hero = hero;
    entry.hero_2 = std::move(heroes);
    entry.unit = std::move(units);
    entry.unit_2 = std::move(units_2);
    if (IsJoinedWeekNow()) KeepUnsent(entry);
    const std::function<void(bool)> done = owner.Bind(std::move(onSuccess));
    Network()->RequestServerTime(this, [=, this] {
        if (!IsJoinedWeekNow()) return done(false);
        // A better score of the week that the board may still lack goes in this one's place.
        const auto& unsent = rankingServerData.unsent_entry;
        SaveIfBetter(unsent && unsent->score > entry.score ? *unsent : entry, done);
    });
}

void RankingDataArchive::SendUnsentEntry() {
    if (!rankingServerData.unsent_entry) return;
    Network()->RequestServerTime(this, [this] {
        const auto entry = rankingServerData.unsent_entry;
        if (!entry) return;
        if (!IsJoinedWeekNow()) return ForgetUnsentUpTo(entry->score);
        // Whatever the board answers, the entry is not sent again: one that it refuses would be refused for good.
        SaveIfBetter(*entry, [=, this](bool) { ForgetUnsentUpTo(entry->score); });
    });
}

void RankingDataArchive::KeepUnsent(const Entry& entry) {
    auto& unsent = rankingServerData.unsent_entry;
    if (unsent && unsent->score >= entry.score) return;
    unsent = entry;
    BFNetworkManager::PrepareForSave(dbkey);
}

void RankingDataArchive::ForgetUnsentUpTo(double heldScore) {
    auto& unsent = rankingServerData.unsent_entry;
    if (!unsent || unsent->score > heldScore) return;
    unsent.reset();
    Commit(this, {});
}

bool RankingDataArchive::IsJoinedWeekNow() const { return IsSameWeek(JoinedWeek(rankingServerData), ThisWeek()); }

/// Asks the database, as the board may not be loaded.
void RankingDataArchive::SaveIfBetter(Entry entry, std::function<void(bool)> onSuccess) {
    Network()->RetrieveData(this, GetEntryPath(), [=, this](const DataSnapshot& node) {
        const auto best = shared_node::TryRead<Entry>(node.Value(), GetEntryPath());
        if (best && entry.score <= best->score) {
            ForgetUnsentUpTo(best->score);
            return onSuccess(false);
        }
        WriteEntry(entry, [=, this](bool isWritten) {
            if (isWritten) ForgetUnsentUpTo(entry.score);
            onSuccess(isWritten);
        });
    });
}

/// The board refuses the entry of a player whom the database has not counted in the channel, though the record says
/// so: the database lost the join, or the record came from elsewhere. The game then joins again, asking for that
/// channel, keeps the channel it is told (that one where it still has room, or the one the database counts the player
/// in) and writes there. Refused there too, the entry itself is what the board refuses, which no retry would mend:
/// it is given up rather than asked for again without end. A write that meets an outage is no refusal: it shows the
/// network error and is tried again from it, as any write.
void RankingDataArchive::WriteEntry(Entry entry, std::function<void(bool)> onWritten) {
    const Action written = [=, this] { RetrieveRanking(this, [=] { onWritten(true); }); };
    const Action refused = [=] {
        log::Warn("The board refuses the entry with the score {}", entry.score);
        onWritten(false);
    };
    Network()->TryPostData(this, GetEntryPath(), entry, written, [=, this] {
        JoinToChannel(rankingServerData.channel_index, [=, this] {
            Commit(this, [=, this] { Network()->TryPostData(this, GetEntryPath(), entry, written, refused); });
        });
    });
}

const RaidConfig::RaidRankReward* RankingDataArchive::GetRankingReward(int rank, int userCount) const {
    if (rank < 0) return nullptr;
    const float share = userCount > 0 ? std::min(static_cast<float>(rank) / static_cast<float>(userCount), 1.0f) : 1.0f;
    for (const auto& [id, row] : RaidConfig::RewardDict) {
        if (row.reward_type == Enums::RaidBossRewardType::Fixed && static_cast<float>(rank) > row.max) continue;
        if (row.reward_type == Enums::RaidBossRewardType::Percent && share > row.max) continue;
        return &row;
    }
    return nullptr;
}

bool RankingDataArchive::IsEndedWeekOpen() const {
    return IsExistWeekReward() && !IsFinal(PreviousWeek(rankingServerData));
}

bool RankingDataArchive::IsExistWeekReward() const {
    const auto& data = rankingServerData;
    const bool isPaid = IsMondayKnown(PreviousWeek(data)) && data.prev_week_start == data.paid_week_start;
    return data.prev_week != 0 && !IsSameWeek(PreviousWeek(data), JoinedWeek(data)) && IsOver(PreviousWeek(data)) &&
           data.prev_rank != 0 && !isPaid;
}

int RankingDataArchive::GetWeekIndex() { return ThisWeek().number; }

int RankingDataArchive::WeeksSincePaidWeek() const {
    const DateTime paid = rankingServerData.paid_week_start;
    if (paid == DateTime::Min()) return 0;
    return static_cast<int>(
        std::lround((ThisWeek().monday - calendar::StartOfWeek(paid, DayOfWeek::Monday)).TotalDays() / 7));
}
DateTime RankingDataArchive::GetNextWeek() { return calendar::NextMonday(); }
DateTime RankingDataArchive::GetEndedWeekFinal() { return ThisWeek().monday + kLateEntries; }

std::string RankingDataArchive::GetWeekPath() const { return WeekPath(rankingServerData.week); }
std::string RankingDataArchive::GetPrevWeekPath() const { return WeekPath(rankingServerData.prev_week); }

std::string RankingDataArchive::GetChannelPath() const {
    return ChannelPath(rankingServerData.week, rankingServerData.channel_index);
}

std::string RankingDataArchive::GetPrevChannelPath() const {
    const auto& data = rankingServerData;
    return ChannelPath(data.prev_week, data.prev_channel_index != 0 ? data.prev_channel_index : data.channel_index);
}

std::string RankingDataArchive::GetEntryPath() const { return GetChannelPath() + "/" + FirebaseAuthMgr::UserId(); }

}  // namespace bf
