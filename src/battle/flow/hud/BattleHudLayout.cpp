/*
 * Builds the node tree of the battle HUD and hands its parts to the controllers that drive them.
 * MainBattleUIController::Build makes a hidden screen and runs the steps of BattleHudLayout, each
 * of which adds one region and stores the nodes, labels and gauge fills in the controller's
 * fields. The Build functions after it make the repeated pieces, such as unit slots, skill buttons
 * and hero discs, in the same way. Little is decided here about what shows during play: the
 * controllers switch the stored objects.
 */
#include "battle/combat/effects/GainFxController.h"
#include "battle/combat/skills/SkillDrag.h"
#include "battle/flow/choices/SelectedChoiceOverviewUIController.h"
#include "battle/flow/choices/StarController.h"
#include "battle/flow/debug/DisplayUnitSpecUI.h"
#include "battle/flow/hud/HeroStateObject.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "battle/flow/hud/ReduceCooltimeAdsUIController.h"
#include "battle/flow/hud/SkillButton.h"
#include "battle/flow/hud/UnitSummonButton.h"
#include "core/Constants.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/widgets/NoAdsTicketIcon.h"
#include "core/widgets/SafeAreaHelper.h"
#include "core/widgets/SpriteChangeController.h"
#include "ui/events/raid/PVE_TopUIController.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

using namespace kit;

/// The top bar's counters keep a strip along the top of the screen in battle; the HUD starts below it.
constexpr float kUnderCounters = 32;
/// The banner ad lies over the bottom of the screen.
constexpr float kBannerRoom = 80;
// The bar comes to 80 + 262 = 342, and the action buttons start 44 above it, at 386. A change of
// the banner's room moves both.
constexpr float kArmyBarHeight = kBannerRoom + 262;
constexpr float kActionsY = kArmyBarHeight + 44;
constexpr float kActionSize = 132;
constexpr float kHeroSize = 196;
constexpr float kExpBarTop = 196 + kUnderCounters;
constexpr float kExpBarHeight = 56;
constexpr float kLevelStarSize = 128;
constexpr float kLevelStarLift = 4;
// The level star hangs lower than the bar it is centred on, so its lower edge ends the top band:
// 228 + (56 - 128) / 2 - 4 + 128 = 316. Changing the bar or the star without kTopBandDepth stops
// the build.
static_assert(kExpBarTop + (kExpBarHeight - kLevelStarSize) / 2 - kLevelStarLift + kLevelStarSize ==
              MainBattleUIController::kTopBandDepth);
constexpr Color kCooldownShade = kInk.WithAlpha(0.55f);

/// Darkens a button, less and less as its cooldown runs.
Ref<Image> CooldownCover(Box button, Sprite shape, Color shade = kCooldownShade) {
    const Ref<Image> cover = button.Image(shape).Name("cooldown").Tint(shade);
    cover->fillFrom = FillFrom::CounterClockwise;
    return cover;
}

Box HeroDisc(Box parent, std::string name, Hue hue) {
    return parent.Image(RoundSprite(hue)).Name(std::move(name)).Size(kHeroSize, kHeroSize);
}

// The summon cooldown and the hero's skill both use this bar, and its width comes from
// HeroStateObject so that the two stay equal.
GaugeBox HeroBar(Box disc, Hue hue) { return disc.Gauge(hue, HeroStateObject::kBarWidth, 32).Over(kBottom, {0, -4}); }

// StarController::Build returns the component; wrapping it in a Box again gives access to its
// placement.
Ref<StarController> StarsUnder(Box box, float size, float lift) {
    const auto stars = StarController::Build(box, size);
    Box(stars).Over(kBottom, {0, lift});
    return stars;
}

}  // namespace

// The steps are const yet fill the controller, because `self` is a reference and only the struct's
// own members are fixed. They share `screen` as the parent of every region.
struct BattleHudLayout {
    MainBattleUIController& self;
    Box screen;

