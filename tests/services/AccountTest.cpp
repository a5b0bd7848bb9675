/*
 * Runs linking, reauthentication and deletion through FirebaseAuthMgr for three pairs of provider
 * and device kind, and judges each by the callbacks that ran. Every callback appends its word to
 * one shared string, which the helpers hand over and empty, so an expectation sees only what came
 * since the last one. The tests then compare the user, the links and the database rows, across a
 * restart where the result has to last.
 */
#include "app/Scenes.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/wallet/WalletDataArchive.h"
#include "harness/GameTest.h"
#include "platform/Platform.h"
#include "services/account/AppleSignInMgr.h"
#include "services/account/FirebaseAuthMgr.h"
#include "support/record/Json.h"

namespace bf {
namespace {

using Enums::ItemIndex;
using Enums::ProviderType;

struct Route {
    ProviderType provider;
    const char* deviceKind;
};

class Account : public GameTest, public testing::WithParamInterface<Route> {
protected:
    void SetUp() override { StartAsPlayerWith(100); }

    void StartAsPlayerWith(int gold) {
        StartAt({.chapter = 1, .stage = 2, .balances = {{ItemIndex::Gold, gold}}});
        platform::Platform::Current().settings.deviceKind = GetParam().deviceKind;
    }

    // Appends rather than assigns, so a callback that runs twice or beside a wrong one shows: a
    // link that both completed and failed would read "completefailed".
    Action Report(const char* what) {
        return [this, what] { outcome += what; };
    }

    /// Taps this in the account picker and gives the callbacks that ran.
    std::string Pick(const std::string& control) {
        TapWhenReady("AccountPickerSheet/" + control);
        Wait(0.5);
        return std::exchange(outcome, "");
    }

    std::string Link(const std::string& control) {
        const auto link = GetParam().provider == ProviderType::Google ? FirebaseAuthMgr::AnonyToGoogle
                                                                      : FirebaseAuthMgr::AnonyToApple;
        link(screen, Report("complete"), Report("canceled"), Report("failed"));
        return Pick(control);
    }

    std::string Reauthenticate(const std::string& control) {
        FirebaseAuthMgr::ReAutheneticate(screen, GetParam().provider, Report("success"), Report("failed"));
        return Pick(control);
    }

    std::string Delete() {
        FirebaseAuthMgr::DeleteAccount(screen, Report("success"), Report("failed"));
        Wait(0.2);
        return std::exchange(outcome, "");
    }

    bool IsLinked() const { return FirebaseAuthMgr::IsLinked(GetParam().provider); }

    Object screen;
    std::string outcome;
};

INSTANTIATE_TEST_SUITE_P(Providers, Account,
                         testing::Values(Route{ProviderType::Google, "desktop"}, Route{ProviderType::Apple, "desktop"},
                                         Route{ProviderType::Apple, "iphone"}));

TEST_P(Account, OnlyASuccessfulLinkCountsAndNoneLeavesTheAnonymousUser) {
    const std::string user = User();
    EXPECT_EQ(Link("close"), "canceled");
    // The refused attempt picks the same Alder that links afterwards, so a failure that had
    // already claimed the identity would spoil the later "complete".
    failWrites = true;
    EXPECT_EQ(Link("Alder"), "failed");
    failWrites = false;
    EXPECT_FALSE(IsLinked());

    EXPECT_EQ(Link("Alder"), "complete");
    EXPECT_TRUE(IsLinked());
    EXPECT_EQ(Link("Briar"), "failed") << "already linked";
    // The list is static and could outlive the restart within this process; emptied, it cannot
    // carry the link over by itself.
    FirebaseAuthMgr::ProviderList.clear();
    Restart();
    Launch();
    EXPECT_TRUE(IsLinked());
    EXPECT_EQ(User(), user);
}

TEST_P(Account, AnIdentityOfAnotherUserSwitchesToThemAndNoSaveCrossesOver) {
    // Alder belongs to the user "other" under both providers, so one setup serves every parameter.
    // That user's data is a copy of the current player's with 9000 gold in place of 100, which
    // tells the two apart.
    DbSet("sign_in", {{"google.com", {{"Alder", "other"}}}, {"apple.com", {{"Alder", "other"}}}});
    Json theirs = DbGet("user_data_live/$user");
    theirs["player"]["coin"] = 9000;
    DbSet("user_data_live/other", theirs);
    const std::string anonymous = User();

    EXPECT_EQ(Link("Alder"), "complete");
    EXPECT_EQ(User(), "other");
    // The wallet in memory is still the anonymous player's, now 101, while the signed-in user is
    // already "other". Either save, direct or queued, would put it over the 9000 if it were
    // written.
    WalletDataArchive::Of(ItemIndex::Gold).Add(1, "test");
    BFNetworkManager::Instance()->PostDataArchive(screen, Report("direct "));
    BFNetworkManager::Instance()->SaveData(screen, Report("queued"), true);
    Wait(1);
    EXPECT_EQ(DbGet("user_data_live/other"), theirs);
    EXPECT_FALSE(IsOpen("LoadingPopup"));

    LoadStartupScene();
    Launch();
    WaitForSaves();
    // Both callbacks run although neither save reached the database, so nothing that waits on them
    // hangs.
    EXPECT_EQ(outcome, "direct queued");
    EXPECT_EQ(WalletDataArchive::Of(ItemIndex::Gold).Value(), 9000);
    EXPECT_EQ(DbGet("user_data_live/other/player/coin"), 9000);
    EXPECT_EQ(DbGet("user_data_live/" + anonymous + "/player/coin"), 100);
}

TEST_P(Account, DeletingAnOldSignInNeedsTheLinkedAccountAgain) {
    const std::string user = User();
    Link("Alder");
    // An hour makes the sign-in too old for deletion. Neither closing the picker nor proving
    // another account renews it; only the linked one does.
    Skip(3600);
    EXPECT_EQ(Delete(), "failed");
    EXPECT_EQ(Reauthenticate("close"), "failed");
    EXPECT_EQ(Reauthenticate("Briar"), "failed");
    EXPECT_EQ(Reauthenticate("Alder"), "success");
    EXPECT_EQ(Delete(), "success");
    EXPECT_FALSE(IsLinked());
    EXPECT_EQ(DbGet("sign_in"), nullptr);

    Restart();
    Launch();
    EXPECT_NE(User(), user);
}

TEST(AppleNonce, HasExactlyItsLengthFromItsAlphabet) {
    // The pattern has to match the whole string, so it checks the length too. Its alphabet has 64
    // characters: 10 digits, 26 small letters, 25 capitals without W, and three signs. Many draws
    // give a rare stray character the chance to appear.
    for (int i = 0; i < 100; ++i)
        EXPECT_THAT(AppleSignInMgr::GenerateRandomString(32), testing::MatchesRegex("[-._0-9A-VX-Za-z]{32}"));
}

}  // namespace
}  // namespace bf
