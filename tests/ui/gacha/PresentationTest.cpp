#include "core/rewards/RewardItem.h"
#include "drive/openers/Openers.h"
#include "ui/gacha/boost_packs/BoostPackResultUIController.h"
#include "ui/gacha/presentations/BoxOpeningController.h"
#include "ui/gacha/presentations/GachaBoxOpeningController.h"
#include "ui/gacha/result/GachaResultBackgroundColor.h"
#include "ui/gacha/result/GachaResultUIController.h"
#include "ui/gacha/result/GachaRewardItem.h"
#include "ui/gacha/summon/SummonResultUIController.h"
#include "ui/progression/units/CardItem.h"
#include "ui/shop/ShopTest.h"

namespace bf {
namespace {

/// Each show is watched a little before and a little after the moment that its timings give for a step.
class PresentationTest : public ShopTest {
protected:
    static constexpr double kMargin = 0.05;

    void SetUp() override { StartAt({.stage = 5}); }

    /// Waits until just before `seconds` have passed since `start`, expects `before`, then just after, `after`.
    template <class Probe>
    void ExpectChangeAt(double& clock, double seconds, Probe probe, bool before, bool after) {
        Wait(seconds - kMargin - clock);
        EXPECT_EQ(probe(), before) << "just before " << seconds << " s";
        Wait(2 * kMargin);
        EXPECT_EQ(probe(), after) << "just after " << seconds << " s";
        clock = seconds + kMargin;
    }
};

TEST_F(PresentationTest, ABoxIsSqueezedOpenedAndPoursItsItemsIntoACentredGrid) {
    Open("BoxOpeningController");
    const auto show = scene::Find<BoxOpeningController>();
    show->normalItemMinCount = show->normalItemMaxCount = 7;
    const auto epicUsable = [] { return IsTappable("BoxOpeningController/epic"); };

    // A squeeze of 0.3 s, then seven items 0.2 s apart; the fade (0.5 s) and the burst (1 s) end sooner.
    Tap("BoxOpeningController/normal");
    double clock = 0;
    ExpectChangeAt(clock, 0.3 + 7 * 0.2, epicUsable, false, true);
    Wait(0.2);
    const Node& items = *show->GetNode().Find("items");
    ASSERT_EQ(items.ChildCount(), 7);
    EXPECT_EQ(items.Find("sample_0")->AnchoredPosition(), Vec2(-300, 75));
    EXPECT_EQ(items.Find("sample_4")->AnchoredPosition(), Vec2(300, 75));
    EXPECT_EQ(items.Find("sample_6")->AnchoredPosition(), Vec2(-150, -75));
    EXPECT_FLOAT_EQ(items.Find("sample_6")->Scale().x, 1);

    // Another tap starts afresh; one item sits at the middle.
    show->normalItemMinCount = show->normalItemMaxCount = 1;
    Tap("BoxOpeningController/normal");
    Wait(0.3 + 1 + kMargin);
    ASSERT_EQ(items.ChildCount(), 1);
    EXPECT_EQ(items.Find("sample_0")->AnchoredPosition(), Vec2(0, 0));
}

TEST_F(PresentationTest, ABoxOfNoKnownKindOrWithoutItsSampleStillOpensAndGivesBackItsButtons) {
    Open("BoxOpeningController");
    const auto show = scene::Find<BoxOpeningController>();
    const Node& items = *show->GetNode().Find("items");
    const auto open = [&](BoxOpeningController::BoxType kind) {
        show->StartOpeningSequence(kind);
        Wait(0.3 + 1 + kMargin);
        EXPECT_TRUE(IsTappable("BoxOpeningController/normal") && IsTappable("BoxOpeningController/epic"));
        EXPECT_EQ(items.ChildCount(), 0);
    };

    const auto unknown = static_cast<BoxOpeningController::BoxType>(2);
    EXPECT_EQ(show->GetRandomItemCount(unknown), 0);
    open(unknown);

    show->testItem = {};
    testing::internal::CaptureStderr();
    open(BoxOpeningController::BoxType::Epic);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("template is not assigned"));
}

TEST_F(PresentationTest, AGachaBoxDropsInThenOpensOnceAndFliesItsRewardToTheMiddle) {
    Open("GachaBoxOpeningController");
    const auto show = scene::Find<GachaBoxOpeningController>();
    const auto openUsable = [] { return IsTappable("GachaBoxOpeningController/open"); };
    const auto spawnUsable = [] { return IsTappable("GachaBoxOpeningController/spawn"); };
    EXPECT_FALSE(openUsable());

    Tap("GachaBoxOpeningController/spawn");
    double clock = 0;
    ExpectChangeAt(clock, 0.5, openUsable, false, true);
    EXPECT_FALSE(spawnUsable());

    // The reward flies for 0.8 s, while it grows for 0.5 s and the box shakes for 0.3 s.
    Tap("GachaBoxOpeningController/open");
    clock = 0;
    ExpectChangeAt(clock, 0.8, spawnUsable, false, true);
    const auto rewards = show->GetNode().Find("stage/rewards")->Children();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards.front()->AnchoredPosition(), show->rewardCenterPosition);
    EXPECT_FLOAT_EQ(rewards.front()->Scale().x, 1);
    EXPECT_FALSE(openUsable());

