/*
 * Puts letters into the database beside a running game and checks what the mailbox lists, pays and
 * records. Letters to everyone and letters to the player lie under separate nodes and meet in one
 * list, while what the player read, claimed and deleted is kept apart from them, as lists of ids
 * in the player's record. A typical test sends, acts, settles, then compares the balance or the
 * stored lists, often after a relaunch, which shows that the outcome was stored and not merely
 * held in memory.
 */
#include "data/mail/MailDataArchive.h"

#include <fmt/core.h>

#include "data/FeatureTest.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "data/time/Calendar.h"
#include "data/time/ServerTimeManager.h"
#include "platform/Platform.h"
#include "platform/http/LoopbackServer.h"
#include "support/collections/Lists.h"

namespace bf {
namespace {

using Enums::ItemIndex;
using testing::ElementsAre;

class Mailbox : public FeatureTest {
protected:
    // The launch falls inside the default letter's window of 1 June to 1 July, so a letter without
    // changes can be claimed at once.
    void SetUp() override { Launch("2026-06-10T09:00:00Z"); }

    static Ref<MailDataArchive> Mail() { return MailDataArchive::Instance(); }

    // Fields in `changes` replace the defaults whole. Letters share one created_at unless it is
    // changed, and the order among such equals is then the player's own mail before the world's.
    static Json Letter(const std::string& id, const RewardList& reward, const Json& changes = Json::object()) {
        Json mail = {{"id", id},
                     {"title", "Hello"},
                     {"created_at", "2026-06-01T00:00:00Z"},
                     {"send_at", "2026-06-01T00:00:00Z"},
                     {"expired_at", "2026-07-01T00:00:00Z"},
                     {"reward", ToJson(reward)}};
        mail.update(changes);
        return mail;
    }

    void SendToAll(const Json& mail) { DbSet("user_data_live/mail_data/" + mail["id"].get<std::string>(), mail); }
    void SendToPlayer(const Json& mail) {
        DbSet(UserPath("mail_data/mail_list/" + mail["id"].get<std::string>()), mail);
    }

    static std::vector<std::string> Listed() {
        std::vector<std::string> ids;
        for (const auto& mail : Mail()->MailDataList) ids.push_back(mail.id);
        return ids;
    }

