#include <gmock/gmock.h>

#include "drive/openers/Openers.h"
#include "engine/Frames.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/time/Time.h"
#include "harness/GameTest.h"
#include "ui/effects/backgrounds/BackgroundPatternScrollController.h"
#include "ui/effects/backgrounds/UIBackgroundSwitcher.h"
#include "ui/effects/choices/CardFlipSelectionController.h"
#include "ui/effects/choices/ChoiceSelectionController.h"
#include "ui/effects/emphasis/GlowParticleEffectController.h"
#include "ui/effects/emphasis/LabelUnlockEffect.h"
#include "ui/effects/emphasis/SpeechBubbleEmphasis.h"
#include "ui/effects/emphasis/UISequentialHighlighter.h"
#include "ui/effects/emphasis/ValuePercentageAnimator.h"
#include "ui/effects/floats/BugFixedGiftBoxAndGemsAnimator.h"
#include "ui/effects/floats/RetentionPackageIconFloatEffect.h"
#include "ui/effects/floats/UIIconOrbMagicFloat.h"
#include "ui/effects/reveals/AccountLevelUpPresentation.h"
#include "ui/effects/reveals/AnimatedTextDisplay.h"
#include "ui/effects/reveals/FadeInEffect.h"
#include "ui/effects/reveals/ScrollDrivenUIFader.h"
#include "ui/effects/reveals/SequentialObjectFader.h"
#include "ui/effects/reveals/SequentialUIAnimator.h"
#include "ui/effects/reveals/UIElementDirector.h"
#include "ui/effects/showcase/CardSpreadAnimation.h"
#include "ui/effects/showcase/DisplaySquadSetup.h"
#include "ui/effects/showcase/KnightIconEvolutionEffect.h"
#include "ui/effects/showcase/ObjectSelectorAndSpacer.h"
#include "ui/effects/showcase/SpineRevolvingDoorUI.h"
#include "ui/effects/showcase/UnitPackageIconRevolvingAnimation.h"
#include "ui/effects/showcase/UnitPromotionEffect.h"
#include "ui/kit/Kit.h"
#include "ui/lobby/offer_icons/OfferIcons.h"

namespace bf {
namespace {

using effects::Nodes;
using testing::ElementsAre;

std::vector<int> Xs(const Nodes& nodes) {
    std::vector<int> xs;
    for (const auto& node : nodes) xs.push_back(static_cast<int>(std::lround(node->AnchoredPosition().x)));
    return xs;
}

/// "#" for each node that is shown and "." for each that is hidden.
std::string Shown(const Nodes& nodes) {
    std::string marks;
    for (const auto& node : nodes) marks += node->IsActiveSelf() ? '#' : '.';
    return marks;
}

/// An effect on a stage with four children, and a clock that starts when it is made.
struct Effects : testing::Test {
    template <class Effect>
    Effect& Add(const std::function<void(Effect&)>& configure = [](Effect&) {}) {
        Effect* effect = nullptr;
        scene::Build([&] { configure(*(effect = &stage.Add<Effect>())); });
        return *effect;
    }
    void At(float seconds) { RunFrames(seconds - static_cast<float>(Time::RealElapsed())); }
    float Scale(int child) const { return kids[child]->Scale().x; }
    float Alpha(int child) const { return effects::GroupOf(*kids[child]).alpha; }
    static Ref<Node> Orb(Node& parent) { return parent.AddChild(); }

