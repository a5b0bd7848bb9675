#pragma once

#include <optional>
#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "data/DataArchive.h"
#include "data/time/TimedTurn.h"
#include "engine/time/Routine.h"
#include "support/collections/OrderedMap.h"
#include "support/event/Event.h"
#include "support/record/Fields.h"
#include "support/time/DateTime.h"

namespace bf {

/// The monthly card album with its two coins and its missions. Cards, books and the whole album each pay a reward, and
/// a finished album is dealt once more for a second round. Everything starts afresh with each UTC month.
class CollectionDataArchive : public DataArchive<CollectionDataArchive> {
public:
    static constexpr const char* dbkey = "collection";
    /// The balance of normal coins that opens the collection boost pack for the rest of the season.
    static constexpr int kCoinsToUnlockBoost = 100;

    /// What a claim granted, or nothing when it was refused.
    using Reward = std::optional<RewardList>;

    /// One card, live and stored.
    struct AlbumCard {
        int card_id = 0;
        bool is_unlock = false;  ///< Obtained.
        bool is_new = false;     ///< Obtained and not yet looked at.
        bool is_received = false;
        BF_FIELDS(card_id, is_unlock, is_new, is_received)

        void Unlock();
        void SetOffNew();
        Reward ReceiveReward();
    };

    struct AlbumBook {
        int book_id = 0;
        bool is_received = false;
        OrderedMap<int, AlbumCard> card;

        /// Cards obtained.
        int GetCardCount() const;
        bool IsComplete() const;
        bool IsReceivable() const;
        /// Grants once; the caller checks `IsReceivable`.
        Reward ReceiveReward();
    };

    /// One mission, live and stored. The count keeps running and each claim raises the target.
    struct Mission {
        int mission_id = 0;
        int repeat_count = 0;  ///< Rewards claimed.
        int current_count = 0;
        BF_FIELDS(mission_id, repeat_count, current_count)

        /// The current target.
        int GetMissionCount() const;
        bool IsComplete() const;
        Reward ReceiveReward();
        void AddMissionCount(int count);
    };

    struct CollectionData {
        int current_season = 0;
        bool is_new_season = false;  ///< The new-season popup is still to be shown.
        int epic_coin = 0;
        int normal_coin = 0;
        bool is_collection_boost_lock = false;
        int complete_count = 0;  ///< Rounds finished this season.
        DateTime season_reset_date;
        OrderedMap<int, AlbumBook> book;
        OrderedMap<Enums::CollectionMission, Mission> mission;
    };

    struct ResponseAlbumBook {
        int book_id = 0;
        bool is_received = false;
        std::vector<AlbumCard> card;
        BF_FIELDS(book_id, is_received, card)
    };

    struct ResponseCollectionData {
        int current_season = 0;
        bool is_new_season = false;
        int epic_coin = 0;
        int normal_coin = 0;
        int complete_count = 0;
        bool is_epic_boost_lock = false;
        bool is_collection_boost_lock = false;
        bool is_resource_boost_lock = false;
        DateTime season_reset_date;
        std::vector<ResponseAlbumBook> book;
        std::vector<Mission> mission;
        BF_FIELDS(current_season, is_new_season, epic_coin, normal_coin, complete_count, is_epic_boost_lock,
                  is_collection_boost_lock, is_resource_boost_lock, season_reset_date, book, mission)
    };

    /// Its books and cards are replaced by a new season or round: keep ids, not references.
    CollectionData Collection;
    DateTime SeasonEndDate;

    /// Raised after the reset when the month changes while the game runs.
    Event<> OnSeaseonEnd;
    Event<> OnRefreshNormalCoin;
    Event<> OnRefreshEpicCoin;
    /// Raised every second with the time left in the season.
    Event<TimeSpan> OnSeasonResetTime;

    void SetData(const std::optional<ResponseCollectionData>& record);
    ResponseCollectionData GetResponseData() const;

    /// Starts a new season if the month has changed, and schedules the next check.
    void SeasonReset();
    /// Sets `SeasonEndDate`.
    void GetSeasonEndDate();
    /// When the album ends: at the end of its season's month, or at once when that month is over.
    DateTime AlbumEnd() const;
    void SetNewSeasonOff();

    /// Obtains a card; one that is not in this season's album is ignored.
    void GetCard(int cardId);
    bool IsCardHave(int cardId) const;
    /// Cards obtained.
    int GetCardCount() const;
    int GetTotalCollectionCardCount() const { return GetCardCount(); }
    /// Cards in the album.
    int GetTotalCardCount() const;

    // A spender checks the balance first.
    void AddNormalCoin(int amount);
    void AddEpicCoin(int amount);
    /// Advances the mission of a kind, if the table has one.
    void AddMissionCount(Enums::CollectionMission kind, int count);

    /// Whether every reward of this round is taken and the season reward is due.
    bool IsComplete() const;
    /// Grants and returns the season reward, and deals the next round if there is one.
    RewardList CompleteCollecting();

    bool IsEpicBoostLock() const { return false; }
    bool IsCollectionBoostLock() const;
    bool IsResourceBoostLock() const { return Collection.complete_count == 0; }

private:
    void Restore(const ResponseCollectionData& record);
    void StartSeason(int season);
    void DealBooks();
    void DealMissions();
    Routine ReportSeasonTime();

    RoutineHandle UpdateSeasonResetTimeCoroutine;
    TimedTurn seasonTurn;
};

}  // namespace bf