    void TopRow() const {
        self.pauseButton = screen.IconButton("pause", "kit/pause").At(kTopLeft, {kMargin, -48 - kUnderCounters});
        self.titleText = screen.Text({}, kTitle).Name("title").Size(680, 112).At(kTop, {0, -44 - kUnderCounters});

        Box speed = screen.Group("speed").Size(140, 112).At(kTopRight, {-kMargin, -48 - kUnderCounters});
        // Both faces go into the same 140-wide group and are stored apart, so the controller can
        // show one or the other in one place.
        const auto speedButton = [&](std::string name, Hue hue, std::string caption) {
            Widget button = speed.IconButton(std::move(name), {}, hue).Width(140);
            button.Value(std::move(caption), kHeading).Over(kCenter, {0, 8});
            return button;
        };
        self.speedupButtonObject = speed;
        self.speedup_purchasedButton_on = speedButton("speedOn", Hue::Yellow, "x1.5");
        self.speedup_purchasedButton_off = speedButton("speedOff", Hue::Violet, "x1");
        // The raid's top part starts hidden and is filled by its own controller, inside the node
        // made here.
        self.PveTopUI = screen.Group("raidTop").Dock(kTop, 420, {0, kUnderCounters, 0, 0}).Hidden();
        PVE_TopUIController::Build(*self.PveTopUI);
    }

    void ExperienceBar() const {
        GaugeBox bar = screen.Gauge(Hue::Green, MainBattleUIController::kExpBarWidth, kExpBarHeight)
                           .Name("experience")
                           .At(kTop, {20, -kExpBarTop});
        // The fill and the value label are kept apart, so the bar's length and its text can be set
        // independently.
        self.needPointGauge = bar.fill;
        self.gaugeText = bar.value;
        Box star = bar.Icon("kit/star", kLevelStarSize).Over(kLeft, {-22, kLevelStarLift});
        self.choiceLevelText = star.Value("0", kHeading).Name("level").Over(kCenter, {0, -4});
        Box gains = bar.Group("gains").Size(120, 56).Over(kRight, {80, -16});
        // Three gain effects share one spot, so that gains in quick succession need not cut each
        // other off.
        for (int i = 0; i < 3; ++i) self.gainedExpFxList.push_back(GainFxController::Build(gains));
    }

    // The timer and the cannon gauge lie on the same strip: the timer is 284 + 32 = 316 below the
    // top and the cannon 296 + 32 = 328. Showing both at once would make them overlap.
    void ModeGauges() const {
        Widget timer = screen.Pill("kit/clock").Name("timer").Width(240).At(kTop, {0, -284 - kUnderCounters});
        self.timerObject = timer;
        self.timerText = timer.value;
        GaugeBox cannon = screen.Gauge(Hue::Red).Name("cannon").Width(420).At(kTop, {20, -296 - kUnderCounters});
        cannon.Icon("hud/cannonball", 88).Over(kLeft, {-12, 6});
        self.cannonGaugeObject = cannon;
        self.cannonGaugeFillImage = cannon.fill;
    }

    void ArmyBar() const {
        // The panel is 342 + 40 high, and the negative insets push it 20 past both sides and 40
        // past the bottom. That leaves 342 in view and keeps the panel's outer edges off the
        // screen.
        Box bar = screen.Image("kit/panel").Name("army").Dock(kBottom, kArmyBarHeight + 40, {-20, 0, -20, -40}).Bleed();
        Box slots = bar.Row(12).Dock(kTop, UnitSlot::kSize.y, {0, 26, 0, 0});
        // The list holds one button per unit that can be selected, in the order in which they
        // stand in the row.
        for (int i = 0; i < BFR::Constants::MaxSelectedUnitCount; ++i)
            self.unitSummonButtonList.push_back(UnitSummonButton::Build(slots));
    }

