/*
 * Builds the nodes of the skill card, the skill icon, the skill list page and the skill info
 * screen. Each Build adds the component to a new node, hands it references to the parts that its
 * own methods fill later, and returns it. Sprite orders and positions chosen here must therefore
 * agree with the code that uses them.
 */
#include "core/widgets/UIGrayscaleManager.h"
#include "data/roster/SkillDataArchive.h"
#include "ui/progression/skills/SkillInfoTabs.h"
#include "ui/progression/skills/SkillInfoUIController.h"
#include "ui/progression/skills/SkillItem.h"
#include "ui/progression/skills/SkillUIController.h"
#include "ui/progression/widgets/CostButton.h"
#include "ui/progression/widgets/ProgressionKit.h"
#include "ui/progression/widgets/StatRow.h"
#include "ui/progression/widgets/UpgradeGaugeController.h"

namespace bf {

using namespace kit;
using namespace progression;

SkillItem& SkillItem::Build(Node& parent) {
    auto card = Box(parent).Image(CardSprite(Hue::Teal)).Size(510, 520).Tappable("skill");
    auto& self = card.Add<SkillItem>();
    self.skillButton = card;
    card.Icon("kit/rays", 420).Over(kCenter, {0, 56}).Tint(kWhite.WithAlpha(0.6f));
    self.skillSpriteController = SkillIcon(card, "_large", 300).At(kTop, {0, -50});
    // The level and the lock share the top left corner. SkillItem::RefreshUI shows the level for
    // an unlocked skill and the lock otherwise, never both.
    self.levelTMP = card.Text().Name("level").At(kTopLeft, {28, -18});
    self.lockedImageObject = card.Icon("kit/lock", 76).Name("lock").At(kTopLeft, {22, -22});
    // The gauge below ends 36 + 56 = 92 above the card's bottom edge, so the name, which starts at
    // 100, clears it by 8.
    self.nameText = card.Text({}, kHeading).Name("name").Dock(kBottom, 66, {24, 0, 24, 100});
    self.gauge = UpgradeGaugeController::Build(card.Column().Dock(kBottom, 56, {50, 0, 54, 36}), 56);
    self.noti = card.RedDot().Scale(1.2f);
    return self;
}

SkillIconItem& SkillIconItem::Build(Node& parent) {
    auto cell = Box(parent).Group().Size(kCellSize, kCellSize).Tappable("skillIcon");
    auto& self = cell.Add<SkillIconItem>();
    self.iconButton = cell;
    self.skillIconSpriteCont = SkillIcon(cell, "_framed", kCellSize);
    // SkillIconItem::RefreshUI checks this reference before use and switches the greyscale off.
    self.grayscale = cell.Add<UIGrayscaleManager>();
    self.equipped = cell.Cover("kit/check");
    return self;
}

SkillUIController& SkillUIController::Build(Node& parent) {
    auto& self = AddPage(parent, "SkillUIController").Add<SkillUIController>();
    self.BuildBonusLine(LevelBonusInfoUIController::InfoType::Skill);
    // The two sections take the owned and the locked skills, between which
    // SkillUIController::RefreshUI divides the cards.
    self.BuildSections(2);
    return self;
}

SkillInfoUIController& SkillInfoUIController::Build(Node& parent) {
    auto& self = Panel<SkillInfoUIController>(parent);
    auto page = InfoPage(self, Hue::Teal);

    auto header = page.Row(16);
    const auto showcase = BuildShowcase(header, kSky);
    auto icon = SkillIcon(showcase.stage, "_large", 390).Over(kCenter, {0, 56});
    icon.Add<Pulse>(1.04f, 2.4f);
    self.skillIconSpriteController = icon;
    self.skillLevelTMP = showcase.level;
    self.gauge = UpgradeGaugeController::Build(showcase.gaugeSlot, 56);
    self.upgradeFxObject = LevelUpEffect(showcase.stage);

    auto facts = header.Column(8).Grow();
    auto title = facts.Column(-6).Pad({0, 0, 0, 8});
    self.skillNameTMP = title.Text({}, kTitle).Name("name");
    self.skillScriptTMP = title.Text({}, kSmall).Name("concept").Tint(kSky);
    // The position in this list ties a row to its skill, so the order must follow the skill
    // numbers and a new skill needs a row at its own place. The last two rows look alike but
    // belong to different skills.
    self.effectStats = {StatRow::Build(facts, "effect", "progression/attack", "stat_damage"),
                        StatRow::Build(facts, "effect", "progression/frost", "stat_freeze_time"),
                        StatRow::Build(facts, "effect", "progression/strength", "stat_attack_and_hp"),
                        StatRow::Build(facts, "effect", "progression/strength", "stat_attack_and_hp")};
    self.areaStat = StatRow::Build(facts, "area", "progression/area", "stat_area");
    self.cooltimeStat = StatRow::Build(facts, "cooldown", "progression/cooldown", "stat_cooldown");

    auto tabs = page.TabBar();
    auto effects = tabs.Tab("effectTab", "info_tab_effects");
    self.effectTabButton = effects;
    self.effectTabActiveObject = effects.on;
    auto preview = tabs.Tab("previewTab", "info_tab_preview");
    self.previewTabButton = preview;
    self.previewTabActiveObject = preview.on;
    self.effectTab = SkillInfoUI_EffectTab::Build<SkillInfoUI_EffectTab>(page);
    self.previewTab = PreviewTab::Build<SkillInfoUI_PreviewTab>(page);

    auto strip = ActionStrip(page);
    self.upgradeButton = CostButton::BuildPrice(strip, "upgrade", "info_level_up");
    self.notEnoughExpButton = CostButton::BuildProgress(strip, "needExp", "info_get_scrolls");
    self.pieceButton = CostButton::BuildProgress(strip, "needPieces", "info_get_pieces");
    // Unlike the three buttons before it, this is a plain plaque held as a node, as there is
    // nothing left to buy at the highest level.
    self.maxLevelButton = Plaque(strip, "maxLevel", "kit/star", "info_max_level");
    self.closeButton = page.BackButton();

    self.skillDescriptionButton = showcase.stage.InfoButton("description").At(kTopLeft, {10, -14});
    // The bubble hangs from the window and not from the stage that holds its button, so its offset
    // starts at the window's corner and has to step down past the top bar.
    auto bubble = page.window.Bubble({}, 760).Name("descriptionBubble").At(kTopLeft, {130, -kTopBarHeight});
    bubble.icon.Rotate(-90).Over(kTopLeft, {-8, -58});
    self.descriptionBubbleRect = bubble;
    self.skillDescriptionTMP = bubble.label;

    // Turns a method of SkillData into a button action. The skill is looked up when the button is
    // tapped, so the action works on the skill that the screen shows at that moment and not on the
    // one set while building. The step is captured by value because the parameter is gone once
    // this lambda returns.
    const auto change = [&self](void (SkillDataArchive::SkillData::*step)()) {
        return [&self, step] {
            (SkillDataArchive::Instance()->SkillDict.at(self.skillType).*step)();
            // The step changes only the saved data, so the screen has to be redrawn to show the
            // new level or the unlocked state.
            self.RefreshUI();
        };
    };
    AddDeveloperButtons(page.window,
                        {{"cheat_unlockButton", "Unlock", change(&SkillDataArchive::SkillData::Unlock)},
                         {"cheat_levelupButton", "Level +1", change(&SkillDataArchive::SkillData::Upgrade)}});
    return self;
}

}  // namespace bf
