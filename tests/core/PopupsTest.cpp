/*
 * Opens the shared popups, lets time pass, taps their buttons by name and checks the texts, the
 * answers given and what was saved. The popups are mostly reached through Instance(), one object
 * for each kind, so several tests open the same one twice to show that buttons, stars, actions or
 * holds of the first opening do not leak into the second. Many tests stop or slow nothing but game
 * time through Time::SetScale, while Wait goes on in real time, which separates what a pause holds
 * up from what it does not.
 */
#include "core/SharedScreensTest.h"
#include "core/popups/ContentChangeNoticeUIController.h"
#include "core/popups/DefaultPopup.h"
#include "core/popups/InstantMsgUIController.h"
#include "core/popups/IntroAnimationUIController.h"
#include "core/popups/LoadingPopup.h"
#include "core/popups/NetworkErrorUIController.h"
#include "core/popups/NewReviewPopupUIController.h"
#include "core/popups/ReviewPopupUIController.h"
#include "core/popups/ScreenCoverUIController.h"
#include "data/player/PlayerDataArchive.h"
#include "drive/openers/Openers.h"
#include "engine/render/Screen.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace bf {
namespace {

using Popups = SharedScreensTest;
using testing::IsEmpty;

TEST_F(Popups, AllFitTheirTextsInEveryLanguageAndLeaveTheCountWhereItWas) {
    const std::vector<std::string> screens{"DefaultPopup",
                                           "InstantRewardUIController:long",
                                           "InstantMsgUIController",
                                           "LoadingPopup",
                                           "NetworkErrorUIController",
                                           "ContentChangeNoticeUIController",
                                           "ExitUIController",
                                           "LinkedAccountUIController",
                                           "LevelBonusInfoUIController",
                                           "NewReviewPopupUIController",
                                           "ReviewPopupUIController"};
    for (const auto& screen : screens) {
        OpenScreen(screen);
        Wait(0.5);
        // Relies on the languages being numbered from 0 up to Count without gaps.
        for (int language = 0; language < ToInt(LocalizationManager::LanguageType::Count); ++language) {
            LocalizationManager::Instance()->ChangeLanguage(LocalizationManager::LanguageType{language});
            // The texts need a frame in the new language before they are measured.
            Frames(1);
            EXPECT_THAT(OverflowingTexts(), IsEmpty()) << screen << " in language " << language;
            EXPECT_FALSE(Shows("???")) << screen << " in language " << language;
        }
        // Walks a copy, since closing a panel may change the list itself; entries whose panel is
        // gone are skipped.
        for (const auto& panel : std::vector(PanelController::totalPanelList)) {
            if (panel) panel->CloseUI();
        }
        Wait(0.3);
        // Checked after each screen, so a popup that leaves the count too high is named and does
        // not spoil the result of the next.
        EXPECT_EQ(PanelController::OpenedPanelCount, 0) << screen;
    }
}

// The sign over a slow save reads in the player's language, also while its dots count on.
TEST_F(Popups, TheLoadingSignSpeaksThePlayersLanguage) {
    const std::pair<LocalizationManager::LanguageType, const char*> cases[] = {
        {LocalizationManager::LanguageType::German, "Lädt"},
        {LocalizationManager::LanguageType::Japanese, "読み込み中"},
        {LocalizationManager::LanguageType::French, "Chargement"}};
    OpenScreen("LoadingPopup");
    for (const auto& [language, sign] : cases) {
        LocalizationManager::Instance()->ChangeLanguage(language);
        Frames(1);
        EXPECT_TRUE(Shows(sign)) << sign;
        // Long enough for the dots to move on, which rewrites the text; the sign must not fall
        // back to English when that happens.
        Wait(2.5);
        EXPECT_TRUE(Shows(sign)) << sign << ", its dots counting";
        EXPECT_FALSE(Shows("Loading")) << sign;
    }
}

TEST_F(Popups, ToastDropsAMessageDuringItsCooldownAndRecoversInAPause) {
    const auto toast = InstantMsgUIController::Instance();
    // The cooldown runs on game time, so it cannot end by itself here, while the toast still fades
    // in real time.
    Time::SetScale(0);
    toast->PlayMsg("first");
    Wait(1.2);
    // Dropped although 1.2 real seconds have passed, because no game time has.
    toast->PlayMsg("second");
    Wait(0.3);
    EXPECT_TRUE(Shows("first"));
    EXPECT_FALSE(Shows("second"));

    Wait(0.3);
    EXPECT_FALSE(Shows("first"));
    // At 1.8 seconds the first toast is gone, and that has to lift the cooldown. Otherwise no
    // message could appear for as long as the pause lasts.
    toast->PlayMsg("third");
    Wait(0.3);
    EXPECT_TRUE(Shows("third"));
}

TEST_F(Popups, ToastTakesTheNextMessageOnceASecondOfPlayHasPassed) {
    const auto toast = InstantMsgUIController::Instance();
    toast->PlayMsg("first");
    Wait(0.5);
    toast->PlayMsg("too soon");
    Wait(0.5);
    // One second after the first message but only half a second after the dropped one: a dropped
    // message does not start the cooldown again.
    toast->PlayMsg("second");
    Wait(0.3);
    // The first toast is still on screen beside the second; a new message does not replace the one
    // before it.
    EXPECT_TRUE(Shows("first"));
    EXPECT_FALSE(Shows("too soon"));
    EXPECT_TRUE(Shows("second"));
}

// A toast made of the texts is written again in the new language; one that is no key's stays as it was.
TEST_F(Popups, AToastOnScreenFollowsASwitchOfLanguage) {
    using Language = LocalizationManager::LanguageType;
    const auto texts = LocalizationManager::Instance();
    const auto toast = InstantMsgUIController::Instance();
    const auto hardChapter = [texts] {
        return texts->Format("pu_text_hard_chapter_block", texts->GetText("main_upper_level_text_normal"), 3,
                             BFR::Constants::StageCount);
    };
    // Each case pairs a way to show a toast with a function for the text expected. It is a
    // function and not a string because it is worked out again after the language has changed.
    const std::pair<std::function<void()>, std::function<std::string()>> toasts[] = {
        {[toast] { toast->PlayLocalKeyMsg("pu_text_content_open_stage", 2, 5); },
         [texts] { return texts->Format("pu_text_content_open_stage", 2, 5); }},
        {[toast] {
             // The "*" is filled from another key, which has to be translated along with the
             // sentence, while "@" and "#" take fixed numbers.
             toast->PlayLocalized([](LocalizedTMP& text) {
                 text.LocalizedByReplaceKey("pu_text_hard_chapter_block", "*", "main_upper_level_text_normal",
                                            {"@", "#"}, {"3", ToText(BFR::Constants::StageCount)});
             });
         },
         hardChapter},
        {[toast] { toast->PlayMsg("Rowan"); }, [] { return std::string("Rowan"); }},
    };
    for (const auto& [play, expected] : toasts) {
        texts->ChangeLanguage(Language::English);
        // Lets the cooldown of the previous toast run out; without it the next one would be
        // dropped.
        Wait(2);
        play();
        Wait(0.3);
        const std::string english = expected();
        EXPECT_TRUE(Shows(english)) << english;
        texts->ChangeLanguage(Language::German);
        Frames(1);
        EXPECT_TRUE(Shows(expected())) << expected();
    }
    texts->ChangeLanguage(Language::English);
}

TEST_F(Popups, LoadingStaysUntilItsLastHoldIsReleased) {
    const auto loading = LoadingPopup::Instance();
    // A release without a hold must not count below zero. If it did, the two holds below would add
    // up to 1, and the first release would already close the popup.
    loading->CloseUI();
    // Both ways of opening take a hold, so two releases are needed.
    loading->SetOnUI_CustomSortingOrder();
    loading->SetOnUI();
    loading->CloseUI();
    // The back key is swallowed: it neither closes the popup nor releases a hold.
    Back();
    EXPECT_TRUE(loading->IsOpen());
    EXPECT_EQ(unclaimedBackPresses, 0);
    loading->CloseUI();
    EXPECT_FALSE(loading->IsOpen());
}

TEST_F(Popups, SecondNetworkFailureHoldsRetryBackForTenRealSeconds) {
    int retries = 0;
    // A std::function, because the action passes itself on: the first retry fails again and so
    // brings about the second failure, while later retries succeed.
    const std::function<void()> fail = [&] {
        NetworkErrorUIController::ProcessNetworkError(301, "", [&] {
            if (++retries == 1) fail();
        });
    };
    Time::SetScale(0);
    fail();
    TapWhenReady("retry", 1);
    Wait(0.5);
    Back();
    // The half second and the back press have changed nothing: the popup is still there and its
    // countdown has just begun.
    EXPECT_EQ(Text("countdown"), "Retry (10)");
    // 9.5 of the 10 seconds are over, so the button is still hidden; it has to appear within the
    // next second, although game time stands still.
    Wait(9);
    EXPECT_FALSE(IsVisible("retry"));
    TapWhenReady("retry", 1);
    EXPECT_EQ(retries, 2);

    // Code 0 ends the run of failures. The next one counts as a first again and offers its button
    // at once.
    NetworkErrorUIController::ProcessNetworkError(0, "", {});
    fail();
    Wait(0.3);
    EXPECT_TRUE(IsTappable("retry"));
}

TEST_F(Popups, AFailedSaveOrReadSaysSoWhereOtherFailuresSayTheServerWasNotReached) {
    const std::pair<int, const char*> failures[] = {{301, "Not Saved"},
                                                    {302, "Not Saved"},
                                                    {104, "Connection Lost"},
                                                    {201, "Connection Lost"},
                                                    {202, "Not Loaded"}};
    for (const auto& [code, title] : failures) {
        // Resets the run of failures before each code, or from the second case on the button would
        // be held back for ten seconds.
        NetworkErrorUIController::ProcessNetworkError(0, "", {});
        NetworkErrorUIController::ProcessNetworkError(code, "", [] {});
        Wait(0.5);
        EXPECT_TRUE(Shows(title)) << code;
        // Whole-number division picks out the codes from 300 to 399: 301 and 302 give 3, while 202
        // gives 2.
        EXPECT_EQ(Shows("could not be saved"), code / 100 == 3) << code;
        // Only 202 speaks of reading; 201, from the same hundred, falls under the general message.
        EXPECT_EQ(Shows("could not be read"), code == 202) << code;
        TapWhenReady("retry", 1);
    }
}

TEST_F(Popups, MessageRunsEachActionOnceAndForgetsItsButtonsOnClosing) {
    const auto popup = DefaultPopup::Instance();
    std::string answers;
    // The setters return the popup, and SetOnUI comes last so that it opens with everything in
    // place. The false keeps the popup open after OK, which is why the close button can still be
    // tapped below.
    popup->SetTitle("text_ok")
        .SetBody("text_level", {"*"}, {"4"})
        .SetOkButton("text_ok", false, [&] { answers += "ok "; })
        .SetOnCloseButton([&] { answers += "close"; })
        .SetBackButtonType(PanelController::BackButtonType::Ignore)
        .SetOnUI(1001);
    Wait(0.3);
    Tap("DefaultPopup/ok");
    // Has no effect because of Ignore; had it closed the popup, the tap on the close button below
    // would find nothing.
    Back();
    EXPECT_EQ(Text("DefaultPopup/body"), "Lv. 4");
    Tap("DefaultPopup/close");
    EXPECT_EQ(answers, "ok close");

    // Opened with nothing set. The OK button is gone and the back key works again, so closing has
    // reset both the buttons and the back key's behaviour.
    popup->SetOnUI();
    Wait(0.3);
    EXPECT_FALSE(IsVisible("DefaultPopup/ok"));
    Back();
    EXPECT_FALSE(popup->IsOpen());
}

// A price on the popup makes it a purchase: the OK button then closes it as the price does, even when it had been told
// to keep the popup open.
TEST_F(Popups, APriceMakesEveryAnswerCloseThePopup) {
    const auto popup = DefaultPopup::Instance();
    std::string answers;
    // Each button gets its own opening, since either one closes the popup.
    for (const char* tapped : {"DefaultPopup/ok", "DefaultPopup/currency"}) {
        popup->SetTitle("text_ok")
            .SetOkButton("text_ok", false, [&] { answers += "ok "; })
            .SetCurrencyButton("text_ok", "120", [&] { answers += "buy "; })
            .SetOnUI(1001);
        Wait(0.3);
        Tap(tapped);
        Wait(0.3);
        EXPECT_FALSE(popup->IsOpen()) << tapped;
    }
    // Each action ran once, and only for the button that was tapped.
    EXPECT_EQ(answers, "ok buy ");
}

// An answer may put the next question on the same popup; whether a tap closes it is then up to that question.
TEST_F(Popups, AnAnswerThatAsksAgainKeepsOrClosesThePopupByItsNewQuestion) {
    const auto popup = DefaultPopup::Instance();
    for (const bool newQuestionCloses : {false, true}) {
        // The first question asks to be closed by its answer. The action then puts a new question
        // in its place while that tap is still being handled, so the popup must look at the
        // setting after the action has run, not before.
        popup->SetTitle("text_ok").SetOkButton("text_ok", true, [&] {
            popup->SetTitle("text_level").SetOkButton("text_ok", newQuestionCloses, {}).SetOnUI(1001);
        });
        popup->SetOnUI(1001);
        Wait(0.3);
        Tap("DefaultPopup/ok");
        Wait(0.3);
        EXPECT_EQ(popup->IsOpen(), !newQuestionCloses) << newQuestionCloses;
        // Only the first round leaves the popup open; the second round needs it closed to begin
        // with.
        if (popup->IsOpen()) popup->CloseUI();
        Wait(0.3);
    }
}

TEST_F(Popups, NoticeRunsTheActionsOfAllItsOpeningsOnce) {
    const auto notice = ContentChangeNoticeUIController::Of(ContentChangeNoticeUIController::Change::NewTrait);
    int runs = 0;
    // A second opening adds its action to the first one's and does not replace it.
    for (int i = 0; i < 2; ++i) notice->SetOnUI([&] { ++runs; });
    Back();
    // The back key has already closed the notice and run both actions; this extra closing must not
    // run them again.
    notice->CloseUI();
    EXPECT_EQ(runs, 2);
}

TEST_F(Popups, ReviewNeedsAStarEachTimeAndIsMarkedAsShownOnOpening) {
    const auto review = NewReviewPopupUIController::Instance();
    const auto canRate = [&] { return Item("NewReviewPopupUIController/ok").node->Get<Button>()->interactable; };
    review->SetOnUI();
    Wait(0.3);
    // Already marked before any star is tapped, so a player who closes the popup counts as having
    // seen it.
    EXPECT_TRUE(PlayerDataArchive::Instance()->IsNewReviewPopup);
    EXPECT_FALSE(canRate());
    Tap("star#3");
    EXPECT_TRUE(canRate());
    Tap("NewReviewPopupUIController/close");

    // The star of the first opening must be gone, or OK could be tapped without rating.
    review->SetOnUI();
    Wait(0.3);
    EXPECT_FALSE(canRate());
}

// The rating is the last star tapped, with the stars up to it filled; OK passes it on and leads to the store's page,
// and closing instead passes no rating and leads nowhere.
TEST_F(Popups, AReviewRatesByTheLastStarTappedAndADeclineRatesNothing) {
    const auto review = NewReviewPopupUIController::Instance();
    const auto filled = [&] {
        std::vector<bool> stars;
        // Nodes of the same name are told apart by a number from the second on: "star", "star#2"
        // and so on up to "star#5". A star is filled when its first child is active.
        for (int i = 1; i <= 5; ++i) {
            const std::string suffix = i == 1 ? "" : fmt::format("#{}", i);
            stars.push_back(Item("NewReviewPopupUIController/star" + suffix).node->Child(0).IsActiveSelf());
        }
        return stars;
    };
    const auto ratings = [] {
        std::vector<int> given;
        for (const Json& call : TakeEvents("showCustomRateAppPopup")) given.push_back(call["stars"]);
        return given;
    };
    // Either a page was opened or the sheet for a missing page came up; both show that the store
    // was asked for.
    const auto storePageAsked = [&] { return !PagesOpened().empty() || IsOpen("MissingPageSheet"); };
    // Throws away calls recorded earlier, so that the lists below hold only this test's ratings.
    TakeEvents();

    review->SetOnUI();
    Wait(0.3);
    Tap("star#3");
    EXPECT_EQ(filled(), (std::vector{true, true, true, false, false}));
    // Tapping a lower star also empties the ones above it, from three filled down to one.
    Tap("star");
    EXPECT_EQ(filled(), (std::vector{true, false, false, false, false}));
    Tap("NewReviewPopupUIController/close");
    Wait(0.3);
    // Closing still makes the call once, with 0 stars standing for no rating.
    EXPECT_THAT(ratings(), testing::ElementsAre(0));
    EXPECT_FALSE(storePageAsked());

    review->SetOnUI();
    Wait(0.3);
    EXPECT_EQ(filled(), std::vector<bool>(5, false));
    Tap("star#2");
    Tap("NewReviewPopupUIController/ok");
    Wait(0.3);
    EXPECT_THAT(ratings(), testing::ElementsAre(2));
    EXPECT_TRUE(storePageAsked());
    EXPECT_FALSE(review->IsOpen());
}

TEST_F(Popups, DragReviewClosesOnlyWhenReleasedOnAStar) {
    const auto review = ReviewPopupUIController::Instance();
    review->SetOnUI();
    Wait(0.3);
    const auto stars = review->GetNode().GetAllInChildren<HavingFunStarController>();
    // Drags are given in screen pixels, so a star's place in the world is converted by way of the
    // canvas.
    const auto pixelOf = [&](int i) { return Screen::ToPixel(Canvas::WorldToScreen(stars[i]->GetNode().Position())); };

    // Takes the newest call and needs at least one to be waiting, as the last element of an empty
    // list must not be read.
    const auto rating = [] { return TakeEvents("showCustomRateAppPopup").back()["stars"]; };

    // Ends level with the fourth star sideways but 120 pixels away in height, so it counts as no
    // star: rating 0, and the popup stays.
    Drag(pixelOf(0), pixelOf(3) - Vec2{0, 120});
    EXPECT_TRUE(review->IsOpen());
    EXPECT_EQ(rating(), 0);
    // Index 3 is the fourth star, hence a rating of 4; the star after it stays clear.
    Drag(pixelOf(0), pixelOf(3));
    EXPECT_FALSE(review->IsOpen());
    EXPECT_EQ(rating(), 4);
    EXPECT_EQ(stars[3]->starImage->color, Color::White());
    EXPECT_EQ(stars[4]->starImage->color, Color::Clear());
}

TEST_F(Popups, IntroCanBeSkippedAfterFourSecondsAndClosesOnceSaved) {
    const auto intro = IntroAnimationUIController::Instance();
    Time::SetScale(0);
    intro->SetOnUI_CustomSortingOrder();
    // Just short of four seconds, so the button is not there yet. It may then take until 4.3, all
    // in real time because the game is stopped.
    Wait(3.8);
    EXPECT_FALSE(IsTappable("skip"));
    TapWhenReady("skip", 0.5);
    EXPECT_TRUE(WaitUntil([&] { return !intro->IsOpen(); }, 2));
    EXPECT_TRUE(PlayerDataArchive::Instance()->IsIntroShowed);
}

// A player who puts the game away during the cinematic comes back to it where they left it, as to a film paused, and
// watches the rest to its end.
TEST_F(Popups, TheIntroStandsStillWhileTheGameIsAwayAndPlaysItsRestOnReturn) {
    const auto intro = IntroAnimationUIController::Instance();
    intro->SetOnUI_CustomSortingOrder();
    const auto cinematic = intro->GetNode().GetInChildren<SkeletonGraphic>();
    const float length = cinematic->Duration("animation");
    Wait(2);
    const float left = cinematic->TrackTime();
    // Makes sure that the cinematic is really running, since the checks below compare with this
    // position.
    ASSERT_NEAR(left, 2, 0.1);

    // Stands for a minute away from the game. The track may have moved by a fifth of a second at
    // most when the player is back.
    Skip(60);
    ASSERT_TRUE(intro->IsOpen()) << "the cinematic ended unseen";
    EXPECT_NEAR(cinematic->TrackTime(), left, 0.2);
    // Stops about one second before the end, where the intro must be neither closed nor marked as
    // seen.
    Wait(length - left - 1);
    EXPECT_TRUE(intro->IsOpen());
    EXPECT_FALSE(PlayerDataArchive::Instance()->IsIntroShowed);
    EXPECT_TRUE(WaitUntil([&] { return !intro->IsOpen(); }, 2));
    EXPECT_TRUE(PlayerDataArchive::Instance()->IsIntroShowed);
}

TEST_F(Popups, CoverFadesOnGameTimeThenActsAndCloses) {
    bool acted = false;
    Time::SetScale(0);
    ScreenCoverUIController::Instance()->CoverFadeOut(1.5f, [&] { acted = true; });
    // Longer than the fade of 1.5 seconds, but with game time stopped nothing may happen. The fade
    // then needs its full length once time runs again.
    Wait(2);
    EXPECT_FALSE(acted);
    Time::SetScale(1);
    Wait(1.6);
    EXPECT_TRUE(acted);
    EXPECT_FALSE(ScreenCoverUIController::Instance()->IsOpen());
}

}  // namespace
}  // namespace bf
