#include <fmt/core.h>

#include <thread>

#include "config/account/AccountConfig.h"
#include "config/account/ProfileCosmeticConfig.h"
#include "config/units/NewCardConfig.h"
#include "core/localization/LocalizationManager.h"
#include "core/rewards/InstantRewardUIController.h"
#include "core/rewards/RewardItem.h"
#include "data/account/AccountDataArchive.h"
#include "data/collection/CollectionDataArchive.h"
#include "data/mail/MailDataArchive.h"
#include "data/profile/ProfileDataArchive.h"
#include "data/time/Calendar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/Files.h"
#include "platform/database/ServerProtocol.h"
#include "platform/database/TestServer.h"
#include "platform/http/LoopbackServer.h"
#include "support/math/Counts.h"
#include "ui/events/PassScreenTest.h"
#include "ui/events/mail/MailPopupUIController.h"
#include "ui/events/profile/ProfileTab.h"
#include "ui/events/profile/ProfileUIController.h"
#include "ui/events/profile/TrophyInfoUIController.h"

namespace bf {

namespace {

class MailScreen : public PassScreenTest {
protected:
    void Send(const std::string& id, const std::string& title, const RewardList& reward,
              const std::string& expiredAt = "2026-03-03T21:30:00Z") {
        DbSet("user_data_live/mail_data/" + id, {{"id", id},
                                                 {"title", title},
                                                 {"body", "<b>Read</b> me"},
                                                 {"created_at", "2026-03-01T00:00:00Z"},
                                                 {"send_at", "2026-03-01T00:00:00Z"},
                                                 {"expired_at", expiredAt},
                                                 {"reward", ToJson(reward)}});
        Wait(1);
    }

