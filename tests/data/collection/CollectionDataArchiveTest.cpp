/*
 * Takes the card album through a season in a launched game: cards are claimed, then their books,
 * then the album, and after a relaunch the same round pays a second set of rewards. Further tests
 * watch the save mark, the coin lock and the mission targets.
 */
#include "data/collection/CollectionDataArchive.h"

#include "config/rewards/CollectionConfig.h"
#include "data/FeatureTest.h"
#include "support/collections/Lists.h"

namespace bf {
namespace {

using CardAlbum = FeatureTest;

// Claims the cards of a book before the book itself. The completeness check sits between the two,
// so even at the last book, with its cards all claimed, the album still lacks that book's reward.
void CollectEverything(CollectionDataArchive& album) {
    for (auto& [bookId, book] : album.Collection.book) {
        for (auto& [cardId, card] : book.card) {
            album.GetCard(cardId);
            card.ReceiveReward();
        }
        EXPECT_FALSE(album.IsComplete());
        EXPECT_TRUE(book.IsReceivable());
        book.ReceiveReward();
    }
}

TEST_F(CardAlbum, IsCompletedTwiceASeasonWithTheSecondRewardsTheSecondTime) {
    Launch();
    auto album = CollectionDataArchive::Instance();
    const auto season = CollectionConfig::SeasonDict.at(album->Collection.current_season);
    CollectEverything(*album);
    ASSERT_TRUE(album->IsComplete());
    EXPECT_TRUE(album->IsResourceBoostLock());
    EXPECT_EQ(album->CompleteCollecting(), season.collecting_reward_1);
    EXPECT_FALSE(album->IsResourceBoostLock());

    Relaunch();
    album = CollectionDataArchive::Instance();
    auto& card = album->Collection.book.begin()->second.card.begin()->second;
    // Completing the first round locked the card again: nothing is paid until it is unlocked anew,
    // and then the second reward comes once.
    EXPECT_EQ(card.ReceiveReward(), std::nullopt);
    card.Unlock();
    EXPECT_EQ(card.ReceiveReward(), CollectionConfig::ItemDict.at(card.card_id).collecting_reward_2);
    EXPECT_EQ(card.ReceiveReward(), std::nullopt);
    CollectEverything(*album);
    EXPECT_EQ(album->CompleteCollecting(), season.collecting_reward_2);
    EXPECT_FALSE(album->IsComplete());
    EXPECT_EQ(album->GetCardCount(), album->GetTotalCardCount());
}

TEST_F(CardAlbum, EveryCardGrantedMarksTheAlbumForTheNextSaveAndAnObtainedOneStaysAsItWas) {
    Launch();
    const auto album = CollectionDataArchive::Instance();
    const auto isMarked = [] { return Contains(DirtyKeys(), "collection"); };
    ASSERT_FALSE(isMarked());
    album->GetCard(-1);
    EXPECT_TRUE(isMarked());

    Save();
    auto& [cardId, card] = *album->Collection.book.begin()->second.card.begin();
    album->GetCard(cardId);
    card.SetOffNew();
    Save();
    // The save cleared the mark, so this repeated grant must set it by itself, without making the
    // seen card new again.
    album->GetCard(cardId);
    EXPECT_TRUE(isMarked());
    EXPECT_TRUE(card.is_unlock);
    EXPECT_FALSE(card.is_new);
}

TEST_F(CardAlbum, AHundredCoinsOpenTheBoostPackForTheSeason) {
    Launch();
    const auto album = CollectionDataArchive::Instance();
    album->AddNormalCoin(99);
    EXPECT_TRUE(album->IsCollectionBoostLock());
    album->AddNormalCoin(1);
    // Spending the hundred coins must not close the pack: the lock does not follow the balance
    // back down.
    album->AddNormalCoin(-100);
    EXPECT_FALSE(album->IsCollectionBoostLock());
}

TEST_F(CardAlbum, AMissionMissingFromTheRecordIsAddedAndEachClaimRaisesItsTarget) {
    Launch();
    Save();
    DbSet(UserPath("collection/mission"), Json::parse(R"([{"mission_id": 42, "current_count": 3}])"));
    // A save here could write the game's own missions over the record just planted.
    RelaunchWithoutSaving();
    auto& missions = CollectionDataArchive::Instance()->Collection.mission;
    EXPECT_EQ(missions.size(), 7);

    auto& mission = missions.at(Enums::CollectionMission::KillEnemy);
    const auto& row = CollectionConfig::MissionDict.at(mission.mission_id);
    // With a first target of 10 and a step of 5 this adds 10 + 2 * 5 - 1 = 19, which covers the
    // targets 10 and 15 but falls one short of 20, so the third claim gets nothing.
    mission.AddMissionCount(row.mission_count + 2 * row.mission_count_add - 1);
    EXPECT_EQ(mission.ReceiveReward(), row.reward_item);
    EXPECT_EQ(mission.ReceiveReward(), row.reward_item);
    EXPECT_EQ(mission.ReceiveReward(), std::nullopt);
}

}  // namespace
}  // namespace bf