    void OverviewAndBoost() const {
        Box row = screen.Row(20).Height(kActionSize).At(kBottomLeft, {24, kActionsY});
        self.selectedChoiceButton = row.IconButton("overview", "hud/cards", Hue::Violet, kActionSize);

        // The offer and the running boost below are separate nodes of the same row, stored
        // separately so that one can take the other's place.
        Widget offer = row.IconButton("boost", "hud/boost", Hue::Blue, kActionSize);
        offer.icon.Add<Pulse>(1.12f);
        Box adMark = offer.Icon("kit/ad", 64).Over(kTopRight, {-12, -6});
        NoAdsTicketIcon::Build(adMark);
        self.timerBoostAdsButton = offer;
        // The ad mark is kept by itself so that it can be switched without touching the button
        // under it.
        self.timerBoostAdsButton_adsIconObject = adMark;

        Box running = row.Group("boosting").Size(kActionSize, kActionSize);
        running.Rays(220, kSky);
        running.Icon("hud/boost", 108).At(kTop);
        self.timerBoostActiveObject = running;
        self.timerBoostRemainGauge =
            running.Gauge(Hue::Blue, MainBattleUIController::kBoostBarWidth, 29).At(kBottom).fill;
        self.timerBoostRemainText = running.Value({}, kSmall).Over(kBottom, {0, -18});
    }

    void HeroSummon() const {
        // All states of the hero share this square: waiting for the cooldown, ready to summon, and
        // summoned. Each has its own node, so a change of state is a matter of which node is
        // active.
        Box place = screen.Group("hero").Size(kHeroSize, kHeroSize).At(kBottom, {0, kActionsY - 8});
        Box waiting = HeroDisc(place, "waiting", Hue::Violet);
        waiting.Icon("hud/helmet", 132).Over(kCenter, {0, 10});
        self.heroCooltimeObject = waiting;
        // The cover goes on after the helmet and before the time text, so it darkens the picture
        // but not the figures.
        self.heroSummonCooltimeShadowGauge = CooldownCover(waiting, "kit/circle");
        self.heroSummonCooltimeText = waiting.Value({}, kTitle).Over(kCenter);
        self.heroSummonCooltimeGaugeBarRect = HeroBar(waiting, Hue::Yellow).fill;

        Box ready = place.Group("ready");
        ready.Rays(400);
        // The tappable part is the disc inside `ready`, not the whole group, so the rays around it
        // take no taps of their own.
        Box button = HeroDisc(ready, {}, Hue::Yellow).Tappable("summonHero");
        button.Icon("hud/helmet", 140).Over(kCenter, {0, 12});
        button.Caption("battle_hero_summon_bt");
        button.Add<Pulse>(1.07f, 0.8f);
        self.heroSummonObject = ready;
        self.heroSummonButton = button;
        self.heroStateObject = HeroStateObject::Build(place);
    }

    void Skills() const {
        // The pool gets the function that builds a button and the row to build it in. No skill
        // button is made here.
        self.skillButtonPool = {SkillButton::Build,
                                screen.Row(6).Name("skills").Height(kActionSize).At(kBottomRight, {-20, kActionsY})};
        Box information =
            screen.Column().Name("skillInformation").OnPanel().Width(820).At(kTop, {0, -290 - kUnderCounters});
        self.skillInformationObject = information;
        // Counting starts at 1, past the enum's zero value, and stops before Count. The entry of
        // skill n is therefore at index n - 1: skill 3 is at index 2.
        for (int skill = 1; skill < static_cast<int>(Enums::Skill::Count); ++skill) {
            self.skillInformationObjectList.push_back(
                SkillInformationObject::Build(information, static_cast<Enums::Skill>(skill)));
        }
    }

    /// What stands at the top moves clear of a notch.
    void ClearOfTheNotch() const {
        // The regions are looked up by the names that the other steps gave them, so those steps
        // must have run first, and a renamed region must be renamed here too.
        auto& helper = screen.Add<SafeAreaHelper>();
        for (const char* name :
             {"pause", "title", "speed", "raidTop", "experience", "timer", "cannon", "skillInformation", "developer"})
            helper.anchor.push_back(screen->Find(name));
    }