    Node& stage = scene::Root().AddChild("stage");
    Nodes kids{stage.AddChild(), stage.AddChild(), stage.AddChild(), stage.AddChild()};
    Button& button = scene::Root().AddChild().Add<Button>();
};

/// A face-down card with its back and its extra-pick button, that `made` keeps.
scene::Template<CardFlipSelectionController::CardItem> CardTemplate(
    std::vector<Ref<CardFlipSelectionController::CardItem>>& made) {
    return [&made](Node& parent) {
        Node& node = parent.AddChild("card");
        node.Add<Button>();
        auto& card = node.Add<CardFlipSelectionController::CardItem>();
        card.backSideImage = node.AddChild();
        card.adButton = node.AddChild().Add<Button>();
        return made.emplace_back(card);
    };
}

TEST_F(Effects, FlippedCardsAllowOnePickAndOneMoreAfterAnAd) {
    std::vector<Ref<CardFlipSelectionController::CardItem>> cards;
    auto& flip = Add<CardFlipSelectionController>([&](auto& self) {
        self.startButton = button;
        self.cardParent = scene::Root().AddChild();
        self.templateCardItem = CardTemplate(cards);
    });
    auto tap = [&](int index) { cards[index]->GetNode().Get<Button>()->OnClick(); };
    button.OnClick();
    At(0.85f);
    EXPECT_THAT(Xs(flip.cardParent->Children()), ElementsAre(-260, 0, 260, -260, 0, 260));
    EXPECT_EQ(cards[5]->GetNode().AnchoredPosition().y, -200);

    tap(0);
    At(1.1f);
    EXPECT_TRUE(cards[0]->backSideImage->IsActiveSelf());
    At(1.5f);
    EXPECT_FALSE(cards[0]->backSideImage->IsActiveSelf());
    EXPECT_TRUE(cards[1]->adButton->IsActiveSelf());

    flip.OnChoiceSelected(0);
    tap(1);
    At(3);
    EXPECT_FALSE(cards[1]->isFlipped);
    EXPECT_EQ(Shown(flip.cardParent->Children()), ".#####");

    flip.hasWatchedAd = true;
    tap(1);
    At(4);
    flip.OnChoiceSelected(1);
    At(5.5f);
    EXPECT_FALSE(button.interactable);
    At(6);
    EXPECT_EQ(flip.cardParent->ChildCount(), 0);
    EXPECT_TRUE(button.interactable);
}

/// A choice with its normal, rare and epic backgrounds and its flash, in that order, that `made` keeps.
scene::Template<ChoiceSelectionController::ChoiceItem> ChoiceTemplate(
    std::vector<Ref<ChoiceSelectionController::ChoiceItem>>& made) {
    return [&made](Node& parent) {
        Node& node = parent.AddChild("choice");
        node.Add<Button>();
        auto& choice = node.Add<ChoiceSelectionController::ChoiceItem>();
        for (auto* part : {&choice.normalBackground, &choice.rareBackground, &choice.epicBackground,
                           &choice.rarityTransitionFlashFX})
            *part = node.AddChild();
        return made.emplace_back(choice);
    };
}

// A card turns once however often it is tapped. Of two cards turning together, the first to land offers the extra
// pick on the cards still face down, and not on the other one already turning.
TEST_F(Effects, TwoQuickFlipsBothTurnAndOnlyTheFirstToLandOffersExtraPicks) {
    std::vector<Ref<CardFlipSelectionController::CardItem>> cards;
    Add<CardFlipSelectionController>([&](auto& self) {
        self.cardParent = scene::Root().AddChild();
        self.templateCardItem = CardTemplate(cards);
    }).StartChoiceSequence();
    auto tap = [&](int index) { cards[index]->GetNode().Get<Button>()->OnClick(); };
    auto offers = [&] {
        std::string marks;
        for (const auto& card : cards) marks += card->adButton->IsActiveSelf() ? '+' : '.';
        return marks;
    };
    At(1);
    tap(0);
    At(1.2f);
    tap(0);
    tap(2);
    At(1.35f);
    EXPECT_FALSE(cards[0]->backSideImage->IsActiveSelf()) << "the second tap did not start the turn over";
    At(1.62f);
    EXPECT_EQ(cards[0]->GetNode().RotationY(), 0) << "turned once, and done";
    EXPECT_EQ(offers(), ".+.+++");
    At(2);
    EXPECT_FALSE(cards[2]->backSideImage->IsActiveSelf());
    EXPECT_EQ(offers(), ".+.+++");
}

TEST_F(Effects, TheSecondChoiceTurnsRareAfterArrivingAndAPickEndsTheRound) {
    std::vector<Ref<ChoiceSelectionController::ChoiceItem>> choices;
    auto& row = Add<ChoiceSelectionController>([&](auto& self) { self.templateChoiceItem = ChoiceTemplate(choices); });
    row.StartChoiceSequence();
    At(0.8f);
    EXPECT_EQ(Shown(choices[1]->GetNode().Children()), "#...");
    EXPECT_EQ(Shown(choices[2]->GetNode().Children()), "..#.");
    At(1);
    EXPECT_EQ(Shown(choices[1]->GetNode().Children()), ".#.#");
    At(2);
    // The flash has faded out and put itself away, at full opacity for the next upgrade.
    EXPECT_EQ(Shown(choices[1]->GetNode().Children()), ".#..");
    EXPECT_EQ(effects::GroupOf(*choices[1]->rarityTransitionFlashFX).alpha, 1);
    row.OnChoiceSelected(2);
    At(3.3f);
    EXPECT_FALSE(choices[0]->IsActiveSelf());
    At(3.5f);
    EXPECT_FALSE(choices[2]);
}

// The promotion screen's backdrop: its pattern drifts along the angle, clockwise from the right, and its colour runs
// through the gradient, starting over past the end of a cycle without carrying the overrun into the next.
TEST_F(Effects, TheBackdropScrollsAlongItsAngleAndItsColourStartsOverEachCycle) {
    using BackgroundSystem::BackgroundPatternScrollController;
    auto& backdrop = Add<BackgroundPatternScrollController>([&](auto& self) {
        self.patternImage = kids[0]->Add<Image>();
        self.colorImage = kids[1]->Add<Image>();
        self.gradient = {Color::Black(), Color::White()};
    });
    for (auto [angle, speed, expected] : {std::tuple{0.f, 2.f, Vec2{2, 0}},
                                          {90.f, 2.f, Vec2{0, -2}},
                                          {180.f, 1.f, Vec2{-1, 0}},
                                          {-90.f, 0.5f, Vec2{0, 0.5f}}}) {
        backdrop.SetMoveSpeed(speed);
        backdrop.SetMoveAngle(angle);
        EXPECT_NEAR(backdrop.patternImage->scrollSpeed.x, expected.x, 1e-5f) << angle;
        EXPECT_NEAR(backdrop.patternImage->scrollSpeed.y, expected.y, 1e-5f) << angle;
    }

    // Frames of 0.4 cycles: the third passes 1.2 and starts the cycle over at its first colour.
    constexpr float kFrameSeconds = 1 / 60.f;
    backdrop.colorChangeDuration = kFrameSeconds / 0.4f;
    backdrop.SetSolidColor(Color::Hex(0xff0000));
    std::vector<float> shades;
    for (int frame = 0; frame < 4; ++frame) {
        scene::RunFrame(kFrameSeconds);
        shades.push_back(backdrop.colorImage->color.g);
    }
    EXPECT_THAT(shades, testing::Pointwise(testing::FloatNear(1e-4f), {0.4f, 0.8f, 0.f, 0.4f}));
    backdrop.SetUseGradient(false);
    EXPECT_EQ(backdrop.colorImage->color, Color::Hex(0xff0000));
    RunFrames();
    EXPECT_EQ(backdrop.colorImage->color, Color::Hex(0xff0000));
}

// The hero screens' wash takes the sprite of the first menu that is switched on itself, whatever its parents do; a
// pair without a sprite still ends the search.
TEST_F(Effects, TheBackgroundFollowsTheFirstMenuSwitchedOn) {
    const Sprite heroes("kit/lock"), skills("kit/check"), units("items/card");
    Ref<Node> hidden = kids[0], empty = kids[1], behindClosedParent = kids[2]->AddChild(), later = kids[3];
    auto& switcher = Add<UIBackgroundSwitcher>([&](auto& self) { self.backgroundImage = stage.Add<Image>(units); });
    struct Case {
        const char* story;
        std::vector<UIBackgroundSwitcher::MenuBackgroundPair> pairs;
        Sprite shown;
    };
    hidden->SetActive(false);
    kids[2]->SetActive(false);
    for (const auto& [story, pairs, shown] :
         {Case{"a menu off is passed over", {{hidden, heroes}, {later, skills}}, skills},
          Case{"an empty pair stops the search", {{empty, {}}, {later, heroes}}, skills},
          Case{"a menu on under a parent off still counts", {{hidden, skills}, {behindClosedParent, heroes}}, heroes},
          Case{"with no menu on the image keeps its sprite", {{hidden, skills}}, heroes}}) {
        switcher.menuBackgroundPairs = pairs;
        RunFrames();
        EXPECT_EQ(switcher.backgroundImage->sprite, shown) << story;
    }
}

// Past three the row runs on to the right of the middle, and the rarities go round again by place. Only the second
// choice is upgraded: the rare one at the end arrives rare and shakes, at half an epic's strength.
TEST_F(Effects, FiveChoicesRunOnToTheRightAndOnlyTheSecondIsUpgraded) {
    std::vector<Ref<ChoiceSelectionController::ChoiceItem>> choices;
    Add<ChoiceSelectionController>([&](auto& self) {
        self.numberOfChoices = 5;
        self.templateChoiceItem = ChoiceTemplate(choices);
    }).StartChoiceSequence();
    At(0.75f);
    std::vector<std::string> looks;
    for (const auto& choice : choices) looks.push_back(Shown(choice->GetNode().Children()));
    EXPECT_THAT(looks, ElementsAre("#...", "#...", "..#.", "#...", ".#.."));

    float furthest = 0, smallest = 1;
    while (Time::RealElapsed() < 1.5) {
        RunFrames();
        furthest = std::max(furthest, Distance(choices[4]->GetNode().AnchoredPosition(), {780, 0}));
        smallest = std::min(smallest, choices[4]->GetNode().Scale().x);
    }
    EXPECT_GT(furthest, 1);
    EXPECT_LE(furthest, 15.01f);
    EXPECT_EQ(smallest, 1) << "no pop";
    Nodes nodes;
    for (const auto& choice : choices) nodes.push_back(choice->GetNode());
    EXPECT_THAT(Xs(nodes), ElementsAre(-260, 0, 260, 520, 780));
    EXPECT_EQ(Shown(choices[1]->GetNode().Children()), ".#..");
}

// A fan set by hand is not filled from the children, and two cards take the first two places of a fan of four,
// each from where it stands.
TEST_F(Effects, TwoCardsSetByHandFanFromTheirOwnPlacesWithoutRecentring) {
    kids[0]->SetAnchoredPosition({50, 0});
    Add<CardSpreadAnimation>([&](auto& self) {
        self.childObjects = {kids[0], kids[1]};
        self.playOnStart = true;
    });
    At(0.5f);
    EXPECT_THAT(Xs(kids), ElementsAre(-250, -100, 0, 0));
    EXPECT_EQ(Scale(2), 1);
}

// A fan shown again while it spreads goes on with that spread. Hidden, a looping fan ends its loop at the next
// completion, and shown again it fans out afresh.
TEST_F(Effects, AFanShownAgainKeepsItsSpreadAndAfterAnEndedLoopStartsAfresh) {
    Add<CardSpreadAnimation>([](auto& self) { self.playOnStart = self.loopAnimation = true; });
    At(0.25f);
    stage.SetActive(false);
    At(0.3f);
    stage.SetActive(true);
    At(0.5f);
    EXPECT_THAT(Xs(kids), ElementsAre(-300, -100, 100, 300)) << "the spread went on";
    At(1.6f);
    stage.SetActive(false);
    At(3.5f);
    stage.SetActive(true);
    At(4);
    EXPECT_THAT(Xs(kids), ElementsAre(-300, -100, 100, 300)) << "a fresh spread, not a third turn of the loop";
}

// Hidden, a looping squad stops at once and keeps its places; shown again it waits for a new request, and then goes
// on looping. A fifth child is never in the row.
TEST_F(Effects, AHiddenSquadStopsItsLoopUntilAskedAgain) {
    const Ref<Node> fifth = stage.AddChild();
    fifth->SetAnchoredPosition({999, 0});
    auto& squad = Add<DisplaySquadSetup>([](auto& self) {
        self.SetPlayOnWake(true);
        self.SetLoop(true);
    });
    At(1);
    stage.SetActive(false);
    EXPECT_EQ(Scale(1), 1);
    At(1.2f);
    stage.SetActive(true);
    At(3.2f);
    EXPECT_THAT(Xs(kids), ElementsAre(-30, 40, 110, 180));
    EXPECT_EQ(Scale(3), 1);
    squad.PlaySpreadAnimation();
    At(5.3f);
    EXPECT_THAT(Xs(kids), ElementsAre(-30, -10, 10, 30));
    At(6.2f);
    EXPECT_THAT(Xs(kids), ElementsAre(-30, 40, 110, 180)) << "looping again";
    EXPECT_EQ(fifth->AnchoredPosition().x, 999);
    EXPECT_EQ(squad.GetActiveObjectCount(), 4);
}

TEST_F(Effects, ASquadWithNobodyShownDoesNotSpreadButIsReadyOnceSomeoneIs) {
    for (const auto& kid : kids) kid->SetActive(false);
    auto& squad = Add<DisplaySquadSetup>([](auto& self) { self.SetPlayOnWake(true); });
    At(0.5f);
    EXPECT_EQ(squad.GetActiveObjectCount(), 0);
    kids[1]->SetActive(true);
    kids[2]->SetActive(true);
    squad.RefreshLayout();
    squad.PlaySpreadAnimation();
    At(1.1f);
    EXPECT_THAT(Xs({kids[1], kids[2]}), ElementsAre(-10, 60));
}

TEST_F(Effects, CardsFanOutAndLoopAfterARest) {
    Add<CardSpreadAnimation>([](auto& self) { self.playOnStart = self.loopAnimation = true; });
    for (float start : {0.f, 1.5f}) {
        At(start + 0.5f);
        EXPECT_THAT(Xs(kids), ElementsAre(-300, -100, 100, 300));
        At(start + 1.4f);
        EXPECT_THAT(Xs(kids), ElementsAre(0, 0, 0, 0));
    }
}

TEST_F(Effects, ASquadSpreadsToTheRightAndLeavesHiddenMembersOut) {
    auto& squad = Add<DisplaySquadSetup>([](auto& self) { self.SetPlayOnWake(true); });
    At(1.4f);
    EXPECT_THAT(Xs(kids), ElementsAre(-30, 40, 110, 180));
    At(2.1f);
    kids[1]->SetActive(false);
    squad.RefreshLayout();
    EXPECT_THAT(Xs(kids), ElementsAre(-20, -10, 0, 20));
}

TEST_F(Effects, AStoppedSquadKeepsTheRowOfItsLastArrangement) {
    auto& squad = Add<DisplaySquadSetup>([](auto& self) { self.SetPlayOnWake(true); });
    At(0.3f);
    kids[1]->SetActive(false);
    squad.StopAnimation();
    // Three members back in a row laid out for four, from its left end; only a new arrangement closes it up.
    EXPECT_THAT(Xs({kids[0], kids[2], kids[3]}), ElementsAre(-30, -10, 10));
    EXPECT_EQ(Scale(2), 1);
    EXPECT_EQ(squad.GetActiveObjectCount(), 4);
    squad.RefreshLayout();
    EXPECT_THAT(Xs({kids[0], kids[2], kids[3]}), ElementsAre(-20, 0, 20));
}

TEST_F(Effects, TheSpacerClosesTheGapOfAnInactiveSlot) {
    auto& spacer = Add<ObjectSelectorAndSpacer>([&](auto& self) {
        self.objectSlots = {{kids[0]}, {kids[1], false}, {kids[2]}, {kids[3]}};
    });
    RunFrames();
    EXPECT_THAT(Xs(kids), ElementsAre(-30, 0, 0, 30));
    spacer.SetCenterAlignment(false);
    EXPECT_THAT(Xs(kids), ElementsAre(0, 0, 30, 60));
}

TEST_F(Effects, TheSpacerCentresAtMostFourAndIgnoresPlacesOutsideItsRow) {
    const Ref<Node> fifth = stage.AddChild();
    const Nodes row{kids[0], kids[1], kids[2], kids[3], fifth};
    auto& spacer = Add<ObjectSelectorAndSpacer>([&](auto& self) {
        self.objectSlots = {{kids[0]}, {kids[1]}, {kids[2]}, {kids[3]}, {fifth, false}};
    });
    RunFrames();
    EXPECT_THAT(Xs(row), ElementsAre(-45, -15, 15, 45, 0));
    for (int outside : {-1, 5}) {
        spacer.SetObjectActive(outside, false);
        EXPECT_THAT(Xs(row), ElementsAre(-45, -15, 15, 45, 0)) << outside;
    }
    // A fifth object has no place in a centred row: the four stay where they were and the fifth where it stands.
    spacer.SetObjectActive(4, true);
    EXPECT_EQ(spacer.GetActiveObjectCount(), 5);
    EXPECT_THAT(Xs(row), ElementsAre(-45, -15, 15, 45, 0));
    spacer.SetCenterAlignment(false);
    EXPECT_THAT(Xs(row), ElementsAre(0, 30, 60, 90, 120));
}

TEST_F(Effects, PromotionFormsPushEachOtherOutAndResetToTheirFirstPlaces) {
    const Nodes forms{kids[0], kids[1]};
    auto& effect = Add<UnitPromotionEffect>([&](auto& self) { self.spineGraphics = forms; });
    At(3.25f);
    EXPECT_THAT(Xs(forms), ElementsAre(-400, 400));
    At(3.6f);
    EXPECT_EQ(Shown(forms), ".#");
    effect.ResetTransition();
    EXPECT_EQ(Shown(forms), "#.");
    EXPECT_THAT(Xs(forms), ElementsAre(0, 0));
}

TEST_F(Effects, PromotionFormsThatDoNotLoopStopAtTheLastAndAHiddenOneStartsAFullIntervalLater) {
    const Nodes forms{kids[0], kids[1], kids[2]};
    const Ref<Node> flash = stage.AddChild();
    flash->SetActive(false);
    auto& effect = Add<UnitPromotionEffect>([&](auto& self) {
        self.spineGraphics = forms;
        self.transitionEffect = flash;
        self.loopTransition = false;
    });
    At(3.2f);
    EXPECT_FALSE(flash->IsActiveSelf()) << "the incoming form is still on its way";
    At(3.6f);
    EXPECT_TRUE(flash->IsActiveSelf());
    EXPECT_EQ(Shown(forms), ".#.");

    // Hidden in the middle of the second push, the series stays at the form it showed.
    At(6.2f);
    stage.SetActive(false);
    At(6.3f);
    EXPECT_EQ(effect.GetCurrentSpineIndex(), 1);
    stage.SetActive(true);
    At(6.3f + 3.35f);
    EXPECT_EQ(effect.GetCurrentSpineIndex(), 1) << "no advance before a full interval";
    At(6.3f + 3.6f);
    EXPECT_EQ(Shown(forms), "..#");
    EXPECT_TRUE(effect.IsTransitionComplete());

    At(14);
    effect.StartTransition();
    At(15);
    EXPECT_EQ(Shown(forms), "..#");
    EXPECT_EQ(effect.GetCurrentSpineIndex(), 2);
}

TEST_F(Effects, ASinglePromotionFormStaysShown) {
    Add<UnitPromotionEffect>([&](auto& self) { self.spineGraphics = {kids[0]}; });
    At(4);
    EXPECT_TRUE(kids[0]->IsActiveSelf());
}

TEST_F(Effects, TheDoorTurnsInAPauseAndMakesDoWithTwo) {
    const Nodes figures{kids[0], kids[1], kids[2]};
    Time::SetScale(0);
    Add<SpineRevolvingDoorUI>([&](auto& self) { self.spineSlots = figures; });
    EXPECT_THAT(Xs(figures), ElementsAre(0, -320, 320));
    At(2.5f);
    EXPECT_THAT(Xs(figures), ElementsAre(320, 0, -320));
    Time::SetScale(1);
    kids[2]->SetActive(false);
    At(5.5f);
    EXPECT_THAT(Xs({kids[0], kids[1]}), ElementsAre(0, -320));
}

TEST_F(Effects, TheDoorMovesOnlyTheFiguresBesideItsFront) {
    kids[2]->SetAnchoredPosition({500, 0});
    Add<SpineRevolvingDoorUI>([&](auto& self) { self.spineSlots = kids; });
    for (auto [time, xs] :
         {std::pair{0.1f, std::vector{0, -320, 500, 320}}, {2.5f, {320, 0, 500, -320}}, {5.f, {-320, 320, 0, -320}}}) {
        At(time);
        EXPECT_EQ(Xs(kids), xs) << time;
    }
}

TEST_F(Effects, ALoneFigureOnTheDoorKeepsTheFrontWhenAnotherJoins) {
    kids[0]->SetActive(false);
    Add<SpineRevolvingDoorUI>([&](auto& self) { self.spineSlots = {kids[0], kids[1]}; });
    At(1);
    kids[0]->SetActive(true);
    At(1.3f);
    EXPECT_THAT(Xs({kids[0], kids[1]}), ElementsAre(-320, 0));
    EXPECT_GT(kids[1]->SiblingIndex(), kids[0]->SiblingIndex());
}

TEST_F(Effects, OrbsCircleTheKnightThenGiveHimWings) {
    const auto knight = kids[0], wing = kids[1];
    wing->SetAnchoredPosition({-100, 0});
    Add<KnightIconEvolutionEffect>([&](auto& self) {
        self.knightIcon = knight;
        self.leftWing = wing;
        self.yellowOrbTemplate = self.purpleOrbTemplate = Orb;
    });
    const auto orb = stage.Find("OrbRuntime_3_P");
    At(1);
    EXPECT_NEAR(orb->AnchoredPosition().y, -120 * 0.52f, 0.5);
    EXPECT_LT(wing->SiblingIndex(), orb->SiblingIndex());
    EXPECT_LT(orb->SiblingIndex(), knight->SiblingIndex());
    EXPECT_EQ(Shown({orb, wing}), "#.");
    At(3.6f);
    EXPECT_EQ(Shown({orb, wing}), ".#");
    EXPECT_THAT(Xs({wing}), ElementsAre(-100));
    At(3.9f);
    EXPECT_EQ(Shown({orb, wing}), "#.");
}

// Given no wait of its own, a knight that loops evolves after the pause between loops, 0.35 s, and one that does not
// loop never evolves by itself.
TEST_F(Effects, AKnightWithoutAWaitOfItsOwnEvolvesAfterTheLoopPauseOnlyWhenItLoops) {
    std::vector<Ref<Node>> orbs;
    for (const bool loops : {true, false}) {
        Node& group = kids[loops ? 0 : 1]->AddChild();
        const Ref<Node> knight = group.AddChild();
        scene::Build([&] {
            auto& effect = group.Add<KnightIconEvolutionEffect>();
            effect.knightIcon = knight;
            effect.yellowOrbTemplate = effect.purpleOrbTemplate = Orb;
            effect.autoEvolutionAfterSeconds = 0;
            effect.loopEvolution = loops;
        });
        orbs.push_back(group.Find("OrbRuntime_0_Y"));
    }
    for (const auto& [time, shown] : {std::pair{0.3f, "##"}, {0.9f, ".#"}, {1.7f, "##"}, {2.4f, ".#"}, {3.3f, "##"}}) {
        At(time);
        EXPECT_EQ(Shown(orbs), shown) << time;
    }
}

// Hidden while its wings unfold, the knight keeps them half unfolded; shown again, it starts over with its orbs and
// without wings.
TEST_F(Effects, AKnightHiddenMidEvolutionStaysAsItWasAndStartsOverWhenShown) {
    const auto knight = kids[0], wing = kids[1];
    Add<KnightIconEvolutionEffect>([&](auto& self) {
        self.knightIcon = knight;
        self.leftWing = wing;
        self.yellowOrbTemplate = self.purpleOrbTemplate = Orb;
    });
    const auto orb = stage.Find("OrbRuntime_0_Y");
    At(3.15f);
    const float unfolding = wing->Rotation();
    EXPECT_GT(unfolding, 5);
    stage.SetActive(false);
    At(3.6f);
    EXPECT_EQ(wing->Rotation(), unfolding);
    EXPECT_EQ(Shown({orb, wing}), ".#");
    stage.SetActive(true);
    EXPECT_EQ(Shown({orb, wing}), "#.");
    EXPECT_EQ(wing->Rotation(), 0);
}

TEST_F(Effects, TheGiftBoxRunsOnItsFirstShowingAndAStopCancelsWaitingHops) {
    auto& gift = Add<BugFixedGiftBoxAndGemsAnimator>([&](auto& self) {
        self.giftBox = kids[0];
        self.gems = {kids[1], {}, {}, kids[2]};
        self.gemJumpHeight = 20;
    });
    At(5.25f);
    EXPECT_NEAR(Scale(0), 1.2f, 0.01);
    At(5.75f);
    EXPECT_NEAR(kids[1]->AnchoredPosition().y, 20, 0.5);
    gift.PauseAnimation();
    At(6.05f);
    EXPECT_EQ(kids[2]->AnchoredPosition().y, 0);
}

TEST_F(Effects, FloatingItemsFollowTheirCurvesAndReturnWhenHidden) {
    Add<RetentionPackageIconFloatEffect>([&](auto& self) { self.itemIcons = {kids[0], {}, kids[2]}; });
    At(2);
    EXPECT_NEAR(kids[2]->AnchoredPosition().y, 12 * std::sin(2.1 + 2), 0.01);
    stage.SetActive(false);
    EXPECT_EQ(kids[2]->AnchoredPosition(), Vec2{});
}

TEST_F(Effects, MagicOrbsTakeEachSlotOnceOnEitherSideOfTheIcon) {
    Add<UIIconOrbMagicFloat>([&](auto& self) {
        self.icon = kids[0];
        self.orbs = {Orb};
    });
    const Nodes back{stage.Find("OrbBack_0"), stage.Find("OrbBack_1"), stage.Find("OrbBack_2")};
    EXPECT_THAT(Xs(back), testing::UnorderedElementsAre(-56, 0, 56));
    EXPECT_LT(back[2]->SiblingIndex(), kids[0]->SiblingIndex());
    EXPECT_GT(stage.Find("OrbFront_0")->SiblingIndex(), kids[0]->SiblingIndex());
}

// With one orb to a group, the orb behind the icon and the one in front of it stand at its x, 14 below and 14 above.
TEST_F(Effects, ALoneMagicOrbOnEachSideStandsAtTheIconsXBelowAndAbove) {
    kids[0]->SetAnchoredPosition({30, 40});
    Add<UIIconOrbMagicFloat>([&](auto& self) {
        self.icon = kids[0];
        self.orbs = {Orb};
        self.instancesPerOrbTemplate = 1;
    });
    EXPECT_EQ(stage.Find("OrbBack_0")->AnchoredPosition(), (Vec2{30, 26}));
    EXPECT_EQ(stage.Find("OrbFront_0")->AnchoredPosition(), (Vec2{30, 54}));
    EXPECT_FALSE(stage.Find("OrbBack_1"));
}

TEST_F(Effects, AFloatingItemWithoutTiltKeepsItsRotationExactly) {
    kids[0]->SetRotation(7);
    Add<RetentionPackageIconFloatEffect>([&](auto& self) {
        self.itemIcons = {kids[0]};
        self.tiltAmplitudeDegrees = 0;
    });
    At(2);
    EXPECT_NE(kids[0]->AnchoredPosition(), Vec2{});
    EXPECT_EQ(kids[0]->Rotation(), 7);
}

TEST_F(Effects, AGlowIgnoresASecondPressWhileAnUnlockRestartsOnIt) {
    const Ref<Image> frontGlow = kids[3]->Add<Image>();
    Add<GlowParticleEffectController>([&](auto& self) {
        self.triggerButton = button;
        self.backParticleEffect = kids[0];
        self.frontGlowImage = frontGlow;
    });
    Add<LabelUnlockEffect>([&](auto& self) {
        self.unlockButton = button;
        self.lockIconImage = kids[1];
        self.targetImage = kids[2]->Add<Image>();
    });
    for (float press : {1.f, 2.f}) At(press), button.OnClick();
    for (auto [time, shown] : {std::pair{4.9f, "#."}, {5.2f, ".."}, {5.6f, ".#"}}) {
        At(time);
        EXPECT_EQ(Shown({kids[0], kids[1]}), shown) << time;
    }
    // The front glow faded out during the burst and waits, hidden, at full opacity for the next one.
    EXPECT_FALSE(frontGlow->IsActiveSelf());
    EXPECT_EQ(frontGlow->color.a, 1);
}

TEST_F(Effects, TheUnlockGlowFlashesThoughItRestsHidden) {
    kids[0]->SetActive(false);
    const Ref<Image> glow = kids[0]->Add<Image>();
    Add<LabelUnlockEffect>([&](auto& self) {
        self.unlockButton = button;
        self.targetImage = glow;
    });
    At(0.5f);
    EXPECT_FALSE(glow->IsActiveSelf());
    button.OnClick();
    At(0.6f);
    EXPECT_TRUE(glow->IsActiveSelf());
    EXPECT_GT(glow->color.a, 0.9f);
    At(1.2f);
    EXPECT_EQ(glow->color.a, 0);
}

TEST_F(Effects, ABubblePopsSettlesAndSaysSoOnce) {
    int completions = 0;
    Add<SpeechBubbleEmphasis>([](auto& self) { self.autoStart = true; }).OnEmphasisComplete.Add(stage, [&] {
        ++completions;
    });
    At(0.3f);
    EXPECT_FLOAT_EQ(stage.Scale().x, 1.2f);
    At(3);
    EXPECT_EQ(stage.AnchoredPosition(), Vec2{});
    EXPECT_EQ(completions, 1);
}

// A second press starts the pop over from the resting pose; a stop puts the bubble back and never counts as an end.
TEST_F(Effects, ABubblePressedAgainPopsAfreshAndAStopIsNoEnd) {
    int completions = 0;
    auto& bubble = Add<SpeechBubbleEmphasis>();
    bubble.OnEmphasisComplete.Add(stage, [&] { ++completions; });
    bubble.PlayEmphasis();
    At(0.45f);
    EXPECT_FLOAT_EQ(stage.Scale().x, 1.2f);
    bubble.PlayEmphasis();
    RunFrames();
    EXPECT_LT(stage.Scale().x, 1.15f);
    EXPECT_LT(stage.AnchoredPosition().y, 8);
    At(0.7f);
    bubble.StopEmphasis();
    EXPECT_EQ(stage.Scale().x, 1);
    EXPECT_EQ(stage.AnchoredPosition(), Vec2{});
    At(3);
    EXPECT_EQ(completions, 0);
}

TEST_F(Effects, TheValueBadgeGoesOnFromWhereItWasHidden) {
    Add<ValuePercentageAnimator>([&](auto& self) {
        self.percentText = kids[0];
        self.valueText = kids[1];
    });
    At(0.75f);
    EXPECT_NEAR(Scale(0), 1.2f, 0.01);
    stage.SetActive(false);
    At(10);
    stage.SetActive(true);
    At(10.5f);
    EXPECT_NEAR(Scale(1), 1.1f, 0.01);
}

TEST_F(Effects, AHighlightReturnsItsObjectToItsPlaceEvenWhenCutShort) {
    Add<UISequentialHighlighter>([&](auto& self) { self.objectsToHighlight = {kids[0], kids[1]}; });
    At(3);
    EXPECT_EQ(Scale(0), 1);
    EXPECT_FLOAT_EQ(Scale(1), 1.2f);
    EXPECT_EQ(kids[1]->SiblingIndex(), 3);
    stage.SetActive(false);
    EXPECT_EQ(stage.Children(), kids);
}

// The second object, grown to twice its size once the highlighter has started, pulses from there.
TEST_F(Effects, AHighlightPulsesFromTheObjectsOwnScaleAndAStopSetsItToOne) {
    Add<UISequentialHighlighter>([&](auto& self) { self.objectsToHighlight = {kids[0], kids[1]}; });
    kids[1]->SetScale(2);
    At(3);
    EXPECT_FLOAT_EQ(Scale(1), 2.4f);
    At(3.8f);
    EXPECT_FLOAT_EQ(Scale(1), 2);
    stage.SetActive(false);
    EXPECT_EQ(Scale(1), 1);
}

TEST_F(Effects, StampsPlayInAPauseAndARestartKeepsTheirSizes) {
    Time::SetScale(0);
    kids[0]->SetScale(2);
    auto& stamps = Add<AccountLevelUpPresentation>([&](auto& self) { self.levelUpObjects = kids; });
    stamps.PlayPresentation();
    At(0.25f);
    EXPECT_EQ(Shown(kids), "##..");
    stamps.PlayPresentation();
    At(1.2f);
    EXPECT_EQ(Shown(kids), "####");
    EXPECT_EQ(Scale(0), 2);
}

// A wait of 0 or less before a stamp, or none given for it, lets it follow the one before at the usual interval.
TEST_F(Effects, AStampWaitsOnlyForAPositiveDelayOfItsOwn) {
    const std::pair<std::vector<float>, const char*> cases[] = {
        {{}, "##.."}, {{-1, 0}, "##.."}, {{0, 0.5f}, "#..."}, {{0.2f}, "#..."}};
    auto& stamps = Add<AccountLevelUpPresentation>([&](auto& self) { self.levelUpObjects = kids; });
    for (const auto& [delays, shown] : cases) {
        SCOPED_TRACE(testing::PrintToString(delays));
        stamps.delayBeforeEachStep = delays;
        const float start = static_cast<float>(Time::RealElapsed());
        stamps.PlayPresentation();
        At(start + 0.25f);
        EXPECT_EQ(Shown(kids), shown);
    }
}

TEST_F(Effects, TheTypewriterCountsCharactersNotBytes) {
    auto& label = stage.Add<Label>("가나다라마바사아자차");
    Add<AnimatedTextDisplay>();
    At(0.78f);
    EXPECT_EQ(label.visibleCharacters, 5);
    At(1.05f);
    EXPECT_EQ(label.visibleCharacters, -1);
}

// Its tags are typed too, though they show nothing: after the last letter the text waits an interval for each of them.
TEST_F(Effects, TheTypewriterSpendsAnIntervalOnEachCharacterOfItsTags) {
    auto& label = stage.Add<Label>("<b>ab</b>cd");
    label.SetRich(true);
    Add<AnimatedTextDisplay>();
    At(0.83f);
    EXPECT_EQ(label.visibleCharacters, 6);
    At(1.08f);
    EXPECT_EQ(label.visibleCharacters, -1);
}

TEST_F(Effects, TheCrossFadeStartsWithTheSecondObjectAndSkipsEmptyEntries) {
    Add<SequentialObjectFader>([&](auto& self) { self.fadeObjects = {kids[0], {}, kids[1]}; });
    At(2);
    EXPECT_EQ(Shown({kids[0], kids[1]}), ".#");
    At(3.55f);
    EXPECT_NEAR(Alpha(0), 0.5f, 0.05);
    At(5);
    EXPECT_EQ(Shown({kids[0], kids[1]}), "#.");
}

// A lone object is both the one that leaves and the one that comes: it shows while it fades in and is hidden for the
// rest of each round. With no time to display, the next cross-fade follows on the next frame.
TEST_F(Effects, ALoneCrossFadedObjectShowsOnlyWhileItFadesIn) {
    Add<SequentialObjectFader>([&](auto& self) { self.fadeObjects = {kids[0]}; });
    for (auto [time, shown] : {std::pair{0.5f, "#"}, {1.5f, "."}, {2.9f, "."}, {3.5f, "#"}, {4.5f, "."}}) {
        At(time);
        EXPECT_EQ(Shown({kids[0]}), shown) << time;
    }
}

TEST_F(Effects, CrossFadesWithNoTimeToDisplayFollowOnTheNextFrame) {
    Add<SequentialObjectFader>([&](auto& self) {
        self.fadeObjects = {kids[0], kids[1]};
        self.displayDuration = 0.5f;
    });
    At(1.06f);
    EXPECT_EQ(Shown({kids[0], kids[1]}), "##") << "entry 0 comes in as entry 1 leaves";
    EXPECT_LT(Alpha(0), 0.1f);
    At(2.05f);
    EXPECT_EQ(Shown({kids[0], kids[1]}), "##");
    EXPECT_GT(Alpha(0), 0.9f);
    EXPECT_LT(Alpha(1), 0.1f);
}

// Once revealed, a figure switches between its animations by weight, each looping until the next pick. Weights that
// come to nothing draw the first of them.
TEST_F(Effects, ARevealedFigureWhoseWeightsComeToNothingTakesTheFirstAnimation) {
    static const SkeletonData rig{.name = "rig",
                                  .clips = {{.name = "idle", .length = 1}, {.name = "cheer", .length = 1}}};
    const Ref<SkeletonGraphic> figure = kids[0]->AddChild().Add<SkeletonGraphic>();
    figure->SetData(&rig);
    Add<FadeInEffect>([&](auto& self) {
        self.itemsToFadeIn = {{kids[0]}};
        self.animationProbabilities = {{"cheer", 0}, {"idle", 0}};
    });
    for (const float time : {1.2f, 3.5f}) {
        At(time);
        EXPECT_TRUE(figure->IsPlaying("cheer")) << time;
        EXPECT_TRUE(figure->IsLooping()) << time;
    }
}

TEST_F(Effects, StagedRevealsTakeTheirItemsInTurn) {
    Add<FadeInEffect>([&](auto& self) { self.itemsToFadeIn = {{kids[0], 0.5f, 1, 0.5f}, {kids[1]}}; });
    Add<UIElementDirector>([&](auto& self) { self.itemsToFadeIn = {{kids[2], 2, 0, false}, {kids[3]}}; });
    At(0.52f);
    EXPECT_NEAR(Alpha(0), 1, 0.01);
    EXPECT_NEAR(Scale(0), 0.5f, 0.03);
    EXPECT_NEAR(Scale(2), 0.26f, 0.02);
    At(1.4f);
    // The second item waits its turn unseen: no size and no opacity.
    EXPECT_EQ(Scale(1), 0);
    EXPECT_EQ(Alpha(1), 0);
    EXPECT_FALSE(kids[3]->IsActiveSelf());
    At(3.2f);
    EXPECT_EQ(Scale(1) + Scale(3), 2);
}

TEST_F(Effects, SequencedObjectsHandOverAndTheLastLeavesAlone) {
    const Nodes pages{kids[0], kids[1]};
    Add<SequentialUIAnimator>([&](auto& self) {
        self.uiObjects = pages;
        self.loopAnimation = false;
    });
    for (auto [time, shown] :
         {std::pair{1.4f, "#."}, {1.6f, "##"}, {1.9f, "##"}, {2.2f, ".#"}, {5.3f, ".."}, {9.f, ".."}}) {
        At(time);
        EXPECT_EQ(Shown(pages), shown) << time;
    }
}

// Before an empty entry nothing takes over: the object leaves on its own, and the one after the gap grows in from
// nothing a pause later.
TEST_F(Effects, SequencedObjectsLeaveAloneBeforeAGapAndTheNextGrowsInFromNothing) {
    const Nodes pages{kids[0], kids[1]};
    Add<SequentialUIAnimator>([&](auto& self) {
        self.uiObjects = {kids[0], {}, kids[1]};
        self.loopAnimation = false;
    });
    for (auto [time, shown] : {std::pair{1.6f, "#."}, {1.9f, "#."}, {2.2f, ".."}, {2.9f, ".."}, {3.25f, ".#"}}) {
        At(time);
        EXPECT_EQ(Shown(pages), shown) << time;
    }
    EXPECT_NEAR(Scale(1), 0.5f, 0.05);
}

/// Everything that an effect can change on the stage, flattened, so that two moments can be compared.
std::vector<float> Look(const Node& node) {
    std::vector<float> look{node.AnchoredPosition().x, node.AnchoredPosition().y,      node.Scale().x, node.Scale().y,
                            node.Rotation(),           node.IsActiveSelf() ? 1.f : 0.f};
    if (const auto group = node.Get<CanvasGroup>()) look.push_back(group->alpha);
    if (const auto label = node.Get<Label>()) look.push_back(static_cast<float>(label->visibleCharacters));
    if (const auto graphic = node.Get<Graphic>()) look.push_back(graphic->color.a);
    for (const auto& child : node.Children()) std::ranges::copy(Look(*child), std::back_inserter(look));
    return look;
}

bool Differ(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return true;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::abs(a[i] - b[i]) > 1e-4f) return true;
    }
    return false;
}

