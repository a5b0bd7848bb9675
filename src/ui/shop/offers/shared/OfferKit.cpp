/*
 * Supplies the building blocks of the offer layouts: stages, figures, floating pictures, marks and
 * buttons. A layout makes a stage with OfferStage, puts figures and pictures into its scene, and
 * hangs plates and marks on the stage itself. The helpers return the box that a caller is likely
 * to adjust next, which may be an inner label or button and not the outermost node. Sizes inside
 * the animated pieces are fractions of the size passed in, so these scale as a whole.
 */
#include "ui/shop/offers/shared/OfferKit.h"
#include <array>
#include "ui/effects/emphasis/GlowParticleEffectController.h"
#include "ui/effects/floats/BugFixedGiftBoxAndGemsAnimator.h"
#include "ui/effects/floats/UIIconOrbMagicFloat.h"
#include "ui/kit/Celebration.h"
#include "ui/progression/widgets/Progression.h"
#include "ui/progression/widgets/ProgressionKit.h"

namespace bf {

namespace kit {
namespace {

/// Where figures stand, above the stage's lower edge.
constexpr float kGroundHeight = 74;

void AddTwinkles(Box scene) {
    constexpr Vec2 kPlaces[] = {{0.2f, 0.66f}, {0.08f, 0.4f}, {0.78f, 0.62f}, {0.92f, 0.44f}, {0.66f, 0.82f}};
    float period = 1.3f;
    // The period grows before it is used, giving 1.57, 1.84, 2.11, 2.38 and 2.65, so the sparkles
    // do not pulse in step.
    for (const Vec2 place : kPlaces) scene.Icon("kit/sparkle", 34).Over(place).Add<Pulse>(1.7f, period += 0.27f);
}

}  // namespace

Sprite StageSprite(Hue hue) {
    // In the order of the hues; grey has the violet sky.
    constexpr std::array kNames{"yellow", "green", "blue", "red", "purple", "violet", "violet", "orange", "teal"};
    // The hue's number is the index, so a new hue needs a name at its own place in the table. Past
    // the ninth entry at() throws std::out_of_range.
    return Sprite(std::string("offers/stage_") + kNames.at(static_cast<size_t>(hue)));
}

StageBox OfferStage(Box parent, Hue hue, float height) {
    StageBox stage(parent.Group("stage").Height(height));
    // The clip cuts the rays and the 1000-wide strips at the scene's edge. Layers are added from
    // back to front, and the frame comes after the scene as its sibling, so figures put into the
    // scene later still lie beneath it.
    stage.scene = stage.Group("scene").Fill(11).Clip();
    stage.backdrop = stage.scene.Image(StageSprite(hue)).Fill();
    stage.scene.Rays(1000, kWhite.WithAlpha(0.5f));
    stage.scene.Image("offers/skyline").Size(1000, 250).At(kBottom);
    stage.scene.Image("offers/bunting").Size(1000, 90).At(kTop);
    AddTwinkles(stage.scene);
    stage.Image("offers/stage_frame").Fill();
    return stage;
}

Box LiveFigure(Box parent, float size) {
    Box figure = progression::Figure(parent, {size, size});
    // Keeps the figure moving when game time is slowed or paused behind a popup.
    figure.As<SkeletonGraphic>().unscaledTime = true;
    return figure;
}

// The pedestal is added first so that the figure stands in front of it. Returns the group around
// both, so moving it moves them together; AsUnit and AsHero reach the skeleton through it. For
// size 190 the pedestal is 180.5 by 49.4, lowered by 3.8.
Box StageFigure(Box scene, float size, float x) {
    Box place = scene.Group().Size(size, size).At(kBottom, {x, kGroundHeight});
    place.Image("offers/pedestal").Size(size * 0.95f, size * 0.26f).Over(kBottom, {0, -size * 0.02f});
    LiveFigure(place, size);
    return place;
}

Box AsUnit(Box figure, int unitId, int promotion) {
    progression::ShowUnit(figure.As<SkeletonGraphic>(), unitId, promotion);
    return figure;
}

Box AsHero(Box figure, Enums::HeroType hero) {
    progression::ShowHero(figure.As<SkeletonGraphic>(), hero);
    return figure;
}

Ref<Node> Orb(Node& parent, Color color, float size) {
    return Box(parent).Icon("offers/orb", size).Over(kCenter).Tint(color);
}

Box MagicPicture(Box parent, Sprite picture, float size) {
    // The outer group stays where the caller puts it, while the animation moves the icon inside.
    Box place = parent.Group().Size(size, size);
    Box icon = place.Icon(picture, size).Over(kCenter);

    auto& magic = place.Add<UIIconOrbMagicFloat>();
    magic.icon = icon;
    magic.extraFloatRoots = {icon};
    // Each template makes one orb on demand. It captures colour and size by value because it is
    // run after this function's locals are gone. For size 270 an orb is 43 across.
    for (const Color color : {kGold, kSky})
        magic.orbs.push_back([color, size](Node& into) { return Orb(into, color, 16 + size * 0.1f); });
    // Two colours with two instances each make four orbs.
    magic.instancesPerOrbTemplate = 2;
    magic.spawnHorizontalSpacing = size * 1.05f;
    magic.spawnHorizontalJitter = size * 0.08f;
    magic.spawnFrontBackVerticalOffset = size * -0.2f;
    magic.bobAmplitude = size * 0.05f;
    magic.extraBobAmplitude = size * 0.03f;
    return place;
}

Box GiftWithGems(Box parent, float size) {
    Box place = parent.Group().Size(size, size);
    auto& animator = place.Add<BugFixedGiftBoxAndGemsAnimator>();
    animator.giftBox = place.Icon("shop/gift", size).Over(kCenter);
    // The offsets are fractions of the box: at size 240 the gems are 86.4 across and sit at -86.4
    // and 91.2, both 62.4 below the middle.
    for (const float x : {-0.36f, 0.38f})
        animator.gems.push_back(place.Icon("items/diamond", size * 0.36f).Over(kCenter, Vec2{x, -0.26f} * size));
    animator.gemJumpHeight = size * 0.2f;
    animator.animationInterval = 3;
    return place;
}

Box NamePlate(Box stage, const std::string& key, Hue hue) {
    // The scale applies to the whole ribbon, so its 600 width appears as 504.
    return stage.Ribbon(key, hue).Width(600).Over(kBottom, {0, 4}).Scale(0.84f).label;
}

Box PreviewButton(Box stage) {
    Box button = stage.IconButton("preview", "kit/play", Hue::Blue, 104).At(kTopRight, {-38, -34});
    button.Caption("card_preview_pu_title").FontSize(32);
    return button;
}

ValueMark& StageValueMark(Box stage) {
    auto& mark = ValueMark::Build(stage, 190);
    Box(mark).Over(kTopLeft, {84, -84});
    return mark;
}

RewardRow& RewardWell(Box parent, float cellSize) {
    return RewardRow::Build(parent.Column().OnInset().Pad(20), cellSize);
}

Box BigBuyButton(Box parent) {
    constexpr Vec2 kSize{460, 136};
    Box place = parent.Group().Size(kSize);
    // The pulse is on the group, so the button, its glows and its sparks breathe as one.
    place.Add<Pulse>(1.04f, 1.4f);

    auto& burst = place.Add<GlowParticleEffectController>();
    // Order matters here: this glow and these sparks are added before the button to lie behind it,
    // and the second pair after it to lie in front.
    burst.backGlowImage = place.Glow(620, kGold).Hidden();
    burst.backParticleEffect = Sparks(place, 300);
    Widget button = place.Button("buy", "text_buy").Size(kSize);
    button.label.FontSize(62);
    burst.frontGlowImage = place.Glow(420).Hidden();
    burst.frontParticleEffect = Sparks(place, 160);
    burst.triggerButton = button;
    burst.glowFadeDuration = burst.effectMaintainDuration = 0.4f;
    return button;
}

Box Benefit(Box parent, Sprite picture, const std::string& key) {
    Box line = parent.Row(20).Height(112).OnInset().Pad({22, 6});
    line.Icon(picture, 92);
    // Returns the text and not the strip, so a caller can still change the wording; the text takes
    // the width the picture leaves.
    return line.Text(key, kBody).FontSize(38).Left().Grow();
}

}  // namespace kit

}  // namespace bf