    void OpenMailbox() {
        Start({1, 8});
        Go("menu/open");
        Go("menu/mail");
    }
};

// Only an unread mail that has come and not yet gone lights the dots of the menu and of its mail button: neither one
// sent for later nor one already expired does.
TEST_F(MailScreen, OnlyAnUnreadMailThatHasComeAndNotGoneLightsTheMenusDot) {
    struct Case {
        const char* id;
        TimeSpan sentAgo;
        TimeSpan leftToRun;
        bool lights;
    };
    Start({1, 8});
    Go("menu/open");
    const Ref<Node> dots[] = {ScreenReader::Item("menu/open").node->Find("redDot"),
                              ScreenReader::Item("menu/mail").node->Find("redDot")};
    const TimeSpan hour = TimeSpan::FromHours(1), days = TimeSpan::FromDays(3);
    for (const auto& [id, sentAgo, leftToRun, lights] :
         {Case{"for_later", -hour, days, false}, {"expired", days, -hour, false}, {"come", hour, days, true}}) {
        const DateTime now = calendar::Now();
        DbSet(fmt::format("user_data_live/mail_data/{}", id), {{"id", id},
                                                               {"title", "text_rewards"},
                                                               {"created_at", (now - sentAgo).ToIso()},
                                                               {"send_at", (now - sentAgo).ToIso()},
                                                               {"expired_at", (now + leftToRun).ToIso()},
                                                               {"reward", ToJson(RewardList{{Item::Gold, 10}})}});
        Wait(1);
        for (const Ref<Node>& dot : dots) EXPECT_EQ(dot->IsActiveSelf(), lights) << id;
    }
}

TEST_F(MailScreen, AMailArrivesWhileTheBoxIsOpenAndIsReadClaimedAndDeleted) {
    OpenMailbox();
    Send("gift", "text_rewards", {{Item::Diamond, 30}});
    EXPECT_TRUE(Shows("Days left: 2"));
    const int diamonds = Balance(Item::Diamond);

    Go("MailPopupUIController/mail");
    EXPECT_TRUE(Shows("Rewards"));
    EXPECT_TRUE(Shows("<b>Read</b> me"));
    EXPECT_FALSE(IsTappable("MailContentsPopupUIController/delete"));
    DoubleTap("MailContentsPopupUIController/receive");
    Settle();
    Go("MailContentsPopupUIController/delete");
    EXPECT_TRUE(Shows("Your mailbox is empty."));
    Relaunch();
    EXPECT_EQ(Balance(Item::Diamond), diamonds + 30);
}

// A player who leaves the box open sees it as the clock has it: a mail leaves as it expires, and the days left of
// another count down, without a tap.
TEST_F(MailScreen, TheOpenBoxFollowsTheClockAsAMailExpiresAndItsDaysRunDown) {
    OpenMailbox();
    Send("soon", "Soon gone", {{Item::Gold, 100}}, (calendar::Now() + TimeSpan::FromSeconds(20)).ToIso());
    Send("later", "Still here", {}, (calendar::Now() + TimeSpan::FromDays(1) + TimeSpan::FromSeconds(20)).ToIso());
    EXPECT_TRUE(Shows("Soon gone"));
    EXPECT_TRUE(Shows("Days left: 1"));
    EXPECT_TRUE(Shows("Days left: 2"));
    EXPECT_TRUE(IsTappable("receiveAll"));

    Wait(25);
    EXPECT_FALSE(Shows("Soon gone"));
    EXPECT_TRUE(Shows("Still here"));
    EXPECT_TRUE(Shows("Days left: 1"));
    EXPECT_FALSE(Shows("Days left: 2"));
    EXPECT_FALSE(IsTappable("receiveAll"));
}

// The box redraws only what changed on a line: a line that comes to show another mail, and a title in another
// language, show what they should all the same.
TEST_F(MailScreen, ALineThatComesToShowAnotherMailShowsItsDaysItsUnreadMarkAndItsLanguage) {
    const auto unreadMarks = [] {
        int marks = 0;
        const auto count = [&](const auto& self, const Node& node) -> void {
            if (node.name == "redDot" && node.IsActiveInHierarchy()) ++marks;
            for (const auto& child : node.ChildNodes()) self(self, *child);
        };
        count(count, MailPopupUIController::Instance()->GetNode());
        return marks;
    };
    OpenMailbox();
    Send("a", "text_rewards", {});
    Send("b", "text_rewards", {}, "2026-03-06T21:30:00Z");
    EXPECT_TRUE(Shows("Days left: 2"));
    EXPECT_TRUE(Shows("Days left: 5"));
    EXPECT_EQ(unreadMarks(), 2);

    Go("MailPopupUIController/mail");
    Go("MailContentsPopupUIController/delete");
    EXPECT_FALSE(Shows("Days left: 2"));
    EXPECT_TRUE(Shows("Days left: 5"));
    EXPECT_EQ(unreadMarks(), 1);

    LocalizationManager::Instance()->ChangeLanguage(LocalizationManager::LanguageType::German);
    Wait(1);
    EXPECT_TRUE(Shows("Belohnungen"));
    LocalizationManager::Instance()->ChangeLanguage(LocalizationManager::LanguageType::English);
}

TEST_F(MailScreen, AllAreClaimedAtOnceAndOneWithoutRewardsIsReallyDeleted) {
    OpenMailbox();
    Send("1", "News", {});
    Go("MailPopupUIController/mail");
    Go("MailContentsPopupUIController/delete");
    EXPECT_FALSE(Shows("News"));

    Send("2", "First", {{Item::Gold, 100}});
    Send("3", "Second", {{Item::Gold, 50}});
    const int gold = Balance(Item::Gold);
    Go("receiveAll");
    Settle();
    EXPECT_EQ(Balance(Item::Gold), gold + 150);
    EXPECT_FALSE(IsTappable("receiveAll"));
}

// An operator's notice can be neither claimed nor deleted. A claimed mail shows its rewards as received, but never a
// card that is not out yet; and claiming all shows the gold of several mails as one reward.
TEST_F(MailScreen, ANoticeStaysAClaimedMailsRewardsReadReceivedAndAllClaimedShowOneSum) {
    OpenMailbox();
    DbSet("user_data_live/mail_data/notice", {{"id", "notice"},
                                              {"title", "Maintenance tonight"},
                                              {"created_at", "2026-02-28T00:00:00Z"},
                                              {"send_at", "2026-02-28T00:00:00Z"},
                                              {"expired_at", "2026-03-03T21:30:00Z"},
                                              {"operation_mail", true}});
    Wait(1);
    Go("MailPopupUIController/mail");
    EXPECT_FALSE(IsTappable("MailContentsPopupUIController/delete"));
    EXPECT_FALSE(IsTappable("MailContentsPopupUIController/receive"));
    Go("MailContentsPopupUIController/close");

    auto& unreleased = NewCardConfig::CardDict.begin()->second;
    unreleased.release = false;
    Send("gift", "Gift", {{Item::Card, 1, unreleased.card_id}, {Item::Gold, 10}, {Item::Diamond, 5}});
    Go("MailPopupUIController/mail#2");
    Go("MailContentsPopupUIController/receive");
    Settle();
    const auto cells = MailContentsPopupUIController::Instance()->GetNode().GetAllInChildren<RewardItem>();
    std::vector<Item> shown;
    for (const auto& cell : cells) {
        shown.push_back(cell->itemData.Kind());
        EXPECT_TRUE(cell->IsReceived()) << EnumName(cell->itemData.Kind());
    }
    EXPECT_THAT(shown, testing::ElementsAre(Item::Gold, Item::Diamond));
    Go("MailContentsPopupUIController/close");

    Send("first", "First", {{Item::Gold, 100}});
    Send("second", "Second", {{Item::Gold, 50}});
    TapWhenReady("receiveAll");
    WaitForPanel("InstantRewardUIController");
    std::vector<ItemCount> paid;
    for (const auto& cell : InstantRewardUIController::Instance()->GetNode().GetAllInChildren<RewardItem>()) {
        paid.push_back(cell->itemData);
    }
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid.front().Kind(), Item::Gold);
    EXPECT_EQ(paid.front().cnt, 150);
}

// An operator's amends of billions read short in their cells and fill a hoard to its top, never past it.
TEST_F(MailScreen, AmendsOfBillionsReadShortInTheirCellsAndFillAHoardToItsTop) {
    Start({.chapter = 10, .stage = 20, .balances = {{Item::Gold, 2'147'483'000}}});
    Go("menu/open");
    Go("menu/mail");
    Send("amends", "Sorry", {{Item::Gold, 2'147'483'647}, {Item::Diamond, 12'345'678}, {Item::Energy, 9'999'999}});
    Go("MailPopupUIController/mail");
    EXPECT_EQ(Text("MailContentsPopupUIController/reward/value"), "2.14B");
    EXPECT_EQ(Text("MailContentsPopupUIController/reward/value#2"), "12.3M");
    EXPECT_EQ(Text("MailContentsPopupUIController/reward/value#3"), "9999999");
    EXPECT_EQ(OverflowingTexts(), std::vector<std::string>());

    DoubleTap("MailContentsPopupUIController/receive");
    Settle();
    Relaunch();
    EXPECT_EQ(Balance(Item::Gold), kLargestCount);
    EXPECT_EQ(Balance(Item::Diamond), 12'345'678);
}

// An operator may write a title of any length: the row shows what fits and an ellipsis, clear of its arrow.
TEST_F(MailScreen, ATitleTooLongForItsRowEndsInAnEllipsisInsideIt) {
    OpenMailbox();
    Send("long", "Compensation for the long maintenance on Tuesday the third of March", {});
    for (const UiItem& item : Items()) {
        if (item.text.find("Compensation") == std::string::npos || !item.node->Get<Label>()) continue;
        const Ref<Label> title = item.node->Get<Label>();
        const Rect box = item.node->LocalRect();
        const Rect letters = title->Lines().Bounds();
        EXPECT_LE(letters.max.x, box.max.x + 0.5f) << item.path;
        EXPECT_GE(letters.min.x, box.min.x - 0.5f) << item.path;
        return;
    }
    ADD_FAILURE() << "The title is not shown";
}

/// A mailbox on a shared world, whose game server takes no more than 16 KiB of a mail, and whose clock is a time page's
/// that the test turns.
class MailboxOnASharedWorld : public MailScreen {
protected:
    MailboxOnASharedWorld() {
        TurnTheWorldsClockTo(Now());
        platform::WriteFileAtomically(dataFolder / "settings.json",
                                      Json{{"server_url", server.Url()}, {"time_page", page.Url()}}.dump());
        Restart();
    }

    /// The game reads it at the start and when it comes back from elsewhere.
    void TurnTheWorldsClockTo(DateTime time) { page.Reply(200, "", "Date: " + time.ToHttpDate() + "\r\n"); }

    /// Mail to everyone, as the operators send it: a gift of gold for each day of the month to come, each for a month.
    void SendAMonthOfGifts(int month) { SendGifts(fmt::format("daily_gift_{:02}", month), 30); }

    /// So many gifts of 10 gold to everyone, each for a month, named by the prefix and their number.
    void SendGifts(const std::string& prefix, int count) {
        Json mails = Json::array();
        for (int day = 0; day < count; ++day) {
            const std::string id = fmt::format("{}_{:02}", prefix, day);
            // A minute ago, since the time page's answer, in whole seconds, may yet set the clock back by a fraction.
            const DateTime sentAt = calendar::Now() - TimeSpan::FromMinutes(1);
            const std::string sent = sentAt.ToIso(), expires = (sentAt + TimeSpan::FromDays(30)).ToIso();
            mails.push_back({id,
                             {{"id", id},
                              {"title", "text_rewards"},
                              {"created_at", sent},
                              {"send_at", sent},
                              {"expired_at", expires},
                              {"reward", ToJson(RewardList{{Item::Gold, 10}})}}});
        }
        Update("user_data_live/mail_data", mails);
        const std::string last = mails.back()[0];
        // The world tells of it in its own time, not in the game's frames: a watched node is read again at most four
        // times a second, and after a month away the game connects again within a second.
        const auto heard = [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return MailDataArchive::Instance()->GetMail(last) != nullptr;
        };
        if (!WaitUntil(heard)) throw std::runtime_error("the month's mail did not reach the game");
    }

    /// Changes the world as its operators do, each change a path below this one and its value.
    void Update(const std::string& path, const Json& changes) {
        test::TestServer::Shared().AdminQuery(
            server.Db().name, fmt::format("SELECT api.update(NULL, NULL, '{}', '{}')", path, changes.dump()));
    }

    void ClaimAll() {
        Go("menu/open");
        Go("menu/mail");
        Go("receiveAll");
        Settle();
        EXPECT_FALSE(IsOpen("NetworkErrorUIController"));
    }

    test::TestGameServer server;
    test::LoopbackServer page;
};

// A compensation of many mails to everyone at once, claimed all together: the record names each of them as claimed, in
// more than the 16 KiB that a mail may take, and that claim and the next are stored.
TEST_F(MailboxOnASharedWorld, SixHundredMailsClaimedAllAtOnceAreStoredAndSoIsTheNextSave) {
    Start({1, 8});
    SendGifts("compensation_2026_03", 600);
    const int gold = Balance(Item::Gold);
    ClaimAll();
    EXPECT_EQ(Balance(Item::Gold), gold + 6000);
    EXPECT_EQ(DbGet("user_data_live/$user/mail_data/received_mail").size(), 600u);
    Go("MailPopupUIController/close");
    Relaunch();
    EXPECT_EQ(Balance(Item::Gold), gold + 6000);

    SendGifts("compensation_2026_04", 1);
    ClaimAll();
    EXPECT_EQ(DbGet("user_data_live/$user/mail_data/received_mail").size(), 601u);
}

// A compensation of 4,000 mails of the longest ids there are, more than the record can name as claimed within what the
// world takes of one save: claimed all together, they are claimed as far as the record names them, and that claim and
// the next save are stored; the rest stay in the box, and are claimed once the operators have withdrawn the mails
// claimed. Before, the world refused the claim at every try of its network error, and every save after it.
TEST_F(MailboxOnASharedWorld, MoreMailThanTheRecordCanNameIsClaimedAsFarAsItCanAndTheRestOnceTheFirstIsWithdrawn) {
    constexpr int kMails = 4000;
    Start({1, 8});
    SendGifts(std::string(122, 'c'), kMails);  // ids of up to 127 bytes, one short of the longest name a path may hold
    const int gold = Balance(Item::Gold);
    const auto stored = [&] { return DbGet("user_data_live/$user/mail_data/received_mail"); };
    ClaimAll();
    const Json claimed = stored();
    ASSERT_GT(claimed.size(), kMails / 2);
    ASSERT_LT(claimed.size(), kMails);
    EXPECT_EQ(Balance(Item::Gold), gold + 10 * static_cast<int>(claimed.size()));
    Go("MailPopupUIController/close");
    Relaunch();
    EXPECT_EQ(Balance(Item::Gold), gold + 10 * static_cast<int>(claimed.size()));

    Json withdrawn = Json::array();
    for (const Json& id : claimed) withdrawn.push_back({id, nullptr});
    Update("user_data_live/mail_data", withdrawn);
    ASSERT_TRUE(WaitUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return MailDataArchive::Instance()->GetMail(claimed.front()) == nullptr;
    }));
    ClaimAll();
    EXPECT_EQ(stored().size(), kMails - claimed.size());
    EXPECT_EQ(Balance(Item::Gold), gold + 10 * kMails);
}

// A mailbox whose three lists, the mails read, claimed and deleted, each name as much as the record takes of one
// change, and whose mail the operators then withdraw in part: the lists, all three changed, go in the next save
// together, more than one request to the world may carry, and they and that save are stored. Before, the world cut the
// connection at every try of the network error's retry, and every save after it.
TEST_F(MailboxOnASharedWorld, AMailboxWhoseThreeListsAreAllFullIsStoredWhenTheyChangeTogether) {
    constexpr int kNamed = 3800, kMails = kNamed + 1;
    Start({1, 8});
    const std::string prefix(122, 'c');  // ids of 127 bytes, one short of the longest name a path may hold
    SendGifts(prefix, kMails);
    Json named = Json::array();
    for (int mail = 0; mail < kNamed; ++mail) named.push_back(fmt::format("{}_{:02}", prefix, mail));
    ASSERT_GT(named.dump().size() * 3, platform::server_protocol::kMaxRequestBytes);
    Json lists = Json::array();
    for (const char* list : {"read_mail", "received_mail", "delete_mail"}) lists.push_back({list, named});
    Update(fmt::format("user_data_live/{}/mail_data", User()), lists);
    Relaunch();
    ASSERT_TRUE(MailDataArchive::Instance()->IsReceived(named.back()));

    const std::string withdrawn = named.front();
    Update("user_data_live/mail_data", Json::array({{withdrawn, nullptr}}));
    ASSERT_TRUE(WaitUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !MailDataArchive::Instance()->IsReceived(withdrawn);
    }));
    const int gold = Balance(Item::Gold);
    ClaimAll();
    EXPECT_EQ(Balance(Item::Gold), gold + 10);
    for (const char* list : {"read_mail", "delete_mail"})
        EXPECT_EQ(DbGet(fmt::format("user_data_live/$user/mail_data/{}", list)).size(), kNamed - 1) << list;
    EXPECT_EQ(DbGet("user_data_live/$user/mail_data/received_mail").size(), kNamed);
    Go("MailPopupUIController/close");
    Relaunch();
    EXPECT_EQ(Balance(Item::Gold), gold + 10);
}

// Three years of a mail a day, 1,080 mails claimed all together each month, which the operators leave in the world long
// after they expired: what the record keeps of the mail stays the month's, and every claim is stored.
TEST_F(MailboxOnASharedWorld, AMailADayForThreeYearsIsClaimedEveryMonthToTheLast) {
    Start({1, 8});
    for (int month = 0; month < 36; ++month) {
        SendAMonthOfGifts(month);
        const int gold = Balance(Item::Gold);
        Go("menu/open");
        Go("menu/mail");
        Go("receiveAll");
        Settle();
        ASSERT_FALSE(IsOpen("NetworkErrorUIController")) << "month " << month;
        ASSERT_EQ(Balance(Item::Gold), gold + 300) << "month " << month;
        ASSERT_EQ(DbGet("user_data_live/$user/mail_data/received_mail").size(), 30u) << "month " << month;
        Go("MailPopupUIController/close");
        TurnTheWorldsClockTo(calendar::Now() + TimeSpan::FromDays(31));
        Skip(TimeSpan::FromDays(31).TotalSeconds());
    }
}

using ProfileScreen = PassScreenTest;

// The rename popup takes ten letters of any kind; the profile shows them whole, in every language's fonts.
TEST_F(ProfileScreen, ANameOfTenWideLettersFitsWhole) {
    using Language = LocalizationManager::LanguageType;
    Start({.chapter = 1, .stage = 8});
    for (const char* name : {"WWWWWWWWWW", "鑫鑫鑫鑫鑫鑫鑫鑫鑫鑫"}) {
        DbSet("user_data_live/$user/player/nickname", name);
        Relaunch();
        Go("userProfile/portrait");
        Go("userProfile/edit");
        for (int language = 0; language < ToInt(Language::Count); ++language) {
            LocalizationManager::Instance()->ChangeLanguage(static_cast<Language>(language));
            Frames(2);
            EXPECT_THAT(OverflowingTexts(), testing::IsEmpty()) << name << " in " << EnumName(Language{language});
        }
        LocalizationManager::Instance()->ChangeLanguage(Language::English);
    }
}

// A tap on the lobby's portrait opens its bubble, whose button leads on to the profile: the bubble reads whole in every
// language, the Japanese "プロフィール" of its button too.
TEST_F(ProfileScreen, TheLobbysProfileBubbleFitsInEveryLanguage) {
    using Language = LocalizationManager::LanguageType;
    Start({.chapter = 1, .stage = 8});
    Go("userProfile/portrait");
    for (int language = 0; language < ToInt(Language::Count); ++language) {
        LocalizationManager::Instance()->ChangeLanguage(static_cast<Language>(language));
        Wait(0.5);
        ASSERT_TRUE(IsTappable("userProfile/edit"));
        EXPECT_THAT(OverflowingTexts(), testing::IsEmpty()) << EnumName(Language{language});
    }
    LocalizationManager::Instance()->ChangeLanguage(Language::English);
}

// A name in Thai, Arabic or Hebrew reads on the profile in its own letters, in every language of the game.
TEST_F(ProfileScreen, ANameInThaiArabicOrHebrewIsDrawnInItsOwnLetters) {
    using Language = LocalizationManager::LanguageType;
    Start({.chapter = 1, .stage = 8});
    for (const char* name : {"สมศักดิ์", "محمد 2024", "שָׁלוֹם דן"}) {
        DbSet("user_data_live/$user/player/nickname", name);
        Relaunch();
        Go("userProfile/portrait");
        Go("userProfile/edit");
        for (const Language language : {Language::English, Language::Japanese}) {
            LocalizationManager::Instance()->ChangeLanguage(language);
            Frames(2);
            const auto boxes = BoxesIn(name);
            EXPECT_EQ(boxes.size(), 2u) << name << ": the name on the card and in the field beside the rename";
            for (const auto& [path, count] : boxes) EXPECT_EQ(count, 0) << name << " at " << path;
        }
        LocalizationManager::Instance()->ChangeLanguage(Language::English);
    }
}

TEST_F(ProfileScreen, WhatIsOwnedIsWornAndSavedUntilItExpires) {
    Start({.chapter = 1, .stage = 8, .prepare = [] {
               ProfileDataArchive::Instance()->AddCosmetic(Item::Cosmetic_Frame, 203);
               ProfileDataArchive::Instance()->AddCosmetic(Item::Cosmetic_Trophy, 1003);
           }});
    const auto open = [&] {
        Go("userProfile/portrait");
        Go("userProfile/edit");
    };
    const auto worn = [](Item kind) { return ProfileDataArchive::Instance()->GetEquippedCosmeticIndex(kind); };
    open();
    for (const char* control :
         {"slot_102", "slot_112", "ProfileUIController/frame", "slot_203", "ProfileUIController/trophy", "slot_1003"}) {
        Go(control);
    }
    // A season's trophy is kept for good.
    EXPECT_TRUE(Shows("Valid until: 9999.12.31"));
    Go("equip");
    Go("ProfileUIController/close");
    Relaunch();
    EXPECT_EQ(worn(Item::Cosmetic_Profile_Image), 102);
    EXPECT_EQ(worn(Item::Cosmetic_Frame), 203);
    EXPECT_EQ(worn(Item::Cosmetic_Trophy), 1003);

    ProfileCosmeticConfig::profileDict.at(203).expiration_date = calendar::Now() + TimeSpan::FromSeconds(8);
    open();
    Go("ProfileUIController/frame");
    Wait(8);
    EXPECT_EQ(worn(Item::Cosmetic_Frame), 201);
    EXPECT_TRUE(Shows("Expired"));
}

// A frame that is kept for a while counts its time down on its slot, and says how long it is kept when it is put on: in
// days from one day on, in hours and minutes from one hour, and below that in minutes and seconds.
TEST_F(ProfileScreen, AFramesTimeLeftReadsInDaysHoursOrMinutes) {
    Start({.chapter = 1, .stage = 8, .prepare = [] {
               ProfileDataArchive::Instance()->AddCosmetic(Item::Cosmetic_Frame, 203);
           }});
    Go("userProfile/portrait");
    Go("userProfile/edit");
    Go("ProfileUIController/frame");
    const struct {
        TimeSpan left;
        const char *countdown, *bubble;
    } cases[] = {{TimeSpan::FromHours(27), "1d", "Days left: 1"},
                 {TimeSpan::FromMinutes(3 * 60 + 7), "3h 7m", "3h 7m left"},
                 {TimeSpan::FromSeconds(59 * 60 + 5), "59m 5s", "59m 5s left"}};
    for (const auto& [left, countdown, bubble] : cases) {
        SCOPED_TRACE(countdown);
        ProfileCosmeticConfig::profileDict.at(203).expiration_date =
            calendar::Now() + left + TimeSpan::FromSeconds(0.8);
        TapWhenReady("slot_201");
        TapWhenReady("slot_203");
        Wait(0.3);
        EXPECT_TRUE(Shows(countdown));
        EXPECT_TRUE(Shows(bubble));
    }
}

// The trophy tab lists the trophy of the album's season and those the player holds; one held past its date is listed
// only while it is in season or shown to all, and then after those that can be worn and before those not held.
TEST_F(ProfileScreen, AnExpiredTrophyIsListedOnlyWhileShownToAllAndThenAfterTheValidOnes) {
    const auto trophyOf = [](int season) { return ProfileDataArchive::DefaultTrophyIndex + (season + 11) % 12 + 1; };
    int season = 0;
    Start({.chapter = 1, .stage = 8, .prepare = [&] {
               season = CollectionDataArchive::Instance()->Collection.current_season;
               ProfileDataArchive::Instance()->AddCosmetic(Item::Cosmetic_Trophy, trophyOf(season + 1));
               ProfileDataArchive::Instance()->AddCosmetic(Item::Cosmetic_Trophy, trophyOf(season + 2));
           }});
    const int inSeason = trophyOf(season), held = trophyOf(season + 1), expired = trophyOf(season + 2);
    ProfileCosmeticConfig::profileDict.at(expired).expiration_date = calendar::Now() - TimeSpan::FromDays(1);
    const auto slot = [](int trophy) { return fmt::format("slot_{}", trophy); };
    const auto place = [&](int trophy) {
        for (const auto& shown : ProfileUIController::Instance()->GetNode().GetAllInChildren<ProfileSlot>(true))
            if (shown->GetNode().name == slot(trophy)) return shown->GetNode().SiblingIndex();
        return -1;
    };
    Go("userProfile/portrait");
    Go("userProfile/edit");
    Go("ProfileUIController/trophy");
    EXPECT_TRUE(IsVisible(slot(inSeason)));
    EXPECT_TRUE(IsVisible(slot(held)));
    EXPECT_FALSE(IsVisible(slot(expired)));
    EXPECT_FALSE(IsVisible(slot(trophyOf(season + 3))));

    ProfileCosmeticConfig::profileDict.at(expired).default_display = 1;
    Go("ProfileUIController/trophy");
    EXPECT_TRUE(IsVisible(slot(expired)));
    EXPECT_LT(place(ProfileDataArchive::DefaultTrophyIndex), place(held));
    EXPECT_LT(place(held), place(expired));
    EXPECT_LT(place(expired), place(inSeason));
}

// The trophy popup tells when a held trophy was earned and until when it holds, and offers to wear it only while it
// holds and is not worn already; one not held tells no dates. Its name and how it is earned follow the language.
TEST_F(ProfileScreen, TheTrophyPopupOffersOnlyAHeldTrophyThatHoldsAndIsNotWorn) {
    constexpr int kValid = 1003, kExpired = 1005, kWorn = 1007, kNotHeld = 1009;
    Start({.chapter = 1, .stage = 8, .prepare = [] {
               for (const int trophy : {kValid, kExpired, kWorn})
                   ProfileDataArchive::Instance()->AddCosmetic(Item::Cosmetic_Trophy, trophy);
               ProfileDataArchive::Instance()->profileData.ChangeCosmetic(Item::Cosmetic_Trophy, kWorn);
           }});
    // New trophies alone light the portrait's dot in the lobby.
    EXPECT_TRUE(ScreenReader::Item("userProfile/portrait").node->Find("redDot")->IsActiveInHierarchy());
    const DateTime lapsed = calendar::Now() - TimeSpan::FromDays(1);
    ProfileCosmeticConfig::profileDict.at(kExpired).expiration_date = lapsed;
    const auto earned = [](int trophy) {
        const auto* held = ProfileDataArchive::Instance()->GetCosmetic(Item::Cosmetic_Trophy, trophy);
        return "Earned: " + held->acquire_date.Format("yyyy.MM.dd");
    };
    const struct {
        int trophy;
        std::string earned, until;
        bool isWearable;
    } cases[] = {{kValid, earned(kValid), "Valid until: 9999.12.31", true},
                 {kExpired, earned(kExpired), "Valid until: " + lapsed.Format("yyyy.MM.dd"), false},
                 {kWorn, earned(kWorn), "Valid until: 9999.12.31", false},
                 {kNotHeld, "", "", false}};
    const auto popup = TrophyInfoUIController::Instance();
    for (const auto& [trophy, earnedText, untilText, isWearable] : cases) {
        SCOPED_TRACE(trophy);
        popup->SetOnUI(trophy);
        Wait(0.5);
        EXPECT_TRUE(earnedText.empty() ? !Shows("Earned: ") : Shows(earnedText));
        EXPECT_TRUE(untilText.empty() ? !Shows("Valid until: ") : Shows(untilText));
        EXPECT_EQ(IsTappable("TrophyInfoUIController/equip"), isWearable);
        popup->CloseUI();
        Wait(0.5);
    }

    popup->SetOnUI(kValid);
    Wait(0.5);
    LocalizationManager::Instance()->ChangeLanguage(LocalizationManager::LanguageType::German);
    Frames(2);
    EXPECT_TRUE(Shows("März-Pokal"));
    EXPECT_TRUE(Shows("Vervollständige das Album von Saison 3."));
    LocalizationManager::Instance()->ChangeLanguage(LocalizationManager::LanguageType::English);
}

// Under the portrait the level gauge grows from a stub of 19 to its full 130 on the way to the next level, and stays
// full at the last one.
TEST_F(ProfileScreen, TheLevelGaugeGrowsFromItsStubAndIsFullAtTheLastLevel) {
    Start({.chapter = 1, .stage = 8});
    Go("userProfile/portrait");
    Go("userProfile/edit");
    const auto screen = ProfileUIController::Instance();
    const auto gaugeWidth = [&] {
        std::vector<float> widths;
        for (const auto& image : screen->GetNode().GetAllInChildren<Image>())
            if (image->GetNode().name == "fill") widths.push_back(image->GetNode().SizeDelta().x);
        EXPECT_EQ(widths.size(), 1u);
        return widths.empty() ? -1.f : widths.front();
    };
    const auto& levels = AccountConfig::LevelDict;
    const int from = levels.at(10).need_xp, to = levels.at(11).need_xp;
    const struct {
        int level, xp;
        float width;
    } cases[] = {{10, from - 50, 19},
                 {10, from, 19},
                 {10, from + (to - from) / 2, 19 + 111 * 0.5f},
                 {10, to + 50, 130},
                 {AccountConfig::MaxLevel, levels.at(AccountConfig::MaxLevel).need_xp, 130}};
    for (const auto& [level, xp, width] : cases) {
        SCOPED_TRACE(fmt::format("level {} with {} xp", level, xp));
        AccountDataArchive::Instance()->Account.player_level = level;
        AccountDataArchive::Instance()->Account.player_xp = xp;
        screen->RefreshUI();
        EXPECT_NEAR(gaugeWidth(), width, 0.6f);
    }
}

// The profile is saved as it closes only when something else was put on: offline, the screen then waits for the
// network, while one where nothing changed closes at once, the worn portrait tapped again too.
TEST_F(ProfileScreen, ClosingSavesOnlyWhenSomethingElseWasPutOn) {
    Start({.chapter = 1, .stage = 8});
    for (const auto& [slot, isSaved] : {std::pair{"slot_101", false}, std::pair{"slot_102", true}}) {
        SCOPED_TRACE(slot);
        Go("userProfile/portrait");
        Go("userProfile/edit");
        Go(slot);
        SetReachable(false);
        Go("ProfileUIController/close");
        Wait(3);
        EXPECT_EQ(IsOpen("ProfileUIController"), isSaved);
        SetReachable(true);
        if (isSaved) TapWhenReady("NetworkErrorUIController/retry");
        Wait(2);
        EXPECT_FALSE(IsOpen("ProfileUIController"));
    }
    EXPECT_EQ(DbGet("user_data_live/$user/profile/equipped_profile_image_idx"), 102);
}

// A record whose account level lies outside the table, damaged or edited, still opens the profile and the trait tree.
TEST_F(ProfileScreen, ALevelStoredOutsideTheTableShowsTheNearestOne) {
    Start({.chapter = 1, .stage = 8});
    for (const auto& [stored, shown] :
         {std::pair{-7, 0}, std::pair{AccountConfig::MaxLevel + 1000, AccountConfig::MaxLevel}}) {
        SCOPED_TRACE(stored);
        DbSet("user_data_live/$user/account/player_level", stored);
        Relaunch();
        EXPECT_EQ(AccountDataArchive::Instance()->Account.player_level, shown);
        for (const char* screen : {"ProfileUIController", "UpgradeUIController"}) {
            Open(screen);
            EXPECT_TRUE(IsOpen(screen));
            Back();
            Wait(1);
        }
    }
}

}  // namespace

}  // namespace bf