/// An effect whose motion ends at `end` seconds and, if it repeats, comes to the same end again every `period`.
struct Timing {
    const char* name;
    std::function<void(Effects&)> place;
    float end;
    float period = 0;
};

void PrintTo(const Timing& timing, std::ostream* out) { *out << timing.name; }

struct EffectTimings : Effects, testing::WithParamInterface<Timing> {};

TEST_P(EffectTimings, MovesUntilItsStatedEndAndThenRests) {
    const Timing& timing = GetParam();
    timing.place(*this);
    const auto lookAt = [&](float seconds) {
        At(seconds);
        return Look(stage);
    };
    for (int cycle = 0; cycle < (timing.period > 0 ? 2 : 1); ++cycle) {
        const float end = timing.end + static_cast<float>(cycle) * timing.period;
        // A few frames either way, as each wait ends on a frame.
        const auto moving = lookAt(end - 0.15f);
        EXPECT_TRUE(Differ(moving, lookAt(end - 0.06f))) << "still moving just before " << end;
        const auto resting = lookAt(end + 0.06f);
        EXPECT_FALSE(Differ(resting, lookAt(end + 0.25f))) << "at rest just after " << end;
    }
}

constexpr float kFrame = 1 / 60.f;

// The ends follow from each effect's own defaults.
INSTANTIATE_TEST_SUITE_P(
    Table, EffectTimings,
    testing::Values(
        // Four stamps of 0.35 s, 0.15 s apart, after a frame.
        Timing{"Stamps",
               [](Effects& on) {
                   on.Add<AccountLevelUpPresentation>([&](auto& self) {
                         self.levelUpObjects = on.kids;
                     }).PlayPresentation();
               },
               kFrame + 3 * 0.15f + 0.35f},
        // Ten characters at 20 a second, after 0.5 s.
        Timing{"Typewriter",
               [](Effects& on) {
                   on.stage.Add<Label>("0123456789");
                   on.Add<AnimatedTextDisplay>();
               },
               0.5f + 10 / 20.f},
        // Out and back in 1 s, again every 1.5 s.
        Timing{"CardSpread",
               [](Effects& on) {
                   on.Add<CardSpreadAnimation>([](auto& self) { self.playOnStart = self.loopAnimation = true; });
               },
               1, 1.5f},
        // Out in 0.5 s, a hold of 1 s, back in 0.5 s, and again 0.5 s later.
        Timing{"Squad",
               [](Effects& on) {
                   on.Add<DisplaySquadSetup>([](auto& self) {
                       self.SetPlayOnWake(true);
                       self.SetLoop(true);
                   });
               },
               2, 2.5f},
        // A push of 0.5 s every 3 s.
        Timing{"Promotion",
               [](Effects& on) {
                   on.Add<UnitPromotionEffect>([&](auto& self) { self.spineGraphics = {on.kids[0], on.kids[1]}; });
               },
               3.5f, 3},
        // After 5 s a swell of 0.5 s, then three hops of 0.5 s, 0.1 s apart; and 5 s later again.
        Timing{"GiftBox",
               [](Effects& on) {
                   on.Add<BugFixedGiftBoxAndGemsAnimator>([&](auto& self) {
                       self.giftBox = on.kids[0];
                       self.gems = {on.kids[1], on.kids[2], on.kids[3]};
                       self.gemJumpHeight = 20;
                   });
               },
               5 + 0.5f + 0.2f + 0.5f, 0.5f + 0.2f + 0.5f + 5},
        // A turn of 0.45 s after each rest of 2 s.
        Timing{"Door",
               [](Effects& on) {
                   on.Add<SpineRevolvingDoorUI>([&](auto& self) {
                       self.spineSlots = {on.kids[0], on.kids[1], on.kids[2]};
                   });
               },
               2.45f, 2.45f},
        // Grow, two pulses and shrink of 0.5 s each, then a pause of 1 s.
        Timing{"ValueBadge",
               [](Effects& on) {
                   on.Add<ValuePercentageAnimator>([&](auto& self) {
                       self.percentText = on.kids[0];
                       self.valueText = on.kids[1];
                   });
               },
               2, 3},
        // A cross-fade of 1 s every 3 s.
        Timing{"CrossFade",
               [](Effects& on) {
                   on.Add<SequentialObjectFader>([&](auto& self) { self.fadeObjects = {on.kids[0], on.kids[1]}; });
               },
               1, 3},
        // Two items of 1 s each, one after the other.
        Timing{"StagedReveal",
               [](Effects& on) {
                   on.Add<FadeInEffect>([&](auto& self) { self.itemsToFadeIn = {{on.kids[0]}, {on.kids[1]}}; });
               },
               2},
        Timing{"DirectedReveal",
               [](Effects& on) {
                   on.Add<UIElementDirector>([&](auto& self) { self.itemsToFadeIn = {{on.kids[0]}, {on.kids[1]}}; });
               },
               2},
        // Two pulses of 0.3 + 1 + 0.3 s, 0.5 s apart.
        Timing{"Highlights",
               [](Effects& on) {
                   on.Add<UISequentialHighlighter>([&](auto& self) {
                       self.objectsToHighlight = {on.kids[0], on.kids[1]};
                   });
               },
               1.6f + 0.5f + 1.6f},
        // A page grows in for 0.5 s and holds 1 s, steps aside for 0.2 s and leaves in 0.3 s as the next grows in;
        // after 1 s the last holds 1 s more and leaves alone in 0.5 s.
        Timing{"Pages",
               [](Effects& on) {
                   on.Add<SequentialUIAnimator>([&](auto& self) {
                       self.uiObjects = {on.kids[0], on.kids[1]};
                       self.loopAnimation = false;
                   });
               },
               0.5f + 1 + 0.5f + 1 + 0.5f + 1 + 0.5f},
        // A press just after the start: the front glow fades in 1 s, and all stays for 3 s more.
        Timing{"GlowBurst",
               [](Effects& on) {
                   on.Add<GlowParticleEffectController>([&](auto& self) {
                       self.triggerButton = on.button;
                       self.backGlowImage = on.kids[0]->Add<Image>();
                       self.frontGlowImage = on.kids[1]->Add<Image>();
                   });
                   on.At(0.1f);
                   on.button.OnClick();
               },
               0.1f + 1},
        // A press just after the start: the glow fades in 0.5 s and the unlocked look holds for 3 s more.
        Timing{"Unlock",
               [](Effects& on) {
                   on.Add<LabelUnlockEffect>([&](auto& self) {
                       self.unlockButton = on.button;
                       self.lockIconImage = on.kids[0];
                       self.targetImage = on.kids[1]->Add<Image>();
                   });
                   on.At(0.1f);
                   on.button.OnClick();
               },
               0.1f + 0.5f},
        // Orbits of 2.5 s, a merge of 0.4 s, a pause of 0.04 s and wings of 0.45 s, and again after 0.35 s.
        Timing{"Knight",
               [](Effects& on) {
                   on.Add<KnightIconEvolutionEffect>([&](auto& self) {
                       self.knightIcon = on.kids[0];
                       self.leftWing = on.kids[1];
                       self.rightWing = on.kids[2];
                       self.yellowOrbTemplate = self.purpleOrbTemplate = Effects::Orb;
                   });
               },
               2.5f + 0.4f + 0.04f + 0.45f, 2.5f + 0.4f + 0.04f + 0.45f + 0.35f}),
    [](const auto& info) { return std::string(info.param.name); });

