#include <set>

#include "battle/flow/GameManager.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/localization/LocalizationManager.h"
#include "core/panel/PanelController.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/trait/NewTraitDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "drive/Hand.h"
#include "engine/render/Screen.h"
#include "engine/time/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "harness/GameTest.h"
#include "support/collections/Lists.h"
#include "support/record/Json.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/guide/GuideManager.h"
#include "ui/lobby/tutorial/TutorialController.h"
#include "ui/lobby/tutorial/TutorialUIController.h"
#include "ui/progression/traits/UpgradeTraitInfo.h"
#include "ui/progression/traits/UpgradeUIController.h"

namespace bf {
namespace {

using Steps = std::vector<std::string>;

/// What anybody would tap on the screen in front while no hand shows, by its last name.
constexpr const char* kObviousButtons[] = {"next", "receive", "details/upgrade", "ok",   "battle",
                                           "exit", "close",   "outside",         "retry"};

/// A player who follows the hand and otherwise does only the obvious: closes what is open, takes a choice, goes back to
/// the Battle tab and taps Play.
class NewPlayerRoad : public GameTest {
protected:
    static constexpr double kGlanceSeconds = 0.5;

    /// Looks at each situation before the player acts in it.
    std::function<void(const std::string& situation)> beforeActing;

    static bool HasPlayed(int stage) {
        return StageDataArchive::Instance()->IsStagePlayed({Enums::StageDifficulty::Normal, 1, stage});
    }
    static bool IsTaught() { return TutorialManager::Instance()->IsTutorialPlay(); }
    static bool IsInBattleOf(int stage) {
        return GameManager::IsPlaying() && GameManager::Instance()->CurrentStage().stage_id == stage;
    }

    /// Tells apart the moments of the road.
    static std::string Situation() {
        const auto tutorial = IsTaught() ? TutorialManager::Instance()->CurrentTutorialController() : nullptr;
        return fmt::format("1-{} {} [{}] {} {}", GameManager::Instance()->CurrentStage().stage_id,
                           EnumName(GameManager::Instance()->CurrentGameState()), fmt::join(Panels(), " "),
                           tutorial ? fmt::format("{} {}", ClassName(*tutorial), tutorial->Phase) : "",
                           FindHand() ? "hand" : "");
    }

    /// False when there was nothing to do but wait.
    bool Act() {
        const auto hand = FindHand();
        const bool isDragHeldUp = hand && hand->dragTo && GameManager::IsChoicePopupOpen();
        if (!isDragHeldUp && FollowHand(*this)) return true;
        if (IsOpen("ExitUIController")) Back();
        if (GameManager::IsPlaying()) return AnswerChoice();
        if (IsTaught() || Panels().empty()) return false;
        for (const char* button : kObviousButtons) {
            if (TapIfReachable(Panels().back() + "/" + button)) return true;
        }
        if (!PanelController::layerControllPanelList.empty()) Back();
        if (BottomTabUIController::Instance()->CurrentTab() != BottomTabUIController::Tab::Battle) {
            return TapIfReachable("BottomTabUIController/battle");
        }
        if (WalletDataArchive::Of(Enums::ItemIndex::Energy).Value() < BFR::Constants::energy_per_stage_enter) {
            Skip(BFR::Constants::EnergyRefillTime);
            return false;
        }
        return TapIfReachable("MainMenuUIController/play");
    }

    /// Plays until the fifth battle starts, or until `isThere`. `afterGlance` is told the situation that the player has
    /// just acted in.
    void Walk(
        const std::function<void(const std::string& situation, bool hasActed)>& afterGlance,
        const std::function<bool()>& isThere = [] { return IsInBattleOf(5); }) {
        constexpr int kPatience = 1200;
        std::string last;
        for (int sameGlances = 0, glances = 0; !isThere(); ++glances) {
            Wait(kGlanceSeconds);
            const std::string situation = Situation();
            sameGlances = situation == last ? sameGlances + 1 : 0;
            last = situation;
            ASSERT_LT(sameGlances, GameManager::IsPlaying() ? kPatience : 60) << "stuck at " << situation;
            ASSERT_LT(glances, 8 * kPatience) << "going round in circles at " << situation;
            if (beforeActing) beforeActing(situation);
            afterGlance(situation, Act());
        }
    }