    // A new box clears the last one's reward.
    Tap("GachaBoxOpeningController/spawn");
    Wait(0.1);
    EXPECT_TRUE(show->GetNode().Find("stage/rewards")->Children().empty());
}

// A sample without its picture still opens the box and plays an effect; a box whose effects go by other names opens
// with none, says so, and still hands back its button for the next box.
TEST_F(PresentationTest, AGachaBoxOpensWithoutTheRewardOrTheEffectThatItLacks) {
    Open("GachaBoxOpeningController");
    const auto show = scene::Find<GachaBoxOpeningController>();
    const Node& stage = *show->GetNode().Find("stage");
    const auto count = [](const Node& parent) {
        return std::ranges::count_if(parent.Children(), [](const Ref<Node>& child) { return child->IsActiveSelf(); });
    };
    const struct { bool hasPicture, hasKnownEffects; } cases[] = {{false, true}, {true, false}};
    const auto picture = show->testRewards.front().build;
    for (const auto& [hasPicture, hasKnownEffects] : cases) {
        SCOPED_TRACE(hasPicture ? "effects under other names" : "a sample without its picture");
        show->testRewards.front().build = hasPicture ? picture : nullptr;
        if (!hasKnownEffects) show->normalEffectName = show->rareEffectName = show->epicEffectName = "Sparkles";
        Tap("GachaBoxOpeningController/spawn");
        Wait(0.5 + kMargin);
        testing::internal::CaptureStderr();
        Tap("GachaBoxOpeningController/open");
        Wait(1);
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_EQ(count(*stage.Find("rewards")), hasPicture ? 1 : 0);
        EXPECT_EQ(count(*stage.Find("effects")), hasKnownEffects ? 1 : 0);
        EXPECT_EQ(logged.find("No valid effects found. Available children: 3") != std::string::npos, !hasKnownEffects);
        EXPECT_TRUE(IsTappable("GachaBoxOpeningController/spawn"));
    }
}