using EffectsInGame = GameTest;

TEST_F(EffectsInGame, TheLevelUpPopupStampsItsPartsInTurnAndClosesByItself) {
    StartAt({1, 4});
    Wait(1);
    OpenScreen("AccountLevelUpUIController");
    const auto shown = [&] {
        std::string marks;
        for (const char* part : {"account_level_up_title", "value", "value#2"})
            marks += IsVisible(std::string("AccountLevelUpUIController/") + part) ? '#' : '.';
        return marks;
    };
    double now = 0;
    for (auto [time, parts] : {std::pair{0.05, "#.."}, {0.3, "##."}, {0.9, "###"}}) {
        Wait(time - std::exchange(now, time));
        EXPECT_EQ(shown(), parts) << time;
    }
    EXPECT_EQ(Text("AccountLevelUpUIController/value#2"), "8");
    Wait(0.7);
    EXPECT_FALSE(IsOpen("AccountLevelUpUIController"));
}

// The hero package stays built between visits. Each time it is opened, the four heroes on its bundle step apart and
// back again and go on doing so, however the last visit left them.
TEST_F(EffectsInGame, TheHeroBundlesSquadStepsApartOnEveryVisit) {
    StartAt({1, 4});
    Wait(1);
    OpenScreen("HeroPackageUIController");
    const Nodes squad = scene::Find<DisplaySquadSetup>()->GetNode().Children();
    Wait(1.2);
    EXPECT_THAT(Xs(squad), ElementsAre(-84, -20, 44, 108)) << "apart on the first visit";
    Back();
    Wait(1);
    OpenScreen("HeroPackageUIController");
    double now = 0;
    for (auto [time, xs, story] : {std::tuple{0.65, std::vector{-84, -20, 44, 108}, "apart again"},
                                   {3.0, {-84, -28, 28, 84}, "back for a rest"},
                                   {4.8, {-84, -20, 44, 108}, "and apart once more"}}) {
        Wait(time - std::exchange(now, time));
        EXPECT_EQ(Xs(squad), xs) << story;
    }
}