    /// Ends a battle that has nothing more to teach.
    void CutBattleShort(bool isVictory) {
        const bool isOver = GameManager::IsPlaying() && GameManager::Instance()->InGameTImer.Value() > 12;
        if (isOver && !IsTaught() && !GameManager::IsChoicePopupOpen()) EndBattle(isVictory);
    }

    static void ExpectAllLearnt() {
        const auto& flags = PlayerDataArchive::Instance()->Data_1_13;
        EXPECT_TRUE(flags.is_shop_content_open && flags.is_first_normal_dropbox && flags.is_deploy_tutorial);
        EXPECT_TRUE(flags.is_skill_dropbox_tutorial && flags.is_skill_use_tutorial);
        EXPECT_TRUE(flags.is_enhance_content_open && flags.is_trait_tutorial && flags.is_challenge_tutorial);
        EXPECT_TRUE(SkillDataArchive::Instance()->IsUnlocked(Enums::Skill::Meteor));
    }
};

TEST_F(NewPlayerRoad, TheHandLeadsFromTheIntroToTheFifthStage) {
    Launch();
    Walk([](auto&&...) {});
    ExpectAllLearnt();
    EXPECT_TRUE(
        Contains(PlayerDataArchive::Instance()->Data_1_13.stage_deck, UnitConfig::GetUnitId(Enums::UnitType::Wizard)));
    EXPECT_GE(NewTraitDataArchive::Instance()->CurrentTrait.normal_trait_grade, 1);

    std::map<std::string, Steps> funnels;
    for (const Json& event : TakeEvents("TrackTutorialStep")) {
        const std::string step = event.at("step");
        funnels[event.at("tutorial")].push_back(step.substr(0, 3));
    }
    const std::map<std::string, Steps> expected{
        {"010_unit_unlock_and_battle",
         {"010", "030", "040", "050", "060", "070", "080", "090", "100", "110", "120", "130"}},
        {"020_shop_used_key_and_deck_menu",
         {"010", "020", "030", "040", "050", "060", "070", "080", "090", "100", "110", "120", "130", "140", "150"}},
        {"030_shop_use_key_get_skill", {"010", "020", "030", "040", "050", "060", "070"}},
        {"040_use_skill", {"010", "020", "030", "050"}},
        {"060_upgrade", {"010", "020", "030", "040"}},
    };
    EXPECT_EQ(funnels, expected);
}

// The guide's hand on the first trait goes on to the Upgrade of the card that it opens, so that a newcomer who follows
// the hand takes the trait.
TEST_F(NewPlayerRoad, TheTraitGuidePointsAtTheUpgradeOfTheFirstTraitsCard) {
    Launch();
    Walk([](auto&&...) {}, [] { return IsVisible("UpgradeUIController/details/upgrade"); });
    const Ref<Node> upgrade = UpgradeUIController::Instance()->Details()->TakeButton()->GetNode();
    ASSERT_TRUE(WaitUntil([] { return FindHand().has_value(); }, 2)) << "no hand at the open card";
    EXPECT_EQ(GuideManager::Instance()->HandTarget(), upgrade);
    EXPECT_TRUE(FollowHand(*this));
    WaitForSaves();
    EXPECT_EQ(NewTraitDataArchive::Instance()->CurrentTrait.normal_trait_grade, 1);
}

class HandWatch : public NewPlayerRoad {
protected:
    /// What the hand points at and what its picture covers, on the screen; empty while no hand shows.
    static std::pair<Ref<Node>, Rect> PointedAt() {
        const auto overlay = TutorialUIController::Instance();
        const auto guide = GuideManager::Instance();
        const bool isTutorial = static_cast<bool>(overlay->HandTarget());
        const Ref<Node> target = isTutorial ? overlay->HandTarget() : guide->HandTarget();
        const Rect cover = isTutorial ? overlay->HandCover() : guide->HandCover();
        return {target, {Canvas::WorldToScreen(cover.min), Canvas::WorldToScreen(cover.max)}};
    }

