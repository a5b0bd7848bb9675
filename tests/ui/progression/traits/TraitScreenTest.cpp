/*
 * Plays the trait tree through its screen: taking grades on the normal and special tracks, the
 * strip that leads to the totals, scrolling, the shade over locked rows and a popup shown once. A
 * test starts through Open, which may first alter the player's records, then acts on the buttons
 * and reads the outcome from the archives, the wallet or the nodes on screen. The waits between
 * steps matter, since the rows, fades and popups are read only after frames have passed.
 */
#include <set>

#include "config/account/AccountConfig.h"
#include "core/localization/LocalizationManager.h"
#include "data/account/AccountDataArchive.h"
#include "data/trait/NewTraitDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "harness/GameTest.h"
#include "ui/progression/traits/TraitRules.h"
#include "ui/progression/traits/UpgradeTechTree.h"
#include "ui/progression/traits/UpgradeTotalInfoUIController.h"
#include "ui/progression/traits/UpgradeUIController.h"

namespace bf {
namespace {

using Enums::ItemIndex;

class TraitScreen : public GameTest {
protected:
    // What prepare writes must suit the opening itself, as the scroll position, the shade and the
    // popup are checked as the screen first shows them.
    void Open(Action prepare = {}) {
        StartAt({.chapter = 1,
                 .stage = 5,
                 .balances = {{ItemIndex::TraitPoint, 5000}, {ItemIndex::Gold, 90000}},
                 .prepare = prepare});
        TapWhenReady("BottomTabUIController/enhance");
        Wait(2);
    }
    // Hands out a reference to the archive's own record, so a test can set grades through it as
    // well as read them.
    static auto& Taken() { return NewTraitDataArchive::Instance()->CurrentTrait; }
    // Calls the button's handler directly, so the row need not be in sight, but GetTraitInfo must
    // have a row for the grade, as its result is used unchecked.
    void Select(int grade, const char* track) {
        UpgradeUIController::Instance()->GetTraitInfo(grade)->GetNode().Find(track)->Get<Button>()->OnClick();
        Frames(2);
    }
};

TEST_F(TraitScreen, TraitsAreTakenInOrderUpToTheAccountLevel) {
    Open();
    // With nothing taken yet, grade 2 still lacks grade 1, so no upgrade is offered.
    Select(2, "normal");
    EXPECT_FALSE(IsVisible("details/upgrade"));

    const int limit = TraitRules::LimitGrade();
    int spent = 0;
    for (int grade = 1; grade <= limit; ++grade) {
        Select(grade, "normal");
        const auto upgrade = Item("details/upgrade").node->Get<Button>();
        // Both clicks land before a frame passes, while the cost is added to spent once; a second
        // charge would show in the balance after the loop.
        upgrade->OnClick();
        upgrade->OnClick();
        spent += NewTraitConfig::TraitGradeDict.at(grade).front().get_cost.cnt;
        Wait(2);
    }
    EXPECT_EQ(WalletDataArchive::Of(ItemIndex::TraitPoint).Value(), 5000 - spent) << "a second tap buys nothing";
    // Every grade below this one is now taken, which leaves the account level as what holds it
    // back.
    Select(limit + 1, "normal");
    EXPECT_FALSE(IsVisible("details/upgrade"));

    const int special = NewTraitDataArchive::Instance()->NextSpecialTraitGrade();
    Select(special, "special");
    Item("details/upgrade").node->Get<Button>()->OnClick();
    TapWhenReady("totals");
    EXPECT_TRUE(IsOpen("UpgradeTotalInfoUIController"));

    // After a restart the grades have to come from what was saved, not from the screen's memory.
    Restart();
    Launch();
    EXPECT_EQ(Taken().normal_trait_grade, limit);
    EXPECT_EQ(Taken().special_trait_grade, special);
}

// A player without traits sees nothing added: every total "+0%", no castle bonus beside the castle's own figures, and
// "+0" opening choices. The strip over the tree takes a tap only once it has faded in, and a fade-out cuts a fade-in
// short.
TEST_F(TraitScreen, TheTotalsOfNoTraitsAddNothingAndTheStripAnswersOnlyOnceShown) {
    Open();
    TapWhenReady("totals");
    WaitForPanel("UpgradeTotalInfoUIController");
    // A multiset keeps repeats, so a missing total or an extra bonus changes the result; a plain
    // set would fold the eight "+0%" into one.
    std::multiset<std::string> added;
    for (const auto& item : Items()) {
        if (item.path.starts_with("UpgradeTotalInfoUIController") && item.text.starts_with("+"))
            added.insert(item.text);
    }
    EXPECT_EQ(added, (std::multiset<std::string>{"+0%", "+0%", "+0%", "+0%", "+0%", "+0%", "+0%", "+0%", "+0"}));
    Back();
    Wait(1);

    UpgradeSimpleInfoUI& strip = *UpgradeUIController::Instance()->GetNode().GetInChildren<UpgradeSimpleInfoUI>();
    const CanvasGroup& fade = *strip.GetNode().Get<CanvasGroup>();
    strip.HideUI();
    Wait(0.3);
    EXPECT_EQ(fade.alpha, 0);
    EXPECT_FALSE(IsTappable("totals"));
    strip.ShowUI();
    // The fade-in is still running at 0.3 seconds and done by 0.6, whereas a fade-out is over
    // within 0.3.
    Wait(0.3);
    EXPECT_FALSE(IsTappable("totals")) << "still fading in";
    Wait(0.3);
    EXPECT_EQ(fade.alpha, 1);
    EXPECT_TRUE(IsTappable("totals"));

    strip.HideUI();
    Wait(0.3);
    strip.ShowUI();
    Wait(0.1);
    strip.HideUI();
    // Longer than a whole fade-in, so one left running would have brought alpha back up by now.
    Wait(0.6);
    EXPECT_EQ(fade.alpha, 0) << "the fade-in stops where the fade-out begins";
    EXPECT_FALSE(IsTappable("totals"));
}

TEST_F(TraitScreen, OpensAtThePlayersPlaceAndHasEveryVisibleRowWhereverItIsScrolled) {
    Open([] {
        AccountDataArchive::Instance()->Account = {
            AccountConfig::MaxLevel, AccountConfig::LevelDict.back().second.need_xp, AccountConfig::MaxLevel};
        Taken().normal_trait_grade = Taken().special_trait_grade = 60;
    });
    const auto screen = UpgradeUIController::Instance();
    const auto tree = screen->GetNode().GetInChildren<ScrollView>();
    // The content's offset is negative as the tree scrolls up: at -3 times item_posY, three rows
    // lie below the window.
    const auto rowsBelow = [&] { return -tree->content->AnchoredPosition().y / UpgradeUIController::item_posY; };
    EXPECT_NEAR(rowsBelow(), NewTraitDataArchive::Instance()->NextSpecialTraitGrade() - 2, 0.01);

    for (const float position : {1.f, 0.93f, 0.5f, 0.04f, 0.f}) {
        tree->SetVerticalPosition(position);
        Frames(2);
        const int lowest = static_cast<int>(rowsBelow());
        // With 12.6 rows below, grades 12 to 19 must exist; the clamps keep to real grades at both
        // ends of the tree.
        for (int grade = std::max(lowest, 1); grade <= std::min(lowest + 7, NewTraitConfig::MaxTraitGrade); ++grade) {
            EXPECT_TRUE(screen->GetTraitInfo(grade)) << grade << " at " << position;
        }
    }
}

/// The shade of the levels still to reach lies over the rows above the account's limit, and over nothing once the
/// highest level has opened the whole tree: a player who has taken it all sees it lit up to its top.
TEST_F(TraitScreen, TheShadeOfLockedLevelsEndsWithTheTreeForAPlayerAtTheHighestLevel) {
    for (const int levelsBelowTheHighest : {1, 0}) {
        Open([levelsBelowTheHighest] {
            const int level = AccountConfig::MaxLevel - levelsBelowTheHighest;
            AccountDataArchive::Instance()->Account = {level, AccountConfig::LevelDict.at(level).need_xp, level};
            Taken().normal_trait_grade = level;
            // Rounds down to a multiple of 4: level 59 would give 56.
            Taken().special_trait_grade = level - level % 4;
        });
        const auto shade = UpgradeUIController::Instance()->GetNode().Find("bgImage/tree/content/locked");
        ASSERT_TRUE(shade);
        // The shade may vanish by being inactive or by having no height; either counts as
        // unshaded.
        const bool isShaded = shade->IsActiveInHierarchy() && shade->Size().y > 0;
        EXPECT_EQ(isShaded, levelsBelowTheHighest > 0) << levelsBelowTheHighest << " levels below the highest";
    }
}

TEST_F(TraitScreen, APlayerWhoseOldTraitsWereTradedInIsToldOnceWithAButtonThatSaysOk) {
    using Language = LocalizationManager::LanguageType;
    Open([] {
        Taken().normal_trait_grade = 3;
        Taken().special_trait_grade = 1;
        Taken().is_new_trait_notice = true;
    });
    WaitForPanel("DefaultPopup");
    for (int language = 0; language < ToInt(Language::Count); ++language) {
        LocalizationManager::Instance()->ChangeLanguage(Language{language});
        // The popup stays open through each switch, and the frame lets its label follow before it
        // is compared with that same language's "nodata" text.
        Frames(1);
        const std::string ok = Text("DefaultPopup/ok");
        EXPECT_FALSE(ok.empty() || ok == LocalizationManager::Instance()->GetText("nodata")) << ok;
    }
    TapWhenReady("DefaultPopup/ok");
    Wait(1);
    EXPECT_FALSE(IsOpen("DefaultPopup"));

    // Leaving for another tab and coming back shows the screen again, which is when a notice not
    // yet used up would reappear.
    Tap("BottomTabUIController/battle");
    Wait(1);
    Tap("BottomTabUIController/enhance");
    Wait(2);
    EXPECT_FALSE(IsOpen("DefaultPopup")) << "told a second time";
}

}  // namespace
}  // namespace bf