TEST_F(EffectsInGame, ThePackageIconStepsItsUnitsAlongTheLine) {
    Launch();
    auto& icon = scene::Root().AddChild().Add<UnitPackageIconRevolvingAnimation>();
    icon.slot3_left = {-50, 0};
    icon.slot3_right = {50, 0};
    icon.Play({1, 999'999, 2, 3});
    auto figures = icon.GetNode().Children();
    std::ranges::sort(figures, {}, [](const auto& figure) { return figure->AnchoredPosition().x; });
    Wait(3.5f);
    EXPECT_THAT(Xs(figures), ElementsAre(50, -50, 0));
    EXPECT_EQ(figures[2]->SiblingIndex(), 2);
    icon.Play({});
    EXPECT_FALSE(icon.IsActiveSelf());
}

TEST_F(EffectsInGame, ThePackageIconStartsOnTheClockAndTurnsOnlyWhileTheGameRuns) {
    Launch();
    auto& icon = scene::Root().AddChild().Add<UnitPackageIconRevolvingAnimation>();
    icon.slot3_left = {-50, 0};
    icon.slot3_right = {50, 0};
    icon.slot3_center = {0, 80};
    const auto shown = [&] {
        std::vector<Ref<Node>> figures;
        for (const auto& figure : icon.GetNode().Children()) {
            if (figure->IsActiveSelf()) figures.push_back(figure);
        }
        return figures;
    };

    icon.Play({1});
    Wait(0.6);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0]->AnchoredPosition(), (Vec2{0, 80}));
    EXPECT_FLOAT_EQ(shown()[0]->Scale().x, 2);

    Time::SetScale(0);
    icon.Play({1, 2, 3});
    auto figures = shown();
    ASSERT_EQ(figures.size(), 3u);
    std::ranges::sort(figures, {}, [](const auto& figure) { return figure->AnchoredPosition().x; });
    Wait(5);
    EXPECT_THAT(Xs(figures), ElementsAre(-50, 0, 50)) << "the middle of the line, not the single unit's place";
    EXPECT_FLOAT_EQ(figures[1]->Scale().x, 2);
    EXPECT_FLOAT_EQ(figures[0]->Scale().x, 1.7f);
    Time::SetScale(1);
    // The start came while the game stood still: a step's move, the pause and the next move bring it one place on.
    Wait(0.4 + 2 + 0.4 + 0.2);
    EXPECT_THAT(Xs(figures), ElementsAre(50, -50, 0));
}

