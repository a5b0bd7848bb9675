/*
 * Keeps the album of the current season, with its books of cards, missions and two kinds of coin,
 * and replaces it when its month is over. `SetData` deals the album from the tables, lays the
 * stored progress over it and calls `SeasonReset`, which starts a new season if one is due and
 * arms `seasonTurn` to call it again at the album's end. Changes mark the archive's key, and a
 * later commit writes the record. Once all rewards of a round are claimed, `CompleteCollecting`
 * pays the season's reward and may deal the books again.
 */
#include "data/collection/CollectionDataArchive.h"

#include <algorithm>
#include <utility>

#include "config/rewards/CollectionConfig.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/time/Calendar.h"
#include "support/collections/Lists.h"
#include "support/math/Counts.h"

namespace bf {
namespace {

using Archive = CollectionDataArchive;

void MarkDirty() { BFNetworkManager::PrepareForSave(Archive::dbkey); }

DateTime StartOfMonth(DateTime time) {
    const DateTime day = time.Date();
    // On the 17th this adds 1 - 17 = -16 days, which gives the 1st at midnight.
    return day.AddDays(1 - day.Day());
}

/// 0 when the table has no season for the month, which then has an empty album.
int SeasonOfMonth(int month) {
    const auto* entry =
        FindIf(CollectionConfig::SeasonDict, [&](const auto& season) { return season.second.season_month == month; });
    return entry ? entry->first : 0;
}

RewardList Grant(const RewardList& rewards, const char* source) {
    ItemConfig::ReceiveReward(rewards, source);
    MarkDirty();
    return rewards;
}

/// Cards, books and seasons each pay one list in the first round and another afterwards.
const RewardList& RewardOfRound(const auto& row) {
    return Archive::Instance()->Collection.complete_count == 0 ? row.collecting_reward_1 : row.collecting_reward_2;
}

// Searches the books one after another, as a card's id does not tell its book; null when this
// album lacks the card.
auto* FindCard(auto& books, int cardId) {
    auto* entry = FindIf(books, [&](const auto& book) { return book.second.card.contains(cardId); });
    return entry ? entry->second.card.Find(cardId) : nullptr;
}

}  // namespace

void Archive::AlbumCard::Unlock() {
    // The assignment below rewrites the whole card, `is_received` included, so a card obtained
    // twice must stop here or its reward could be claimed again.
    if (is_unlock) return;
    *this = {.card_id = card_id, .is_unlock = true, .is_new = true};
    MarkDirty();
}

void Archive::AlbumCard::SetOffNew() {
    is_new = false;
    MarkDirty();
}

Archive::Reward Archive::AlbumCard::ReceiveReward() {
    // The order matters: a locked card returns before the exchange, which would otherwise mark its
    // reward as claimed.
    if (!is_unlock || std::exchange(is_received, true)) return std::nullopt;
    return Grant(RewardOfRound(CollectionConfig::ItemDict.at(card_id)), "collection_card_reward");
}

int Archive::AlbumBook::GetCardCount() const {
    return static_cast<int>(std::ranges::count_if(card, [](const auto& entry) { return entry.second.is_unlock; }));
}

bool Archive::AlbumBook::IsComplete() const { return GetCardCount() == Count(card); }

bool Archive::AlbumBook::IsReceivable() const { return !is_received && IsComplete(); }

Archive::Reward Archive::AlbumBook::ReceiveReward() {
    if (std::exchange(is_received, true)) return std::nullopt;
    return Grant(RewardOfRound(CollectionConfig::BookDict.at(book_id)), "collection_book_reward");
}

// The goal rises with each claim: with a count of 10 and an addition of 5 it is 10, then 15, then
// 20.
int Archive::Mission::GetMissionCount() const {
    const auto& row = CollectionConfig::MissionDict.at(mission_id);
    return row.mission_count + repeat_count * row.mission_count_add;
}

bool Archive::Mission::IsComplete() const { return current_count >= GetMissionCount(); }

// `current_count` is not reset, since the goal moves on instead. With goals of 10, 15 and 20, a
// count of 16 pays twice and then waits for 20.
Archive::Reward Archive::Mission::ReceiveReward() {
    if (!IsComplete()) return std::nullopt;
    ++repeat_count;
    return Grant(CollectionConfig::MissionDict.at(mission_id).reward_item, "collection_mission_reward");
}

void Archive::Mission::AddMissionCount(int count) {
    current_count = AddToCount(current_count, count);
    MarkDirty();
}

void CollectionDataArchive::SetData(const std::optional<ResponseCollectionData>& record) {
    Restore(record.value_or(ResponseCollectionData{}));
    // Has to come before the routine starts, because that reports the time left until the
    // `SeasonEndDate` set here.
    SeasonReset();
    UpdateSeasonResetTimeCoroutine.Stop();
    UpdateSeasonResetTimeCoroutine = StartRoutine(ReportSeasonTime());
}

/// Deals the stored season from the tables and lays the stored progress over it.
void CollectionDataArchive::Restore(const ResponseCollectionData& record) {
    // The values go by position, so a field added to or moved within the target struct needs the
    // same change here. The season must be in place before `DealBooks` reads it.
    Collection = {record.current_season,
                  record.is_new_season,
                  record.epic_coin,
                  record.normal_coin,
                  record.is_collection_boost_lock,
                  record.complete_count,
                  record.season_reset_date,
                  {},
                  {}};
    DealBooks();
    DealMissions();
    for (const ResponseAlbumBook& stored : record.book) {
        AlbumBook* book = Collection.book.Find(stored.book_id);
        // The tables decide what exists: stored books and cards that they no longer list are
        // dropped, and newly listed ones stay as dealt, locked and unclaimed.
        if (!book) continue;
        book->is_received = stored.is_received;
        for (const AlbumCard& card : stored.card) {
            if (book->card.contains(card.card_id)) book->card[card.card_id] = card;
        }
    }
    for (const Mission& stored : record.mission) {
        if (Mission* mission = Collection.mission.Find(Enums::CollectionMission(stored.mission_id))) *mission = stored;
    }
}

Archive::ResponseCollectionData CollectionDataArchive::GetResponseData() const {
    std::vector<ResponseAlbumBook> books;
    for (const auto& [id, book] : Collection.book) books.push_back({id, book.is_received, book.card.Values()});
    return {.current_season = Collection.current_season,
            .is_new_season = Collection.is_new_season,
            .epic_coin = Collection.epic_coin,
            .normal_coin = Collection.normal_coin,
            .complete_count = Collection.complete_count,
            .is_collection_boost_lock = Collection.is_collection_boost_lock,
            .season_reset_date = Collection.season_reset_date,
            .book = books,
            .mission = Collection.mission.Values()};
}

void CollectionDataArchive::SeasonReset() {
    const DateTime now = calendar::Now();
    // An album begun after now was reached while the clock ran ahead, and the clock was put right since: it counts as
    // begun now and goes on through its own month, rather than dealing this month's album, taken already, again.
    if (calendar::HoldBack(Collection.season_reset_date, now)) MarkDirty();
    // An album for March ends on 1 April at 00:00, and from that moment on the season of the
    // current month begins.
    if (now >= AlbumEnd()) StartSeason(SeasonOfMonth(now.Month()));
    // Read after a possible `StartSeason`, so that the timer is armed for the new album's end and
    // not for the one just passed.
    GetSeasonEndDate();
    // The new album is in place before `OnSeaseonEnd` tells the listeners, who can read it
    // straight away.
    seasonTurn.Arm(this, SeasonEndDate, [this] {
        SeasonReset();
        OnSeaseonEnd();
    });
}

void CollectionDataArchive::StartSeason(int season) {
    Collection.current_season = season;
    Collection.is_new_season = true;
    Collection.complete_count = 0;
    Collection.season_reset_date = calendar::Now();
    DealBooks();
    DealMissions();
    // Taking away the whole balance goes through the usual methods, so that listeners hear of the
    // change; a balance of zero raises no event.
    AddEpicCoin(-Collection.epic_coin);
    AddNormalCoin(-Collection.normal_coin);
    // Set after the coins are emptied, because `AddNormalCoin` can clear it.
    Collection.is_collection_boost_lock = true;
    MarkDirty();
}

// Discards all progress on cards and books, so `Restore` must lay the stored values over it
// afterwards. A season that the table lacks leaves the album empty.
void CollectionDataArchive::DealBooks() {
    Collection.book.clear();
    const auto* season = CollectionConfig::SeasonDict.Find(Collection.current_season);
    if (!season) return;
    for (int bookId : CollectionConfig::GetBookIds(season->book_group)) {
        AlbumBook& book = Collection.book[bookId];
        book.book_id = bookId;
        for (int cardId : CollectionConfig::GetCollectionIds(bookId)) book.card[cardId] = {.card_id = cardId};
    }
}

// Missions do not depend on the season: all in the table are dealt. Another round of the same
// season leaves them alone, as `CompleteCollecting` deals only the books.
void CollectionDataArchive::DealMissions() {
    Collection.mission.clear();
    for (int id : CollectionConfig::MissionDict.Keys())
        Collection.mission[Enums::CollectionMission(id)] = {.mission_id = id};
}

void CollectionDataArchive::GetSeasonEndDate() { SeasonEndDate = AlbumEnd(); }

// Gives the first moment after the album. The check that the month lies within 1 to 12 also
// guarantees that the search below ends, after eleven steps at most.
DateTime CollectionDataArchive::AlbumEnd() const {
    const auto* season = CollectionConfig::SeasonDict.Find(Collection.current_season);
    const DateTime begun = Collection.season_reset_date;
    // A month without a season keeps its empty album until the next month.
    if (!season || season->season_month < 1 || season->season_month > 12) {
        const bool goesOn = Collection.current_season == SeasonOfMonth(calendar::Now().Month()) &&
                            calendar::Now().Year() == begun.Year();
        // The earliest date makes `SeasonReset` start anew at once. This happens when the current
        // month has a different season, or when the album without one dates from another year.
        return goesOn ? StartOfMonth(calendar::Today()).AddMonths(1) : DateTime::Min();
    }
    // The season's month is the first of its name from the month in which the album began.
    DateTime month = StartOfMonth(begun);
    while (month.Month() != season->season_month) month = month.AddMonths(1);
    // An album begun on 30 November for a January season passes December, stops at 1 January and
    // ends on 1 February.
    return month.AddMonths(1);
}

Routine CollectionDataArchive::ReportSeasonTime() {
    for (;;) {
        // `SeasonEndDate` is read on each turn, so a new season shows without restarting the
        // routine.
        OnSeasonResetTime(SeasonEndDate - calendar::Now());
        co_await WaitRealSeconds(1);
    }
}

void CollectionDataArchive::SetNewSeasonOff() {
    Collection.is_new_season = false;
    MarkDirty();
}

// Gives the player the card; nothing is returned.
void CollectionDataArchive::GetCard(int cardId) {
    if (AlbumCard* card = FindCard(Collection.book, cardId)) card->Unlock();
    // Also a card that this season's album lacks, or one already obtained, writes the album with the next save.
    MarkDirty();
}

bool CollectionDataArchive::IsCardHave(int cardId) const {
    const AlbumCard* card = FindCard(Collection.book, cardId);
    return card && card->is_unlock;
}

int CollectionDataArchive::GetCardCount() const {
    int obtained = 0;
    for (const auto& [id, book] : Collection.book) obtained += book.GetCardCount();
    return obtained;
}

int CollectionDataArchive::GetTotalCardCount() const {
    int total = 0;
    for (const auto& [id, book] : Collection.book) total += Count(book.card);
    return total;
}

void CollectionDataArchive::AddNormalCoin(int amount) {
    if (amount == 0) return;
    Collection.normal_coin = AddToCount(Collection.normal_coin, amount);
    // Spending coins later does not lock the boost again; `StartSeason` does.
    if (Collection.normal_coin >= kCoinsToUnlockBoost) Collection.is_collection_boost_lock = false;
    MarkDirty();
    OnRefreshNormalCoin();
}

void CollectionDataArchive::AddEpicCoin(int amount) {
    if (amount == 0) return;
    Collection.epic_coin = AddToCount(Collection.epic_coin, amount);
    MarkDirty();
    OnRefreshEpicCoin();
}

void CollectionDataArchive::AddMissionCount(Enums::CollectionMission kind, int count) {
    if (Mission* mission = Collection.mission.Find(kind)) mission->AddMissionCount(count);
}

bool CollectionDataArchive::IsComplete() const {
    if (Collection.complete_count >= CollectionConfig::RotateMaxCount) return false;
    // Without a season the album is empty, and `all_of` over nothing is true, so it would
    // otherwise count as complete.
    if (!CollectionConfig::SeasonDict.contains(Collection.current_season)) return false;
    const auto isReceived = [](const auto& entry) { return entry.second.is_received; };
    return std::ranges::all_of(Collection.book, [&](const auto& book) {
        // Counts claims, not obtained cards: one unclaimed card or book reward keeps the round
        // open.
        return isReceived(book) && std::ranges::all_of(book.second.card, isReceived);
    });
}

RewardList CollectionDataArchive::CompleteCollecting() {
    // Chosen before the count goes up, or the first round would pay the list of the later ones.
    const RewardList& reward = RewardOfRound(CollectionConfig::SeasonDict.at(Collection.current_season));
    ++Collection.complete_count;
    // The claims are unchanged, so asking again after the increment tells only whether the limit
    // leaves room. With a limit of 2, the first completion deals the books anew and the second
    // leaves them complete.
    const bool hasAnotherRound = IsComplete();
    if (hasAnotherRound) DealBooks();
    return Grant(reward, "collection_complete_reward");
}

bool CollectionDataArchive::IsCollectionBoostLock() const {
    // A full album locks the boost whatever the flag says, and so does an empty one, as 0 equals
    // 0. Dealing another round makes the counts differ again, and the flag decides once more.
    return Collection.is_collection_boost_lock || GetCardCount() == GetTotalCardCount();
}

}  // namespace bf
