/*
 * Builds the node trees of the hero card, the hero page, the hero screen and two popups, and
 * stores the parts that change later in the controllers' fields. As static members, the Build
 * functions can fill private fields directly. Texts created empty here get their content when the
 * controllers draw, so a field left unset would only be noticed then. Apart from the poster's
 * close button and the developer buttons, the controls get no action here.
 */
#include "core/assets/ItemSpriteContainer.h"
#include "core/widgets/NoAdsTicketIcon.h"
#include "core/widgets/NotiObject.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/roster/HeroDataArchive.h"
#include "ui/progression/heroes/FreeShardUIController.h"
#include "ui/progression/heroes/HeroInfoTabs.h"
#include "ui/progression/heroes/HeroInfoUIController_New.h"
#include "ui/progression/heroes/HeroItem.h"
#include "ui/progression/heroes/HeroUIController.h"
#include "ui/progression/heroes/RainbowGemUI.h"
#include "ui/progression/widgets/CostButton.h"
#include "ui/progression/widgets/Progression.h"
#include "ui/progression/widgets/ProgressionKit.h"
#include "ui/progression/widgets/UpgradeGaugeController.h"

namespace bf {

using namespace kit;
using namespace progression;

// Both faces of the card are built in full, and HeroItem::RefreshUI shows one of them. The gauge
// and the red dot hang on the card itself, so they do not vanish with either face.
HeroItem& HeroItem::Build(Node& parent) {
    auto card = Box(parent).Group().Size(360, 500).Tappable("hero");
    auto& self = card.Add<HeroItem>();
    self.heroButton = card;
    // Shared by both faces, so that the silhouette stands exactly where the live figure will.
    const auto stand = [](Box look) { return Figure(look, {310, 280}).At(kBottom, {0, 156}); };

    auto active = card.Image(CardSprite(Hue::Orange)).Name("active");
    self.hero_active = active;
    active.Icon("kit/rays", 340).Over(kCenter, {0, 60}).Tint(kWhite.WithAlpha(0.6f));
    self.hero_active_skeleton = stand(active);
    self.levelText = active.Text().Name("level").At(kTopLeft, {26, -16});
    // The gauge below fills the strip from 34 to 90 above the bottom edge, so the name, starting
    // at 96, clears it by 6.
    self.nametext = active.Text({}, kHeading).Name("name").Dock(kBottom, 62, {20, 0, 20, 96});

    auto lock = card.Image(CardSprite(Hue::Violet)).Name("locked");
    self.hero_lock = lock;
    self.hero_lock_skeleton = stand(lock).Tint(Color::Hex(0x4a4070));
    // Taking out the colour as well as tinting the figure dark leaves only a silhouette of the
    // locked hero.
    self.hero_lock_skeleton->grey = 1;
    lock.Icon("kit/lock", 76).At(kBottom, {0, 94});

    self.upgradeGaugeController = UpgradeGaugeController::Build(card.Column().Dock(kBottom, 56, {26, 0, 28, 34}), 56);
    self.notiObject = card.RedDot().Scale(1.2f);
    return self;
}

HeroUIController& HeroUIController::Build(Node& parent) {
    auto& self = AddPage(parent, "HeroUIController").Add<HeroUIController>();
    self.BuildBonusLine(LevelBonusInfoUIController::InfoType::Hero);
    self.gemUI = RainbowGemUI::Build(self.GetNode());
    // Comes before the header is filled, since the buttons below go into the header of the `owned`
    // section.
    self.BuildSections(3);

    Box header(self.owned.header);
    auto free = header.Button("freePieces", "kit/ad", "text_free", Hue::Blue).Size(270, 92);
    self.heroGemAdsFreeButton = free;
    self.adsFree_freeTextObject = free.label;
    // Placed under the same parent as the button's label and hidden at first, so that the button
    // can show either the word or the time.
    self.adsFree_remainTimeText = Box(*free.label->Parent()).Value().Name("time").Hidden();
    self.heroGemAdsButtonNotiObject = NotiObject::Build(free);
    self.heroGemAdsButtonNotiObject->SetActive(true);
    self.gemMoreButton = header.Button("morePieces", "items/hero_piece", "hero_more_pieces", Hue::Green).Size(270, 92);
    return self;
}

// The order of the calls is the order on the page: showcase and facts, then the tab bar, the two
// tabs and the action button.
HeroInfoUIController_New& HeroInfoUIController_New::Build(Node& parent) {
    auto& self = Panel<HeroInfoUIController_New>(parent);
    auto page = InfoPage(self, Hue::Orange);

    auto header = page.Row(16);
    const auto showcase = BuildShowcase(header, kGold);
    self.heroSkeleton = PlaceFigure(showcase);
    self.heroLevelTMP = showcase.level;
    self.gaugeController = UpgradeGaugeController::Build(showcase.gaugeSlot, 56);
    self.upgradeFxObject = LevelUpEffect(showcase.stage);
    auto facts = header.Column(12).Grow();
    auto title = facts.Column(-10).Pad({0, 0, 0, 16});
    self.heroNameTMP = title.Text({}, kHuge).Name("name");
    self.heroScriptTMP = title.Text().Name("concept").Tint(kGold);
    self.stats = FighterStats::Build(facts);

    auto tabs = page.TabBar();
    auto abilities = tabs.Tab("abilityTab", "info_tab_abilities");
    self.abilityTabButton = abilities;
    self.abilityTabActiveObject = abilities.on;
    auto preview = tabs.Tab("previewTab", "info_tab_preview");
    self.previewTabButton = preview;
    self.previewTabActiveObject = preview.on;
    self.abilityTab = HeroInfoUI_AbilityTab::Build<HeroInfoUI_AbilityTab>(page);
    self.previewTab = PreviewTab::Build<HeroInfoUI_PreviewTab>(page);

    // All four buttons lie on one spot, as only one is shown at a time. SetButton hides every
    // child of this group, so nothing that should stay visible belongs in it.
    auto buttons = ActionStrip(page).Group("buttons").Size(CostButton::kSize).At(kCenter);
    self.buttonAnchor = buttons;
    self.upgradeGoldButton = CostButton::BuildPrice(buttons, "upgrade", "info_level_up");
    self.upgradeButton = CostButton::BuildProgress(buttons, "needPieces", "info_get_pieces");
    self.pieceButton = CostButton::BuildProgress(buttons, "unlockPieces", "info_get_pieces");
    self.maxLevelButton = Plaque(buttons, "maxLevel", "kit/star", "info_max_level");
    self.closeButton = page.BackButton();

    // Both developer actions read heroType when pressed, not when built, so they act on the hero
    // then on screen.
    const auto unlock = [&self] {
        HeroDataArchive::Instance()->HeroDict.at(self.heroType).Unlock();
        self.RefreshUI();
    };
    const auto levelUp = [&self] {
        auto& hero = HeroDataArchive::Instance()->HeroDict.at(self.heroType);
        const int pieces = hero.piece;
        hero.Upgrade();
        // Puts the count back after the upgrade: a hero with 3 pieces still has 3. Unlike LevelUp,
        // this asks for neither pieces nor gold.
        hero.piece = pieces;
        self.RefreshUI();
    };
    AddDeveloperButtons(page.window,
                        {{"cheat_unlockButton", "Unlock", unlock}, {"cheat_levelupButton", "Level +1", levelUp}});
    return self;
}

FreeShardUIController& FreeShardUIController::Build(Node& parent) {
    auto& self = Panel<FreeShardUIController>(parent);
    auto popup = Popup(self, "hero_pu_ads_title");

    auto picture = popup.Group().Size(700, 420);
    picture.Rays(640);
    const auto& pieces = ItemSpriteContainer::Instance()->heroPieceDict;
    picture.Icon(pieces[Enums::HeroType::Hero_Archer], 210).Over(kCenter, {-190, -10}).Rotate(16);
    picture.Icon(pieces[Enums::HeroType::Hero_Wizard], 210).Over(kCenter, {190, -10}).Rotate(-16);
    // Added last so that it lies over the other two. The centres are 190 apart sideways and the
    // half widths are 135 and 105, so each pair overlaps by about 50.
    picture.Icon(pieces[Enums::HeroType::Hero_Knight], 270).Over(kCenter, {0, 30});
    self.rewardCountText = picture.Value({}, kHuge).Name("count").Tint(kGold).At(kBottom);
    popup.Text("hero_pu_ads_body", kBody);

    // The offer and the clock are separate children of the popup, because SetAdsHeroGemButton
    // shows one and hides the other. The remaining count is inside the offer and disappears with
    // it.
    auto offer = popup.Column(14);
    self.adsObject = offer;
    auto ad = offer.AdButton("ad").Size(440, 140).OffOn();
    NoAdsTicketIcon::Build(ad.icon);
    self.adsButton = ad;
    // The button carries its own two looks; the controller picks 0 for off and 1 for on.
    self.adsButtonSpriteController = ad;
    // Held as a plain component, since the controller does no more than enable it while an ad can
    // be watched.
    self.adsButtonAnim = ad.Add<Pulse>();
    self.adsRemainCountText = offer.Text({}, kSmall).Name("remaining").FontSize(38);
    auto wait = popup.Pill("kit/clock").Name("wait").Width(340).Hidden();
    self.coolTimeObject = wait;
    self.coolTimeButtonText = wait.value;
    self.closeButton = popup.CloseButton();
    return self;
}

FreeEpicUnitUIController& FreeEpicUnitUIController::Build(Node& parent) {
    constexpr int kPosterUnitId = 19;
    auto& self = Panel<FreeEpicUnitUIController>(parent);
    auto popup = Popup(self, "free_epic_pu_title", {kPopupWidth, 0}, Hue::Purple);
    const auto showcase = BuildShowcase(popup, ColorOf(Hue::Purple));
    // The shared showcase comes with a place for a gauge, but a poster has no progress to show.
    showcase.gaugeSlot.Hidden();
    ShowUnit(PlaceFigure(showcase).As<SkeletonGraphic>(), kPosterUnitId, 0);
    popup.Text("free_epic_pu_body", kBody);
    // Hooked up here because this class has no OnCreate of its own to do it.
    popup.CloseButton().As<Button>().OnClick.Add(&self, &FreeEpicUnitUIController::CloseUI);
    return self;
}

}  // namespace bf