    void DeveloperTools() const {
        Box tools = screen.Column(8).Name("developer").Dock(kTop, 0, {12, 370, 12, 0});
        Box buttons = tools.Row(8);
        self.developerTools = tools;
        self.stageClearButton = DisplayUnitSpecUI::DeveloperButton(buttons, "Win");
        self.stageDefeatButton = DisplayUnitSpecUI::DeveloperButton(buttons, "Lose");
        self.choiceLevelUpButton = DisplayUnitSpecUI::DeveloperButton(buttons, "Level");
        self.attackAreaButton = DisplayUnitSpecUI::DeveloperButton(buttons, "Areas");
        // This takes the image of the button itself, so ShowSwitch recolours the button's face.
        self.attackAreaButtonImage = Box(self.attackAreaButton);
        self.unitSpecButton = DisplayUnitSpecUI::DeveloperButton(buttons, "Stats");
        self.unitSpecButtonImage = Box(self.unitSpecButton);
        self.speedUpButton = DisplayUnitSpecUI::DeveloperButton(buttons, "Speed");
        // The caption label is taken from the button because SetCheatSpeedUpButton rewrites it.
        self.speedUpText = Box(self.speedUpButton);
        self.cheatTimerText = buttons.Value({}, kSmall);
        self.displayUnitSpecUI = DisplayUnitSpecUI::Build(tools);
    }
};

// The regions go under the hidden screen, while the choice overview and the boost popup are built
// under `parent`, so showing or hiding the screen does not affect those two. ClearOfTheNotch
// follows all the steps whose nodes it looks up.
MainBattleUIController& MainBattleUIController::Build(Node& parent) {
    auto& self = Panel<MainBattleUIController>(parent);
    const BattleHudLayout layout{self, Bare(self).Hidden()};
    self.screen = layout.screen;
    layout.TopRow();
    layout.ExperienceBar();
    layout.ModeGauges();
    layout.OverviewAndBoost();
    layout.HeroSummon();
    layout.Skills();
    layout.ArmyBar();
    layout.DeveloperTools();
    layout.ClearOfTheNotch();
    self.selectedChoiceOverviewUI = SelectedChoiceOverviewUIController::Build(parent);
    self.timerBoostUI = ReduceCooltimeAdsUIController::Build(parent);
    return self;
}

// Lays three faces over each other in one slot: open, locked and active. The stored objects let
// the slot's owner show the one that fits its state.
void UnitSlot::BuildFace() {
    Box slot(*this);
    button = slot;
    enabledObject = slot.Image("kit/slot").Name("open");
    Box locked = slot.Image("kit/slot").Name("locked");
    locked.Icon("kit/lock", 72).Tint(kMuted);
    disabledObject = locked;

    Box active = slot.Group("active");
    activeObject = active;
    // The order of the sprites matters, since one is picked by its place in the list; grey is
    // first and is also what the slot starts with.
    const std::vector<Sprite> tiers{CardSprite(Hue::Grey), CardSprite(Hue::Blue), CardSprite(Hue::Purple),
                                    CardSprite(Hue::Orange)};
    background = active.Image(tiers.front()).Sprites(tiers);
    unitImage = active.Icon({}, 152).Over(kCenter, {0, 8});
    face = active.Group("face");
    // A negative fill makes the frame stand out 6 beyond the card on each side.
    promotionFrame = active.Image("hud/promotion_1").Sprites({"hud/promotion_1", "hud/promotion_2"}).Fill(-6);
    summonCountText = active.Value({}, kSmall).Name("count").At(kTopRight, {-8, -4});
    starController = StarsUnder(active, 40, 16);
}