    /// The outermost canvas that the node is drawn in: the window of its screen.
    static const Node* Window(const Node& node) {
        const Node* window = nullptr;
        for (Ref<Canvas> canvas = node.GetInParents<Canvas>(); canvas;
             canvas = canvas->GetNode().Parent() ? canvas->GetNode().Parent()->GetInParents<Canvas>() : Ref<Canvas>()) {
            window = &canvas->GetNode();
        }
        return window;
    }

    /// In the target's window, and not dimmed beneath the popup that the target is on.
    static bool IsBesideIt(const Node& control, const Node& target) {
        const Ref<Canvas> layer = target.GetInParents<Canvas>();
        if (control.IsWithin(layer->GetNode())) return true;
        const Ref<PanelController> panel = target.GetInParents<PanelController>();
        const bool isOnAPopup = panel && panel->PopupType == Enums::PopupType::PopupUI;
        return !isOnAPopup && Window(control) == Window(target);
    }

    /// The captions of the controls beside the target in its window, for which a hand that hid them could be taken to
    /// point: a control dimmed beneath the target's popup is not one of them.
    static bool IsNeighboursCaption(const UiItem& item, const Node& target) {
        if (item.node->IsWithin(target)) return false;
        const Ref<Button> control = item.node->GetInParents<Button>();
        return control && !target.IsWithin(control->GetNode()) && IsBesideIt(control->GetNode(), target);
    }

    static void ExpectNoTextHidden(const std::string& situation, const Node& target, const Rect& hand) {
        for (const UiItem& item : Items()) {
            if (!item.node->Get<Label>() || item.text.empty()) continue;
            if (!item.node->IsWithin(target) && !IsNeighboursCaption(item, target)) continue;
            EXPECT_FALSE(item.rect.Overlaps(hand)) << situation << ": the hand hides " << item.path;
        }
    }

