/*
 * Builds the nodes of the ordinary card and of the boss card and stores the handles that
 * ChoiceItem fills later. Both Build methods add their component to a node from CardNode and then
 * call BuildFace, which has to run before SetChoice because it assigns what SetChoice uses. The
 * boss card then gets a back and an ad mark beside the finished face.
 */
#include "battle/flow/choices/ChoiceItem.h"
#include "battle/flow/choices/ChoiceUIController_AB_Boss.h"
#include "battle/flow/choices/StarController.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/widgets/NoAdsTicketIcon.h"
#include "core/widgets/SpriteChangeController.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

using namespace kit;

// Shared by the portrait's height and the top inset of the paper, so the two meet without a gap.
constexpr float kPortraitHeight = 400;
constexpr TextStyle kAmount{.size = 72, .color = Color::Hex(0x23863f), .outlined = false};

std::vector<Sprite> SkillPictures() {
    std::vector<Sprite> pictures;
    // Picture 0 belongs to skill 1. ShowSkill subtracts 1 for this reason, so the two have to
    // change together.
    for (int skill = 1; skill < static_cast<int>(Enums::Skill::Count); ++skill) {
        pictures.push_back(ItemSpriteContainer::Instance()->skillImageDict[skill]);
    }
    return pictures;
}

Box CardNode(Node& parent) { return Box(parent).Group().Size(ChoiceItem::kSize).Tappable("card"); }

void Twinkle(Box effect, Vec2 corner, Vec2 offset, float size, float period) {
    effect.Icon("kit/sparkle", size).Over(corner, offset).Add<Pulse>(1.6f, period);
}

}  // namespace

Ref<ChoiceItem> ChoiceItem::Build(Node& parent) {
    auto& self = CardNode(parent).Add<ChoiceItem>();
    self.BuildFace();
    return self;
}

void ChoiceItem::BuildFace() {
    Box card(*this);
    // The button sits on the outer node and the visible parts under "face", so hiding cardObj
    // leaves the button's node active.
    choiceButton = card;
    Box face = card.Group("face");
    cardObj = face;
    rareFxDefaultColor = kSky;
    // The negative inset lets the glow reach 36 beyond the face on each side.
    rareFxImage = face.Image("hud/card_glow").Fill(-36).Tint(rareFxDefaultColor).Hidden();
    Box epic = face.Group("epicFx").Hidden();
    epic.Image("hud/card_glow").Fill(-36).Tint(kGold).Add<Pulse>(1.02f, 1.2f);
    epicFx = epic;
    // SetChoice indexes this list with the tier minus 1, so its order is the order of the tiers.
    const std::vector<Sprite> frames{CardSprite(Hue::Grey), CardSprite(Hue::Blue), CardSprite(Hue::Purple)};
    cardFrame = face.Image(frames.front()).Sprites(frames);

    Box portrait = face.Group().Dock(kTop, kPortraitHeight);
    portrait.Icon("kit/circle", 264).Tint(kWhite.WithAlpha(0.3f)).At(kBottom, {0, 26});
    Box figure = portrait.Group("figure").Size(270, 264).At(kBottom, {0, 30});
    choice_unitObj_unitSpine = figure.Add<SkeletonGraphic>();
    choice_unitObj_unitSpine->fitToRect = true;
    // Keeps the figure moving while the battle's time is slowed or stopped.
    choice_unitObj_unitSpine->unscaledTime = true;
    // Lies where the unit's figure stands; SetChoice shows one of the two.
    choice_skillObj_spriteChangeCont = portrait.Icon({}, 240).Sprites(SkillPictures()).At(kBottom, {0, 38});
    nameText = portrait.Text().Name("name").FontSize(46).Dock(kTop, 64, {16, 24, 16, 0});

    Box paper = face.Group().On("kit/paper").Fill({16, kPortraitHeight, 16, 32});
    // The bottom inset of 84 keeps the texts clear of the strip for the stars and the cooldown.
    Box effect = paper.Column(0).Fill({14, 12, 14, 84});
    choice_scriptOnlyText = effect.Text({}, kPrint).Name("effect").Grow();
    choice_scriptText = effect.Text({}, kPrint).Name("stat").Height(72);
    choice_valueText = effect.Value({}, kAmount).Name("value");
    starController = StarController::Build(paper, 64);
    starObject = Box(starController).Width(270).At(kBottom, {0, 18});
    // Shares the strip with the star track, which ShowStarTrack hides for the unlocks that show a
    // cooldown.
    Widget cooldown = paper.Pill("kit/clock").Name("cooldown").At(kBottom, {8, 18});
    cooltimeObj = cooldown;
    coolTimeText = cooldown.value;

    Twinkle(epic, kTopLeft, {0, -120}, 64, 0.9f);
    Twinkle(epic, kTopRight, {-30, 8}, 80, 1.3f);
    Twinkle(epic, kBottomRight, {0, 90}, 56, 1.1f);
}

Ref<BossChoiceItem> BossChoiceItem::Build(Node& parent) {
    Box card = CardNode(parent);
    auto& self = card.Add<BossChoiceItem>();
    self.BuildFace();
    Box back = card.Image(CardSprite(Hue::Red)).Name("back");
    back.Image("hud/card_back").Fill({22, 22, 22, 38});
    self.cardBack = back;
    Box adMark = card.Icon("kit/ad", 120).At(kBottom, {0, 76});
    NoAdsTicketIcon::Build(adMark);
    self.adsObj = adMark;
    return self;
}

}  // namespace bf