Ref<UnitSummonButton> UnitSummonButton::Build(Node& parent) {
    Box slot = Box(parent).Group().Size(kSize).Tappable("slot");
    auto& self = slot.Add<UnitSummonButton>();
    // The cooldown cover and bar below hang on `self.face`, which does not exist until this has
    // run.
    self.BuildFace();
    self.cooltimeGauge = CooldownCover(self.face, "hud/slot_cover", kInk.WithAlpha(0.3f));
    // The gauge is made with width 0 and then given the slot's width.
    GaugeBox bar = Box(self.face).Gauge(Hue::Yellow, 0, 42).Width(kSize.x).Over(kBottom, {0, -26});
    self.cooltimeBar = bar.fill;
    self.cooltimeText = bar.value;

    // The bubble starts at scale 0 and so cannot be seen. With its pivot at the bottom, scaling it
    // up makes it grow upwards from the top of the slot.
    Box bubble = slot.Column(2).Name("bonus").OnPaper().Pad({12, 16}).Width(196).Over(kTop).Pivot(kBottom).Scale(0);
    const auto bonus = [&](Sprite icon) {
        Box line = bubble.Row(6);
        line.Icon(icon, 44);
        return line.Value({}, kSmall).Tint(kGood);
    };
    self.bubble = bubble;
    self.attackBonusText = bonus("hud/sword");
    self.hpBonusText = bonus("hud/heart");
    return self;
}

Ref<SkillButton> SkillButton::Build(Node& parent) {
    Box button = Box(parent).Group("skill").Size(kActionSize, kActionSize);
    auto& self = button.Add<SkillButton>();
    // The drag component takes the button component as its argument, so the button must be added
    // first.
    self.skillDrag = button.Add<SkillDrag>(self);
    // The glow is added before the button's picture so that it lies behind it, and it reaches 30
    // beyond each edge to be visible around it.
    self.skillReadyFx = button.Image("hud/card_glow").Fill(-30).Tint(kGold);
    self.skillReadyFx->Add<Pulse>(1.08f);
    button.Image(ButtonSprite(Hue::Purple));
    self.skillImage = button.Icon({}, 104).Over(kCenter, {0, 6});
    self.skillCooltimeFillImage = CooldownCover(button, "hud/skill_cover");
    self.skillCooltimeText = button.Value({}, kSmall).Over(kBottom, {0, -12});
    self.starController = StarController::Build(button, 38);
    Box(self.starController).Over(kTop);
    return self;
}

Ref<SkillInformationObject> SkillInformationObject::Build(Node& parent, Enums::Skill skill) {
    Box entry = Box(parent).Row(28);
    auto& self = entry.Add<SkillInformationObject>();
    entry.Icon(ItemSpriteContainer::Instance()->GetSkillIcon(skill), 150);
    Box lines = entry.Column(4).Grow();
    lines.Text(BFR::Constants::GetSkillNameKey(skill), kHeading).Tint(kGold).Left();
    // The key carries the skill's number: skill 2 reads "battle_skill_value_2". A new skill needs
    // a text under its own number.
    self.firstText = lines.Stat(fmt::format("battle_skill_value_{}", static_cast<int>(skill))).value;
    Box cooldown = lines.Stat("battle_skill_cooldown").value;
    // The second text is a component added to the value label, so the label is written through
    // localization, unlike the first text, which is the label itself.
    self.secondText = cooldown.Add<LocalizedTMP>("");
    return self;
}

// Uses the same disc size and bar as the waiting hero, so nothing jumps when the summoned hero
// takes its place.
Ref<HeroStateObject> HeroStateObject::Build(Node& parent) {
    Box state = Box(parent).Group("state");
    auto& self = state.Add<HeroStateObject>();
    self.fxObject = state.Rays(400, kSky);
    Box disc = HeroDisc(state, "disc", Hue::Blue);
    self.heroImage = disc.Icon({}, 170).Over(kCenter, {0, 14});
    GaugeBox skill = HeroBar(disc, Hue::Orange);
    self.skillObject = skill;
    self.heroSkillGaugeRect = skill.fill;
    self.heroSkillCooltimeText = skill.value;
    return self;
}

}  // namespace bf
