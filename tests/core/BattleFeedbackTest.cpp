/*
 * Checks the feedback a battle shows and plays, with no battle behind it: numbers, gauges, figures
 * and sounds. Each test builds its component straight into the scene, calls it and reads back the
 * nodes or renderers it drives. Whatever takes time is moved on with RunFrames, whose argument is
 * in seconds, so the limits on either side of an effect's length are part of the expectations.
 */
#include <gtest/gtest.h>

#include "core/gauges/DamageFx.h"
#include "core/gauges/VitalGaugeController.h"
#include "core/skeleton/SpineRenderController.h"
#include "core/skeleton/SpineSwitcher.h"
#include "core/skeleton/SpineUITransform.h"
#include "core/sound/SfxController.h"
#include "engine/Frames.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"

namespace bf {
namespace {

// One object plays every number in turn, so each row also shows that nothing of the previous text
// is left over.
TEST(DamageFx, WritesBigNumbersShortAndASecondNumberReplacesTheFirst) {
    const auto number = scene::Instantiate(scene::Root(), DamageFx::Build);
    const auto shown = [&] { return number->GetNode().GetInChildren<WorldText>()->text; };
    // A hit that its two decimals round up to a thousand of its scale reads in the next scale.
    for (const auto& [hit, text] : {std::pair{7, "7"},
                                    {9999, "9999"},
                                    {10000, "10K"},
                                    {123456, "123.46K"},
                                    {11125, "11.13K"},
                                    {999'994, "999.99K"},
                                    {999'995, "1M"},
                                    {999'999, "1M"},
                                    {999'999'999, "1B"},
                                    {2'147'483'647, "2.15B"}}) {
        // Short forms begin at 10000 and drop trailing zeros. 999'994 is 999.994K and stays
        // 999.99K, but 999'995 would round to 1000.00K and so is written 1M.
        number->PlayDamageFx(hit, {}, Enums::DamageColor::Red, {}, false);
        EXPECT_EQ(shown(), text) << hit;
    }

    // Collects the names of the callbacks that ran, so a lost, doubled or misplaced call shows in
    // the string.
    std::string ended;
    number->PlayDamageFx(
        12, {}, Enums::DamageColor::Red, [&] { ended += "first"; }, false);
    RunFrames(0.2f);
    number->PlayHealFx(
        7, {}, [&] { ended += "second"; }, false);
    RunFrames(0.2f);
    // The heal is 0.2 s old here and still running. By 0.35 s it has ended, and "second" alone
    // proves that the replaced number's callback was dropped, neither run at the replacement nor
    // later.
    EXPECT_EQ(ended, "");
    RunFrames(0.15f);
    EXPECT_EQ(ended, "second");
}

TEST(VitalGauge, LaysTheShieldBesideTheHealthOrOverItsEnd) {
    struct Case {
        double hp, shield, max;
        float hpShare, shieldStart, shieldShare;
    };
    const auto gauge =
        scene::Instantiate(scene::Root(), VitalGaugeController::Build, VitalGaugeController::GaugeType::Unit);
    const Vec2 ends = gauge->GAUGE_POSITION_X_RANGE;
    // The last row has a maximum of zero: every share must come out as 0 instead of the result of
    // a division by zero.
    for (const Case& row : {Case{50, 30, 100, 0.5f, 0.5f, 0.3f},
                            {90, 30, 100, 0.9f, 0.7f, 0.3f},
                            {50, 0, 100, 0.5f, 0.5f, 0},
                            {5, 5, 0, 0, 0, 0}}) {
        gauge->SetGauge(row.hp, row.shield, row.max);
        const Node& shield = gauge->spGauge->GetNode();
        EXPECT_FLOAT_EQ(gauge->hpGauge->GetNode().Scale().x, row.hpShare);
        // Turns the shield's position back into a share of the way between the gauge's ends, so
        // the expectation does not depend on the gauge's width. The trip through a position costs
        // some precision, hence the tolerance.
        EXPECT_NEAR(InverseLerp(ends.x, ends.y, shield.LocalPosition().x), row.shieldStart, 1e-5);
        EXPECT_FLOAT_EQ(shield.Scale().x, row.shieldShare);
    }
}

TEST(VitalGauge, GreysWhileInvincibleAndWithoutAnEndUntilItIsSetUpAgain) {
    const auto gauge =
        scene::Instantiate(scene::Root(), VitalGaugeController::Build, VitalGaugeController::GaugeType::Fortress);
    // Health bar and background must both darken; white, the untouched colour, has a red of 1.
    const auto isGrey = [&] { return gauge->hpGauge->color.r < 1 && gauge->backgroundSpriteRenderer->color.r < 1; };
    gauge->SetInvincible(10);
    RunFrames(9.9f);
    EXPECT_TRUE(isGrey());
    RunFrames(0.2f);
    EXPECT_FALSE(isGrey());
    // A duration of 0 means no end, not an end at once: the gauge is still grey 30 s later, and
    // Initialize is what clears it.
    gauge->SetInvincible(0);
    RunFrames(30);
    EXPECT_TRUE(isGrey());
    gauge->Initialize(VitalGaugeController::GaugeType::Fortress, true);
    EXPECT_EQ(gauge->hpGauge->color, Color::White());
}

// A flash takes its closing colour from the state at its end, not from the one at its start.
TEST(SpineRenderController, FlashesOnceAndReturnsToTheStateOfTheMoment) {
    using Tint = SpineRenderController;
    auto& figure = scene::Root().AddChild().Add<SkeletonRenderer>();
    auto& tint = figure.GetNode().Add<Tint>(figure);
    tint.Initialized();

    tint.PlayHitColorFx();
    RunFrames(0.07f);
    EXPECT_EQ(figure.black, Tint::HitColor);
    // This hit lands during the first flash and must not restart it. The colour is checked 0.05 s
    // later, at 0.12 s, when the first flash is over but a restarted one, still shown at 0.07 s of
    // age, would not be.
    tint.PlayHitColorFx();
    // Written directly instead of through SetSkinColor, so the freeze colour seen below can come
    // only from the flash ending.
    tint.currentColorState = Tint::ColorState::Freeze;
    RunFrames(0.05f);
    EXPECT_EQ(figure.black, Tint::FreezeColor);

    // A red figure does not flash at all, while a frozen one does, as the next steps show.
    tint.SetSkinColor(Tint::ColorState::Red);
    tint.PlayHitColorFx();
    EXPECT_EQ(figure.black, Tint::RedColor);

    // Freezing a figure that is frozen already does not cut its flash short.
    tint.SetSkinColor(Tint::ColorState::Freeze);
    tint.PlayHitColorFx();
    tint.SetSkinColor(Tint::ColorState::Freeze);
    EXPECT_EQ(figure.black, Tint::HitColor);
}

TEST(SpineForInGame, KeepsItsSkeletonForAnUnknownKeyAndHidesForAnEmptyOne) {
    auto& view = scene::Root().AddChild().Add<SkeletonRenderer>();
    auto& switcher = view.GetNode().Add<SpineForInGame>();
    const SkeletonData* wizard = SkeletonData::Get("unit_5");
    // Key 1005 is listed but has no skeleton, which hides the figure; 99 is not listed, which
    // leaves the present one standing.
    switcher.skeletonDataAssetDict = {{5, wizard}, {1005, nullptr}};

    switcher.SetSpine(5);
    switcher.SetSpine(99);
    EXPECT_EQ(view.Data(), wizard);
    EXPECT_TRUE(view.IsEnabled());
    switcher.SetSpine(1005);
    EXPECT_FALSE(view.IsEnabled());
}

TEST(SpineForUI, TintsAtOnceWithoutADurationAndElseFadesOverIt) {
    auto& view = scene::Root().AddChild().Add<SkeletonGraphic>();
    auto& switcher = view.GetNode().Add<SpineForUI>();
    switcher.SetColor(Color::Black(), 0);
    EXPECT_EQ(view.color, Color::Black());
    switcher.SetColor(Color::White(), 1);
    // Halfway from black to white is 0.5, with some room for the length of a frame. The next run
    // goes past the full second, after which the colour must be exactly white.
    RunFrames(0.5f);
    EXPECT_NEAR(view.color.r, 0.5f, 0.02f);
    RunFrames(0.6f);
    EXPECT_EQ(view.color, Color::White());
}

// A hero's offsets give its size whatever it is; other figures take theirs only where asked, and never a size of none.
TEST(SpineUITransform, PlacesAFigureByItsEntryAndSizesItAsItsKindAsks) {
    const SkeletonData* wizard = SkeletonData::Get("unit_5");
    const struct {
        bool isHero, isCustomScale;
        float storedScale, scale;
    } cases[] = {{false, true, 0, 1}, {false, true, 1.5f, 1.5f}, {false, false, 1.5f, 0.8f}, {true, false, 0, 0}};
    // A stored size of 0 becomes 1 for an ordinary figure with a custom scale, but is taken as it
    // is for a hero. Without a custom scale the ordinary figure ignores its stored 1.5.
    for (const auto& row : cases) {
        auto& node = scene::Root().AddChild();
        // 0.8 appears in no entry, so a scale that was left alone can be told from one that was
        // set.
        node.SetScale(0.8f);
        auto& place = row.isHero ? node.Add<SpineUITransform_Hero>() : node.Add<SpineUITransform>();
        place.isCustomScale = row.isCustomScale;
        place.spineDict = {{wizard, {12, -30}, row.storedScale}};
        // Neither no skeleton nor one without an entry may move the node.
        place.SetPos(nullptr);
        place.SetPos(SkeletonData::Get("unit_3"));
        EXPECT_EQ(node.AnchoredPosition(), Vec2{}) << row.storedScale;
        place.SetPos(wizard);
        EXPECT_EQ(node.AnchoredPosition(), (Vec2{12, -30})) << row.storedScale;
        EXPECT_EQ(node.Scale().x, row.scale) << row.isHero << row.storedScale;
    }
}

TEST(SfxController, RotatesItsPoolsAndHasAClipForEverySound) {
    const auto hub = SfxController::Instance();
    std::vector<int> order;
    // The pool steps on before it hands out a source, so the first is index 1 and the third wraps
    // to 0. The sequence counts from an unused pool; an earlier draw from it would shift the
    // numbers.
    for (int i = 0; i < 4; ++i) order.push_back(hub->Sfx_Gold_Fx()->GetNode().SiblingIndex());
    EXPECT_EQ(order, (std::vector{1, 2, 0, 1}));
    // An array without sources returns nothing.
    EXPECT_FALSE(scene::Root().AddChild().Add<AudioSourceArray>().GetAudioSource());

// Sounds.inc names its sounds through these two macros. Both expand to the same check here, so a
// sound added to that list is tested without a change to this file, and #Name tells which one
// failed.
#define BF_SOUND(Name) EXPECT_GT(hub->Name()->ClipLength(), 0) << #Name;
#define BF_SOUND_POOL BF_SOUND
#include "core/sound/Sounds.inc"
}

}  // namespace
}  // namespace bf