TEST_F(PresentationTest, ABoostPackTearsOpenAndAnOwnedCardTurnsIntoItsCoins) {
    // Four cards, of which the second was owned: the first shows at 1.1 s, the rest 0.1 s apart, and the buttons
    // after the last.
    OpenScreen("BoostPackResultUIController");
    const auto closable = [] { return IsVisible("BoostPackResultUIController/close"); };
    const auto shown = []<class Cell>(std::type_identity<Cell>) {
        const auto cells = BoostPackResultUIController::Instance()->GetNode().GetAllInChildren<Cell>();
        return std::ranges::count_if(cells, [](const auto& cell) { return cell->GetNode().IsActiveInHierarchy(); });
    };
    const auto shownCards = [&] { return shown(std::type_identity<GachaRewardItem>{}); };
    double clock = 0;
    ExpectChangeAt(
        clock, 1.1, [&] { return shownCards() > 0; }, false, true);

    // Each cell springs up to its full size in 0.2 s.
    const auto firstCell = [] {
        for (const auto& cell : BoostPackResultUIController::Instance()->GetNode().GetAllInChildren<GachaRewardItem>())
            if (cell->GetNode().IsActiveInHierarchy()) return cell->GetNode().Scale().x;
        return 0.f;
    };
    Wait(1.1 + 0.15 - clock);
    EXPECT_NE(firstCell(), 1) << "still springing";
    Wait(0.08);
    EXPECT_FLOAT_EQ(firstCell(), 1) << "at full size";
    clock = 1.1 + 0.23;
    ExpectChangeAt(clock, 1.1 + 4 * 0.1, closable, false, true);
    EXPECT_EQ(shownCards(), 4);

    // The owned card, shown at 1.2 s, turns half a second later.
    const auto turned = [&] { return shown(std::type_identity<RewardItem>{}) == 1; };
    ExpectChangeAt(clock, 1.2 + 0.5, turned, false, true);

    // The popup fades out on what it showed: neither the cards nor the coins of the owned one vanish first.
    Tap("BoostPackResultUIController/close");
    Wait(0.1);
    EXPECT_EQ(shownCards(), 4);
    EXPECT_EQ(shown(std::type_identity<RewardItem>{}), 1);
}

// The result's background flashes a rarity's bright colour and fades to its dark one: a rarity that comes mid-fade
// starts again from its own bright colour, a fade of no length lands on the dark colour at once, and a screen that is
// hidden mid-fade comes back neutral.
TEST_F(PresentationTest, TheResultsBackgroundFlashesARaritysColourAndFadesOnlyWhileShown) {
    using Rarity = GachaResultBackgroundColor::GachaRarity;
    OpenScreen("GachaResultUIController");
    Wait(3);
    const auto background = GachaResultUIController::Instance()->GetNode().GetInChildren<GachaResultBackgroundColor>();
    const auto shown = [&] { return background->targetImage->color; };

    background->ChangeBackgroundColor(Rarity::Rare);
    Wait(0.5);
    EXPECT_NE(shown(), background->rareBrightColor);
    EXPECT_NE(shown(), background->rareDarkColor);
    background->ChangeBackgroundColor(Rarity::Epic);
    EXPECT_EQ(shown(), background->epicBrightColor) << "a new rarity mid-fade";
    Wait(background->transitionDuration + 0.1);
    EXPECT_EQ(shown(), background->epicDarkColor);

    background->transitionDuration = 0;
    background->ChangeBackgroundColor(Rarity::Normal);
    EXPECT_EQ(shown(), background->normalDarkColor) << "a fade of no length";

    background->transitionDuration = 1;
    background->ChangeBackgroundColor(Rarity::Rare);
    Wait(0.3);
    background->GetNode().SetActive(false);
    EXPECT_EQ(shown(), background->defaultColor) << "hidden mid-fade";
    Wait(1);
    background->GetNode().SetActive(true);
    EXPECT_EQ(shown(), background->defaultColor);
}

TEST_F(PresentationTest, ASummonFlipsItsCardsATenthOfASecondApart) {
    const auto summon = SummonResultUIController::Instance();
    const auto closable = [] { return IsVisible("SummonResultUIController/close"); };
    summon->SetOnUI(std::vector<int>(10, 1));
    double clock = 0;
    ExpectChangeAt(clock, 10 * 0.1 + 0.3, closable, false, true);
    for (const auto& card : summon->GetNode().GetAllInChildren<CardItem>())
        EXPECT_FLOAT_EQ(card->GetNode().Scale().x, 0.9f);

    summon->SetOnUI({1});
    clock = 0;
    ExpectChangeAt(clock, 1 * 0.1 + 0.3, closable, false, true);
    EXPECT_FLOAT_EQ(summon->GetNode().GetInChildren<CardItem>()->GetNode().Scale().x, 1);
}

}  // namespace
}  // namespace bf