TEST_F(EffectsInGame, TheLobbysPackageIconSwapsTwoUnitsAtTheirScales) {
    StartAt({1, 16});
    const auto carousel = scene::Find<UnitPackageIconRevolvingAnimation>();
    ASSERT_TRUE(carousel);
    scene::Find<UnitPackageIcon>()->RefreshUI();
    std::vector<Ref<Node>> figures;
    for (const auto& figure : carousel->GetNode().Children()) {
        if (figure->IsActiveSelf()) figures.push_back(figure);
    }
    ASSERT_EQ(figures.size(), 2u);
    std::ranges::sort(figures, {}, [](const auto& figure) { return figure->Scale().x; });
    const Ref<Node> rear = figures[0], front = figures[1];
    // At rest both show, one in front of the other.
    EXPECT_FLOAT_EQ(front->Scale().x, 2);
    EXPECT_FLOAT_EQ(rear->Scale().x, 1.7f);
    EXPECT_GT(front->SiblingIndex(), rear->SiblingIndex());
    Wait(0.5 + 0.3);
    EXPECT_GT(rear->SiblingIndex(), front->SiblingIndex()) << "the incoming one comes in front half-way";
    Wait(0.5);
    EXPECT_FLOAT_EQ(rear->Scale().x, 2);
}

TEST_F(EffectsInGame, OverlaysFadeForAsLongAsAListIsDragged) {
    Ref<ScrollView> list;
    Ref<Node> overlay;
    scene::Build([&] {
        Node& root = scene::Root().AddChild();
        root.Add<Canvas>(30000);
        auto view = kit::Box(root).List();
        view.Group().Size(100, 5000);
        list = view;
        overlay = root.AddChild();
        auto& fader = root.Add<ScrollDrivenUIFader>();
        fader.scrollRect = list;
        fader.uiElementsToFade = {overlay};
    });
    Wait(0.1f);
    list->OnBeginDrag({{500, 500}, {}, {500, 500}});
    list->OnDrag({{500, 1500}, {0, 1000}, {500, 500}});
    Wait(0.5f);
    EXPECT_EQ(effects::GroupOf(*overlay).alpha, 0);
    list->OnEndDrag({});
    Wait(0.5f);
    EXPECT_EQ(effects::GroupOf(*overlay).alpha, 1);
}

}  // namespace
}  // namespace bf