    // The outer optional tells whether the callback ran, the inner one whether anything was
    // claimed. If no answer has come by the time things settle, value() throws and the test fails,
    // rather than taking silence for an empty claim.
    std::optional<RewardList> ClaimAll() {
        std::optional<std::optional<RewardList>> answer;
        Mail()->ReceiveAllMail(Owner::Process(), [&](const auto& rewards) { answer = rewards; });
        Settle();
        return answer.value();
    }
};

TEST_F(Mailbox, AMailPaysOnceEvenIfTheNodeChangesBeforeTheClaimIsStored) {
    SendToPlayer(Letter("gift", {{ItemIndex::Diamond, 30}}));
    const int before = Balance(ItemIndex::Diamond);

    ASSERT_TRUE(Mail()->ReceiveMail("gift"));
    SendToPlayer(Letter("news", {}));
    // Seeing "news" listed proves that the mail was read again after the claim; only then does the
    // second try at "gift" test that the claim outlives a new list.
    ASSERT_THAT(Listed(), testing::Contains("news"));
    EXPECT_FALSE(Mail()->ReceiveMail("gift"));

    Relaunch();
    EXPECT_FALSE(Mail()->ReceiveMail("gift"));
    EXPECT_EQ(Balance(ItemIndex::Diamond), before + 30);
}

TEST_F(Mailbox, ClaimingAllMergesByKindAndOwnerAndCommitsByItself) {
    SendToAll(Letter("1", {{ItemIndex::Gold, 100}, {ItemIndex::Skill_Exp, 1, 1}}));
    SendToPlayer(Letter("2", {{ItemIndex::Skill_Exp, 2, 2}, {ItemIndex::Gold, 50}}));

    // Gold adds up to 100 + 50 = 150, but the two Skill_Exp rewards have different owners, 1 and
    // 2, and so stay apart.
    EXPECT_THAT(ClaimAll().value(),
                testing::UnorderedElementsAre(ItemCount(ItemIndex::Gold, 150), ItemCount(ItemIndex::Skill_Exp, 1, 1),
                                              ItemCount(ItemIndex::Skill_Exp, 2, 2)));
    // Nothing has asked for a save, so both ids can be in the database only because the claim
    // stored itself.
    EXPECT_EQ(DbGet(UserPath("mail_data/received_mail")).size(), 2);
    EXPECT_EQ(ClaimAll(), std::nullopt);
}

TEST_F(Mailbox, TheClaimedRewardsComeInTheOrderOfTheMailsAndOfTheirOwnLists) {
    SendToAll(Letter("later", {{ItemIndex::Noads_Ticket, 2}, {ItemIndex::Diamond, 20}},
                     {{"created_at", "2026-06-05T00:00:00Z"}}));
    SendToPlayer(Letter("earlier", {{ItemIndex::Diamond, 30}, {ItemIndex::Gold, 100}}));

    // The mail created first leads although it was sent second. Diamond keeps the place where it
    // first appears and gathers 30 + 20 = 50 there; the ticket, found only in the later mail,
    // comes last.
    EXPECT_THAT(ClaimAll().value(), ElementsAre(ItemCount(ItemIndex::Diamond, 50), ItemCount(ItemIndex::Gold, 100),
                                                ItemCount(ItemIndex::Noads_Ticket, 2)));
}

/// Anyone who may send a mail may send the largest count there is, twice over; what the player holds stops there.
TEST_F(Mailbox, CountsClaimedPastTheLargestThereIsStopAtItAndStoreSoundly) {
    const auto tickets = [] { return DungeonDataArchive::Of(Enums::Dungeon::Raid).free_ticket; };
    const auto skillExperience = [] { return SkillDataArchive::Instance()->SkillDict.at(Enums::Skill(1)).exp; };
    const RewardList most = {
        {ItemIndex::DungeonTicket_Raid, INT_MAX}, {ItemIndex::Gold, INT_MAX}, {ItemIndex::Skill_Exp, INT_MAX, 1}};
    // With tickets already in hand there are two sums that could overflow: the merging of the two
    // mails, and the adding of the merged count to what the player holds.
    ASSERT_GT(tickets(), 0);
    SendToAll(Letter("everyone", most));
    SendToPlayer(Letter("mine", most));

    EXPECT_THAT(ClaimAll().value(), testing::UnorderedElementsAre(ItemCount(ItemIndex::DungeonTicket_Raid, INT_MAX),
                                                                  ItemCount(ItemIndex::Gold, INT_MAX),
                                                                  ItemCount(ItemIndex::Skill_Exp, INT_MAX, 1)));
    // The first round checks the counts in the running game, the second those read back from the
    // store.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(tickets(), INT_MAX);
        EXPECT_EQ(Balance(ItemIndex::Gold), INT_MAX);
        EXPECT_EQ(skillExperience(), INT_MAX);
        Relaunch();
    }
    // A capped count is still an ordinary one: an entry takes exactly one ticket from it.
    DungeonDataArchive::Of(Enums::Dungeon::Raid).EnterDungeon(1, calendar::Now());
    EXPECT_EQ(tickets(), INT_MAX - 1);
}

TEST_F(Mailbox, AMailIsClaimableFromItsSendingToItsExpiry) {
    SendToAll(Letter("later", {{ItemIndex::Gold, 1}}, {{"send_at", "2026-06-10T10:00:00Z"}}));
    SendToAll(Letter("gone", {{ItemIndex::Gold, 2}},
                     {{"expired_at", "2026-06-10T08:59:59Z"}, {"created_at", "2026-05-01T00:00:00Z"}}));
    // Both mails are listed though neither can be claimed, one being not yet due and the other
    // expired a second before nine. The list goes by creation, so the mail from May comes first.
    EXPECT_THAT(Listed(), ElementsAre("gone", "later"));
    EXPECT_EQ(ClaimAll(), std::nullopt);

    int announcements = 0;
    Mail()->OnMailDataChanged.Add(Owner::Process(), [&] { ++announcements; });
    PlayUntil("2026-06-10T10:00:00Z");
    // Reaching the sending time changes no data, yet listeners must hear of it, and once only, for
    // the mail becomes claimable at that moment.
    EXPECT_EQ(announcements, 1);
    EXPECT_THAT(ClaimAll().value(), ElementsAre(ItemCount(ItemIndex::Gold, 1)));
}

TEST_F(Mailbox, AMailPaysUpToTheSecondItExpires) {
    SendToAll(Letter("due", {{ItemIndex::Gold, 1}}, {{"expired_at", "2026-06-10T10:00:00Z"}}));
    SendToAll(Letter("late", {{ItemIndex::Gold, 2}}, {{"expired_at", "2026-06-10T10:00:00Z"}}));
    // The expiry second itself still pays: 10:00:00 is in time and 10:00:01 is too late.
    ServerTimeManager::Instance()->SetClock(Moment("2026-06-10T10:00:00Z"));
    EXPECT_TRUE(Mail()->ReceiveMail("due"));
    ServerTimeManager::Instance()->SetClock(Moment("2026-06-10T10:00:01Z"));
    EXPECT_FALSE(Mail()->ReceiveMail("late"));
}

/// An operator who sends one id to everyone and to the player as well pays the player once.
TEST_F(Mailbox, OneIdSentToEveryoneAndToThePlayerPaysOnce) {
    SendToAll(Letter("twin", {{ItemIndex::Gold, 7}}));
    SendToPlayer(Letter("twin", {{ItemIndex::Gold, 9}}));
    const int gold = Balance(ItemIndex::Gold);
    EXPECT_THAT(Listed(), ElementsAre("twin", "twin"));

    // The player's own copy comes first in the list and pays its 9. The world's copy shares the id
    // and is thereby claimed too, so the sum is neither 7 nor 16.
    EXPECT_EQ(ClaimAll().value(), RewardList{ItemCount(ItemIndex::Gold, 9)});
    EXPECT_FALSE(Mail()->ReceiveMail("twin"));
    Relaunch();
    EXPECT_EQ(Balance(ItemIndex::Gold), gold + 9);
}

// A compensation of a thousand mails, sent newest id first and one of them to the player too: the box lists them
// oldest first, marks and pays each as its own, and stores the ids in the order the player acted.
TEST_F(Mailbox, AThousandMailsAreListedOldestFirstReadAsReadAndClaimedInTheirOrder) {
    constexpr int kMails = 1000;
    // Ids run against age: index 0, the oldest, is c1000 and index 999 is c0001. A list sorted by
    // id would therefore come out exactly reversed.
    const auto id = [](int index) { return fmt::format("c{:04}", kMails - index); };
    Json mails = Json::object();
    std::vector<std::string> oldestFirst;
    for (int index = 0; index < kMails; ++index) {
        mails[id(index)] =
            Letter(id(index), {{ItemIndex::Gold, 1 + index % 3}},
                   {{"created_at", (DateTime::Parse("2026-06-01T00:00:00Z") + TimeSpan::FromSeconds(index)).ToIso()}});
        oldestFirst.push_back(id(index));
    }
    DbSet("user_data_live/mail_data", mails);
    SendToPlayer(mails[id(500)]);
    // The player's copy has the same creation time as the world's, so the two stand side by side
    // at positions 500 and 501.
    oldestFirst.insert(oldestFirst.begin() + 500, id(500));
    EXPECT_EQ(Listed(), oldestFirst);

    std::vector<std::string> read;
    // Going down from 999 in steps of 7 marks the indexes that leave 5 when divided by 7, as 999 =
    // 7 * 142 + 5; the check below relies on that.
    for (int index = kMails - 1; index >= 0; index -= 7) {
        Mail()->ReadMail(Owner::Process(), id(index), {});
        read.push_back(id(index));
    }
    Settle();
    for (int index = 0; index < kMails; ++index) EXPECT_EQ(Mail()->IsRead(id(index)), index % 7 == 5) << index;
    EXPECT_TRUE(Mail()->ReceiveMail(id(3)));
    const int gold = Balance(ItemIndex::Gold);
    const auto claimed = ClaimAll();
    // Turns the listing order into the claiming order. Without id(3) the twins move to 499 and
    // 500, one of them goes because an id is recorded once, and id(3) returns at the front because
    // it was claimed first.
    oldestFirst.erase(std::ranges::find(oldestFirst, id(3)));
    oldestFirst.erase(oldestFirst.begin() + 499);
    oldestFirst.insert(oldestFirst.begin(), id(3));

    ASSERT_TRUE(claimed);
    EXPECT_EQ(Balance(ItemIndex::Gold), gold + claimed->front().cnt);
    // 333 rounds of 1 + 2 + 3 make 1998, and index 999 adds 1. The twin adds nothing, and id(3)
    // had paid 1.
    EXPECT_EQ(claimed->front().cnt, 1999 - 1);  // the three amounts over a thousand mails, but the one claimed before
    EXPECT_EQ(ClaimAll(), std::nullopt);
    Relaunch();
    EXPECT_EQ(DbGet(UserPath("mail_data/read_mail")), Json(read));
    EXPECT_EQ(DbGet(UserPath("mail_data/received_mail")), Json(oldestFirst));
}

// A mail that the operators withdrew is forgotten; sent again under its id, it is new: unread, and it pays once more.
TEST_F(Mailbox, AMailWithdrawnAndSentAgainUnderItsIdIsUnreadAndPaysOnce) {
    SendToAll(Letter("again", {{ItemIndex::Gold, 10}}));
    Mail()->ReadMail(Owner::Process(), "again", {});
    ASSERT_TRUE(ClaimAll());
    DbSet("user_data_live/mail_data/again", nullptr);
    EXPECT_FALSE(Mail()->IsRead("again"));
    EXPECT_FALSE(Mail()->IsReceived("again"));

    SendToAll(Letter("again", {{ItemIndex::Gold, 10}}));
    // Taken after the first payment, so the 10 expected at the end is the second payment alone.
    const int gold = Balance(ItemIndex::Gold);
    EXPECT_FALSE(Mail()->IsRead("again"));
    EXPECT_EQ(ClaimAll(), RewardList{ItemCount(ItemIndex::Gold, 10)});
    EXPECT_EQ(ClaimAll(), std::nullopt);
    Mail()->ReadMail(Owner::Process(), "again", {});
    Settle();
    EXPECT_TRUE(Mail()->IsRead("again"));
    EXPECT_EQ(Balance(ItemIndex::Gold), gold + 10);
    // One entry, not two: the mark of the withdrawn mail had left the record before the new one
    // was made.
    EXPECT_EQ(DbGet(UserPath("mail_data/read_mail")), Json::array({"again"}));
}

TEST_F(Mailbox, DeletingAllSparesUnreadMailNoticesAndUnclaimedRewards) {
    // Each letter is spared or deleted for a single reason: "notice" is read and has no reward, so
    // only operation_mail keeps it; "unclaimed" is kept by its reward and "unread" by not being
    // read. "claimed" and "plain" have nothing to keep them.
    SendToAll(Letter("claimed", {{ItemIndex::Gold, 1}}));
    SendToAll(Letter("notice", {}, {{"operation_mail", true}}));
    SendToAll(Letter("plain", {}));
    SendToAll(Letter("unclaimed", {{ItemIndex::Gold, 1}}));
    SendToAll(Letter("unread", {}));
    for (const char* id : {"claimed", "notice", "plain", "unclaimed"}) Mail()->ReadMail(id);
    Mail()->ReceiveMail("claimed");

    Mail()->DeleteAll(Owner::Process(), {});
    Settle();
    EXPECT_THAT(Listed(), ElementsAre("notice", "unclaimed", "unread"));
    // The world still holds the five letters, so after a relaunch only the player's record can
    // keep the deleted two out of the list.
    Relaunch();
    EXPECT_THAT(Listed(), ElementsAre("notice", "unclaimed", "unread"));
}

/// A year of weekly mail must not stay in the record for good, which a game server takes only up to its size.
TEST_F(Mailbox, TheRecordForgetsTheMailThatTheOperatorsWithdrewAndNoOther) {
    const auto readClaimAndDelete = [&](const std::string& id) {
        Mail()->ReadMail(Owner::Process(), id, {});
        Mail()->ReceiveMail(Owner::Process(), id, {});
        Mail()->DeleteMail(Owner::Process(), id, {});
        Settle();
    };
    for (const char* id : {"week1", "week2", "week3"}) {
        SendToAll(Letter(id, {{ItemIndex::Gold, 10}}));
        readClaimAndDelete(id);
    }
    SendToAll(Letter("current", {{ItemIndex::Gold, 10}}));
    SendToPlayer(Letter("mine", {{ItemIndex::Gold, 10}}));
    // Only "current" is read while both are claimed, so the read and received lists differ and a
    // mix-up between them would show.
    Mail()->ReadMail(Owner::Process(), "current", {});
    ClaimAll();
    const int gold = Balance(ItemIndex::Gold);

    for (const char* id : {"week1", "week2", "week3"}) DbSet("user_data_live/mail_data/" + std::string(id), nullptr);
    // A mail that the operators broke by hand is still theirs: once mended it must not pay again.
    DbSet(UserPath("mail_data/mail_list/mine/send_at"), "soon");
    Relaunch();
    EXPECT_EQ(DbGet(UserPath("mail_data/read_mail")), Json::array({"current"}));
    // The ids kept are those whose node still exists, whether or not the mail in it can be read:
    // "mine" has a broken date and stays, the three withdrawn weeks go.
    EXPECT_EQ(DbGet(UserPath("mail_data/received_mail")), Json::array({"mine", "current"}));
    EXPECT_TRUE(DbGet(UserPath("mail_data/delete_mail")).empty());

    SendToPlayer(Letter("mine", {{ItemIndex::Gold, 10}}));
    EXPECT_THAT(Listed(), ElementsAre("mine", "current"));
    EXPECT_EQ(ClaimAll(), std::nullopt);
    EXPECT_EQ(Balance(ItemIndex::Gold), gold);
}

// Operators who leave expired mail in the world, and a game on a time page's clock: the record forgets a mail a day
// after it expired, when it can no longer be shown or claimed, and not before; a clock then set right by hours does
// not make it pay again.
TEST_F(Mailbox, ByTheWorldsClockTheRecordForgetsAMailADayAfterItExpiredThoughTheWorldStillHoldsIt) {
    test::LoopbackServer page;
    // The page gives the same moment as the launch, so taking the time from it makes no jump.
    page.Reply(200, "", "Date: Wed, 10 Jun 2026 09:00:00 GMT\r\n");
    platform::Platform::Current().settings.timePage = page.Url();
    SendToAll(Letter("june", {{ItemIndex::Gold, 10}}));
    Mail()->ReadMail(Owner::Process(), "june", {});
    ClaimAll();
    const int gold = Balance(ItemIndex::Gold);
    const auto stored = [&] { return DbGet(UserPath("mail_data/received_mail")); };

    PlayUntil("2026-07-01T23:00:00Z");
    SendToAll(Letter("july", {{ItemIndex::Gold, 10}}, {{"expired_at", "2026-08-01T00:00:00Z"}}));
    ClaimAll();
    // 23 hours past its expiry "june" is still on record, even though claiming "july" has just
    // rewritten the list.
    EXPECT_EQ(stored(), Json::array({"june", "july"}));
    EXPECT_TRUE(Mail()->IsRead("june"));

    PlayUntil("2026-07-02T01:00:00Z");
    SendToAll(Letter("news", {}, {{"expired_at", "2026-08-01T00:00:00Z"}}));
    // Reading a mail makes the game write its record again, now 25 hours after "june" expired, and
    // that is when the old id is dropped from both lists.
    Mail()->ReadMail(Owner::Process(), "news", {});
    Settle();
    EXPECT_EQ(stored(), Json::array({"july"}));
    EXPECT_EQ(DbGet(UserPath("mail_data/read_mail")), Json::array({"news"}));

    // Eleven hours back, "june" is forgotten but still twelve hours past its expiry, so it cannot
    // be claimed. The day's grace covers a clock correction of this size; the 10 gained are from
    // "july".
    PlayUntil("2026-07-01T12:00:00Z");
    ClaimAll();
    EXPECT_EQ(Balance(ItemIndex::Gold), gold + 10);
}

// By the device's clock, which the player may set a month forward and back again, a mail that the world still holds
// is never forgotten, and pays once.
TEST_F(Mailbox, ByTheDevicesClockAMailThatTheWorldStillHoldsPaysOnceHoweverTheClockIsSet) {
    SendToAll(Letter("june", {{ItemIndex::Gold, 10}}));
    ClaimAll();
    const int gold = Balance(ItemIndex::Gold);

    Relaunch("2026-08-10T09:00:00Z");
    SendToAll(Letter("news", {}, {{"expired_at", "2026-09-01T00:00:00Z"}}));
    // The same kind of write that drops an expired id under the world's clock. Here "june" is well
    // over a month past its expiry by the device's clock and must stay on record.
    Mail()->ReadMail(Owner::Process(), "news", {});
    Settle();
    EXPECT_EQ(DbGet(UserPath("mail_data/received_mail")), Json::array({"june"}));

    // Back inside the window of "june" only the kept id stands between the player and a second
    // payment.
    Relaunch("2026-06-10T10:00:00Z");
    ClaimAll();
    EXPECT_EQ(Balance(ItemIndex::Gold), gold);
}

TEST_F(Mailbox, FaultyMailIsHeldBackAndHarmsNothingElse) {
    const RewardList faults = {{ItemIndex::Gold, -5},
                               {777, 1},
                               {ItemIndex::Unit, 4242},
                               {ItemIndex::Hero_Piece, 1, 6},
                               {ItemIndex::Cosmetic_Frame, 1, 101}};
    // Each faulty reward follows a sound one of 9 diamonds, so the mail must be held back whole: a
    // check of the first reward alone, or one that drops just the bad entry, would let it into the
    // list.
    for (int i = 0; i < Count(faults); ++i)
        SendToPlayer(Letter(fmt::format("bad{}", i), {{ItemIndex::Diamond, 9}, faults[i]}));
    SendToPlayer(Letter("undated", {}, {{"send_at", "soon"}}));
    // A plain string where an object belongs: reading the list must pass over it and go on to the
    // mails beside it.
    DbSet(UserPath("mail_data/mail_list/text"), "not a mail");
    SendToPlayer(Letter("good", {{ItemIndex::Gold, 5}}));

    // The relaunch reads the faulty nodes at start-up as well, where a failure would keep even
    // "good" from being listed.
    Relaunch();
    EXPECT_THAT(Listed(), ElementsAre("good"));
}

}  // namespace
}  // namespace bf