    /// What the player sees of the target, on the screen: its rectangle and its texts, such as the caption that
    /// hangs below a lobby icon's edge.
    static Rect Seen(const Node& target) {
        // The screen's axes need not run as the world's do.
        const Vec2 a = Canvas::WorldToScreen(target.WorldRect().min), b = Canvas::WorldToScreen(target.WorldRect().max);
        Rect seen{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
        for (const UiItem& item : Items()) {
            if (!item.node->IsWithin(target) || !item.node->Get<Label>() || item.text.empty()) continue;
            seen = {{std::min(seen.min.x, item.rect.min.x), std::min(seen.min.y, item.rect.min.y)},
                    {std::max(seen.max.x, item.rect.max.x), std::max(seen.max.y, item.rect.max.y)}};
        }
        return seen;
    }

    /// A tap anywhere on what the hand points at, its corners and the middles of its edges as its middle, goes where
    /// the hand leads: to the tutorial's hand while a tutorial holds every other tap, else to the target or to the
    /// button that it is part of.
    static void ExpectTakenWhole(const std::string& situation, const Node& target) {
        constexpr float kIn = 0.05f, kOut = 1 - kIn;
        const auto taker = TutorialUIController::Instance()->HandTouchTarget();
        const Rect whole = Seen(target);
        for (const Vec2 spot : {Vec2{0.5f, 0.5f}, Vec2{kIn, kIn}, Vec2{kOut, kIn}, Vec2{kIn, kOut}, Vec2{kOut, kOut},
                                Vec2{0.5f, kIn}, Vec2{0.5f, kOut}, Vec2{kIn, 0.5f}, Vec2{kOut, 0.5f}}) {
            const Ref<Node> hit = UiSystem::HitTest(whole.min + whole.Size() * spot);
            const bool isTaken =
                hit && (taker ? hit->IsWithin(*taker)
                              : hit->IsWithin(target) || (target.IsWithin(*hit) && hit->Get<Button>()));
            EXPECT_TRUE(isTaken) << situation << ": a tap at " << spot.x << ", " << spot.y << " of " << target.name
                                 << " reaches " << (hit ? hit->name : "nothing");
        }
    }

    static int NoAdsTickets() { return WalletDataArchive::Of(Enums::ItemIndex::Noads_Ticket).Value(); }

    /// Starts a new player in the language and has every hand of the walk looked at, once per situation; `steps`
    /// gathers the situations in which a hand showed.
    void LaunchWatchingTheHand(int language, std::set<std::string>& steps) {
        Launch();
        LocalizationManager::Instance()->ChangeLanguage(static_cast<LocalizationManager::LanguageType>(language));
        beforeActing = [this, &steps, followed = std::optional<std::string>(),
                        tickets = 0](const std::string& situation) mutable {
            if (followed) {
                EXPECT_FALSE(IsOpen("HouseAdSheet")) << "following the hand at " << *followed << " played an ad";
                EXPECT_GE(NoAdsTickets(), tickets) << "following the hand at " << *followed << " spent a no-ads ticket";
            }
            followed.reset();
            const auto [target, hand] = PointedAt();
            if (!target) return;
            followed = situation;
            tickets = NoAdsTickets();
            if (!steps.insert(situation).second) return;
            ExpectNoTextHidden(situation, *target, hand);
            ExpectTakenWhole(situation, *target);
        };
    }
};

class HandInEveryLanguage : public HandWatch, public testing::WithParamInterface<int> {};

TEST_P(HandInEveryLanguage, HidesNoTextOfWhatItPointsAtTakesItsTapAndLeadsToNoAd) {
    std::set<std::string> steps;
    LaunchWatchingTheHand(GetParam(), steps);
    // The patrol is the last that the hand shows after the sixth stage.
    Walk([](auto&&...) {}, [] { return HasPlayed(6) && IsOpen("PatrolUIController") && !FindHand(); });
    EXPECT_GT(steps.size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Languages, HandInEveryLanguage,
                         testing::Range(0, ToInt(LocalizationManager::LanguageType::Count)));

/// A language on a window of a shape.
using LanguageOnWindow = std::tuple<int, std::pair<int, int>>;

class HandAlongTheWholeChain : public HandWatch, public testing::WithParamInterface<LanguageOnWindow> {
protected:
    void TearDown() override {
        Screen::FitToWindow(DriverOptions{}.width, DriverOptions{}.height);
        HandWatch::TearDown();
    }
};

// Past the patrol the lobby's guide still points twice: at the chapter pass's rewards once the seventh stage has been
// played, and at the collection once the eighth has been won, where it hung over the caption of the quests' icon
// above. The walk goes on to the tenth stage, where the last of the features is announced, on a short phone, a tall
// one and a window held sideways; a battle that no lesson holds is won once it has begun, as the road is about the
// hand and not about the fight.
TEST_P(HandAlongTheWholeChain, HidesNoTextOfWhatItPointsAtTakesItsTapAndLeadsToNoAd) {
    const auto& [language, window] = GetParam();
    Screen::FitToWindow(window.first, window.second);
    std::set<std::string> steps;
    LaunchWatchingTheHand(language, steps);
    Walk(
        [this](auto&&...) {
            CutBattleShort(true);
            // The patrol has nothing more to teach, and its loot waits for hours.
            while (!FindHand() && (IsOpen("PatrolClaimUIController") || IsOpen("PatrolUIController"))) {
                Back();
                Wait(kGlanceSeconds);
            }
        },
        [] {
            const auto player = PlayerDataArchive::Instance();
            return player->Data_1_13.is_boss_dungeon_open && player->Data_1_14.is_collection_open && !FindHand();
        });
    EXPECT_TRUE(PlayerDataArchive::Instance()->Data_1_13.is_chapter_pass_guide);
    EXPECT_GT(steps.size(), 12u);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndWindows, HandAlongTheWholeChain,
                         testing::Combine(testing::Range(0, ToInt(LocalizationManager::LanguageType::Count)),
                                          testing::Values(std::pair{540, 960}, std::pair{1280, 720},
                                                          std::pair{400, 1400})));

class QuickFingerRoad : public NewPlayerRoad, public testing::WithParamInterface<float> {};

// A newcomer taps the hand in the very frame in which it shows, the tutorials' and the guides' alike, on a phone that
// draws sixty frames a second and on slow ones that draw one every 0.15 or 0.2 s. Each such tap takes the step: the
// hand shows only once nothing lies over it, such as the waiting sign of a save that has just ended, which takes taps
// until it has gone.
TEST_P(QuickFingerRoad, EveryTapOnTheHandTheMomentItShowsTakesTheStep) {
    SetFrameSeconds(GetParam());
    Launch();
    std::set<std::string> lost, taken;
    const auto isPointing = [] { return FindHand() && !FindHand()->dragTo; };
    Walk(
        [&](auto&&...) {
            if (!WaitUntil(isPointing, 3)) return;
            const std::string situation = Situation();
            const Vec2 at = FindHand()->at;
            Tap(at);
            const auto hand = FindHand();
            const bool isLost = hand && Distance(hand->at, at) < 1 && Situation() == situation;
            (isLost ? lost : taken).insert(situation);
        },
        [] { return HasPlayed(6) && IsOpen("PatrolUIController") && !FindHand(); });
    ExpectAllLearnt();
    EXPECT_THAT(lost, testing::IsEmpty());
    EXPECT_GE(taken.size(), 8u);
}

INSTANTIATE_TEST_SUITE_P(FrameSeconds, QuickFingerRoad, testing::Values(1 / 60.f, 0.15f, 0.2f));

TEST_F(NewPlayerRoad, QuittingBeforeAndAfterEveryStepLeavesNobodyStuck) {
    std::map<std::string, int> visits;
    Launch();
    Walk([&](const std::string& situation, bool hasActed) {
        // The first time at once, which loses what is not saved yet, and the second time after the saves.
        const int visit = hasActed ? ++visits[situation] : 0;
        if (visit != 1 && visit != 2) return CutBattleShort(true);
        if (visit == 2) WaitForSaves();
        Restart();
        Launch();
    });
    ExpectAllLearnt();
    EXPECT_GT(visits.size(), 20u);
}

// The game killed while the player waits on it, not after a tap: in the intro, under the waiting sign of a save, on a
// box's reveal, while a fortress falls or a hand is still on its way.
TEST_F(NewPlayerRoad, QuittingWhileTheGameRunsOnItsOwnLeavesNobodyStuck) {
    std::set<std::string> quitAt;
    Launch();
    Walk(
        [&](const std::string& situation, bool hasActed) {
            if (hasActed || !quitAt.insert(situation).second) return CutBattleShort(true);
            Restart();
            Launch();
        },
        [] { return HasPlayed(6) && IsOpen("PatrolUIController") && !FindHand(); });
    ExpectAllLearnt();
    EXPECT_GT(quitAt.size(), 20u);
}

TEST_F(NewPlayerRoad, StrayTapsAndBackPressesLeaveNobodyStuck) {
    RandomGenerator fingers(1);
    std::set<std::string> fumbled;
    Launch();
    Walk([&](const std::string& situation, bool) {
        CutBattleShort(true);
        if (GameManager::IsPlaying() || !fumbled.insert(situation).second) return;
        for (int tap = 0; tap < 4; ++tap) Tap(Vec2{fingers.Range(0.f, 540.f), fingers.Range(100.f, 1170.f)});
        Back();
    });
    ExpectAllLearnt();
}

TEST_F(NewPlayerRoad, LosingEveryStageOnceLeavesNobodyStuck) {
    Launch();
    Walk([&](auto&&...) { CutBattleShort(HasPlayed(GameManager::Instance()->CurrentStage().stage_id)); });
    ExpectAllLearnt();
}

}  // namespace
}  // namespace bf
