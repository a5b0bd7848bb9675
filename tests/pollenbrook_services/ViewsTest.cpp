/*
 * Builds the game server's view objects from short JSON literals and checks what they offer their
 * callers. A literal goes through Read into a plain record, a view is constructed from that
 * record, and the expectations look at its fields, its text form or its free-form JSON. Many cases
 * concern absent input, which comes out as null, an empty list, zero or an exception, depending on
 * the view.
 */
#include <gmock/gmock.h>

#include "pollenbrook_services/gameserver/Views.h"

namespace pollenbrook::gameserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The result of Deserialize is dereferenced unchecked, so a literal must describe a value.
template <class T>
T Read(std::string_view json) {
    return *Deserialize<T>(json);
}

// Free-form JSON of a view is read as the caller's type once: nothing there is read again next time, and a later call
// for another type is refused.
TEST(Views, ReadTheirFreeFormJsonOnceAsTheFirstTypeAskedFor) {
    ApiUser user(Read<User>(R"({"id":"u"})"));
    // Asking while there is no metadata gives null and settles nothing: the text set next is still
    // read.
    EXPECT_EQ(user.GetDeserializedMetadata<TextMap>(), nullptr);
    user.Metadata = R"({"a":"b"})";
    EXPECT_EQ(user.GetDeserializedMetadata<TextMap>()->at("a"), "b");
    user.Metadata = R"({"a":"c"})";
    EXPECT_EQ(user.GetDeserializedMetadata<TextMap>()->at("a"), "b");
    // The text holds no map of numbers either, so the exception's type shows that the kept TextMap
    // is what refuses. The extra parentheses keep the macro from splitting its argument at the
    // template list's comma.
    EXPECT_THROW((user.GetDeserializedMetadata<std::map<std::string, int>>()), std::bad_any_cast);

    const OfferModel offer(Read<Offer>(R"({"loot":[1,2],"customData":{"a":"b"}})"));
    EXPECT_THAT(*offer.GetDeserializedLoot<std::vector<int>>(), ElementsAre(1, 2));
    EXPECT_EQ(offer.GetDeserializedCustomData<TextMap>()->at("a"), "b");
    const GiveawayMetadata broken(Read<GiveawayDetails>(R"({"reward":"{"})"));
    EXPECT_THROW(broken.GetDeserializedReward<TextMap>(), JsonException);
    // A failed read does not count as the one reading: asking again throws again instead of
    // handing out an empty value.
    EXPECT_THROW(broken.GetDeserializedReward<TextMap>(), JsonException);
}

TEST(Views, AUserIsWrittenOutFieldByFieldEndingWithASeparator) {
    const ApiUser user(Read<User>(R"({"id":"u","edge_count":2,"online":true,"gamecenter_id":"g","metadata":"{}"})"));
    EXPECT_EQ(user.ToString(),
              "AppleId: , AvatarUrl: , CreateTime: , DisplayName: , EdgeCount: 2, FacebookId: , "
              "FacebookInstantGameId: , GamecenterId: g, GoogleId: , Id: u, LangTag: , Location: , Metadata: {}, "
              "Online: True, SteamId: , Timezone: , UpdateTime: , Username: , ");

    const ApiGroupUserList page(Read<GetGroupUsersResult>(R"({"cursor":"n","group_users":[{"state":2}]})"));
    // The nested user ends with its own separator, hence the comma before the closing bracket.
    EXPECT_EQ(page.ToString(), "Cursor: n, GroupUsers: [State: 2, User: , ], ");
    EXPECT_THAT(ApiGroupUserList(Read<GetGroupUsersResult>(R"({"cursor":"n"})")).GroupUsers, IsEmpty());
}

TEST(Views, ABoardWithoutRulesHasNeitherResetNorLeagues) {
    const LeaderboardModel bare(Read<Leaderboard>(R"({"id":"b"})"));
    EXPECT_FALSE(bare.ResetSettings);
    EXPECT_FALSE(bare.Leagues);

    const LeaderboardModel ruled(
        Read<Leaderboard>(R"({"reset":{"Schedule":"s"},"settings":[{"Divisions":{"Number":2}},{"RewardTopN":3}]})"));
    EXPECT_EQ(ruled.ResetSettings->Schedule, "s");
    ASSERT_EQ(ruled.Leagues->size(), 2u);
    EXPECT_EQ(ruled.Leagues->at(0).Divisions->Number, 2);
    EXPECT_EQ(ruled.Leagues->at(1).Divisions, nullptr);
    EXPECT_EQ(ruled.Leagues->at(1).RewardTop, 3);
}

// The snapshot of the last rotation offers the board's records, not the owner's, with their metadata as compact text.
TEST(Views, ALastRotationOffersTheBoardsRecordsAlone) {
    const LeaderboardRecordSnapshot snapshot(Read<GetLeaderboardRecordsResult>(
        R"({"owner_records":[{"owner_id":"me"}],"records":[{"owner_id":"a","metadata":{ "x" : [1, 2] }},{"owner_id":"b"}],"league":4})"));
    ASSERT_EQ(snapshot.Records->size(), 2u);
    EXPECT_EQ(snapshot.Records->at(0).OwnerId, "a");
    EXPECT_EQ(snapshot.Records->at(0).Metadata, R"({"x":[1,2]})");
    // Absent metadata stays absent and does not become an empty text.
    EXPECT_EQ(snapshot.Records->at(1).Metadata, std::nullopt);
    EXPECT_EQ(snapshot.League, 4);
    // A result without records yields no list at all, unlike the group page above, whose list
    // comes out empty.
    EXPECT_FALSE(LeaderboardRecordSnapshot(GetLeaderboardRecordsResult{}).Records);
}

TEST(Views, WhatLacksItsInnerRecordAnswersWithNothingOrIsRefused) {
    const GiveawayList giveaways(
        Read<std::vector<Giveaway>>(R"([{"message_id":"1","metadata":{}},{"message_id":"2"}])"));
    // The second giveaway has no metadata and is left out of the list, while the same record
    // wrapped alone below is taken, with a count of zero.
    EXPECT_EQ(giveaways.Giveaways.size(), 1u);
    const GiveawayData bare(Read<Giveaway>(R"({"message_id":"2"})"));
    EXPECT_EQ(bare.Metadata.ItemCount, 0);
    EXPECT_FALSE(bare.Metadata.Winners);
    EXPECT_FALSE(bare.Metadata.RewardJson());

    EXPECT_EQ(LetterModel(Read<MailLetter>(R"({"id":"l"})")).TrackingPayload(), "");
    EXPECT_THAT(LeaderboardStateList(std::nullopt).States, IsEmpty());
    try {
        LeaderboardStateModel{std::nullopt};
        ADD_FAILURE() << "a missing state was taken";
    } catch (const ArgumentException& refusal) {
        EXPECT_STREQ(refusal.what(), "Leaderboard state cannot be null");
        EXPECT_EQ(refusal.Parameter, "state");
    }
}

}  // namespace
}  // namespace pollenbrook::gameserver
