/*
 * Builds the widgets of UnitInfoUIController, which later fills and switches them. Build puts the
 * header first, then the tab bar, then the bodies of the stat and promotion tabs, each with its
 * own root node and its own strip of buttons. The locked plaque and the buy button hang on the
 * window outside both bodies, so switching tabs does not hide them.
 */
#include "ui/progression/units/CardItem.h"
#include "ui/progression/units/PromotionSteps.h"
#include "ui/progression/units/UnitInfoUIController.h"
#include "ui/progression/units/UnitRarityTextPreset.h"
#include "ui/progression/widgets/CostButton.h"
#include "ui/progression/widgets/ProgressionKit.h"

namespace bf {
namespace {

using namespace kit;
using namespace progression;

// ShowAbilities goes by the number of lines built here, so a unit's fourth info tag would not be
// shown.
constexpr int kAbilityLines = 3;

}  // namespace

UnitInfoUIController& UnitInfoUIController::Build(Node& parent) {
    auto& self = Panel<UnitInfoUIController>(parent);
    auto page = InfoPage(self, Hue::Blue);
    self.BuildHeader(page);

    auto tabs = page.TabBar();
    auto stat = tabs.Tab("statTab", "info_tab_stats");
    self.statTabButton = stat;
    self.statTabOnObject = stat.on;
    auto promotion = tabs.Tab("promotionTab", "info_tab_promotion");
    self.promotionTabButton = promotion;
    self.promotionTabOnObject = promotion.on;
    self.promotionNoti = promotion.RedDot();
    self.BuildStatTab(page);
    self.BuildPromotionTab(page);

    auto lockAndBuy = page.window.Group().Size(CostButton::kSize).At(kBottom, {0, 24});
    self.lockButton = Plaque(lockAndBuy, "locked", "kit/lock", "text_locked");
    self.buyButton = lockAndBuy.Button("buy", "text_buy", Hue::Green).Hidden();
    self.closeButton = page.BackButton();
    return self;
}

void UnitInfoUIController::BuildHeader(Node& parent) {
    auto header = Box(parent).Row(16);
    cardItem = CardItem::BuildShowcase(header);
    upgradeFx = LevelUpEffect(cardItem->cardButton);

    auto facts = header.Column(12).Grow();
    auto title = facts.Column(-10);
    nameText = title.Text({}, kTitle).Name("name");
    rarityPreset = UnitRarityTextPreset::Build(title);
    // The two lists grow together, so that one index means the same line in both.
    for (int i = 0; i < kAbilityLines; ++i) {
        auto line = facts.Pill("kit/star").Width(440);
        abilityObjects.push_back(line);
        abilityTexts.push_back(line.value.Name("ability").Add<LocalizedTMP>(""));
    }

    auto buttons = facts.Row();
    auto preview = buttons.Group().Size(300, 104).Tappable("preview");
    previewButton = preview;
    // The blue and the grey face lie inside the same tappable node, so taps reach previewButton
    // whichever of them the controller turns on.
    const auto face = [&](Hue hue) {
        auto look = preview.Image(ButtonSprite(hue));
        look.Text("info_tab_preview").Fill({16, 0, 16, 14});
        return look;
    };
    previewOnObject = face(Hue::Blue);
    previewOffObject = face(Hue::Grey);
    banNotificationButton = buttons.IconButton("raidBan", "kit/alert", Hue::Red, 104);
}

void UnitInfoUIController::BuildStatTab(Node& parent) {
    auto tab = Box(parent).Column().Name("stats").Grow();
    statRoot = tab;
    auto well = tab.Column().Justify(Align::Start).Grow().OnInset();
    auto grid = well.Grid(2);
    stats = FighterStats::Build(grid);
    attackSpeedStat = StatRow::Build(grid, "attackSpeed", "progression/haste", "stat_attack_speed");
    moveSpeedStat = StatRow::Build(grid, "moveSpeed", "progression/boot", "stat_move_speed");
    attackRangeStat = StatRow::Build(grid, "range", "progression/area", "stat_range");
    // The held and the needed count are separate texts, since only the held one is tinted.
    auto collect = well.Row(40);
    collectObj = collect;
    heldCardsText = collect.Text().Tint(kBad);
    neededCardsText = collect.Text();

    auto buttons = ActionStrip(tab).Group();
    // BuildPromotionTab adds its group to the same list, so RefreshLockUnitInformation can hide
    // the buttons of both tabs at once for a unit that is not owned.
    upgradeButtonRoots.push_back(buttons);
    upgradeButton = CostButton::BuildPrice(buttons, "upgrade", "info_level_up");
    upgradeCardButtonObject = CostButton::BuildProgress(buttons, "needCards", "info_level_up");
    maxLevelButton = Plaque(buttons, "maxLevel", "kit/star", "info_max_level");
}

void UnitInfoUIController::BuildPromotionTab(Node& parent) {
    auto tab = Box(parent).Column().Name("promotion").Grow();
    promotionRoot = tab;
    auto well = tab.Column(8).Grow().OnInset().Clip();
    requiredLevelText = well.Value({}, kHeading).Name("requirement");
    promotionSteps = PromotionSteps::Build(well);

    auto buttons = ActionStrip(tab).Group();
    upgradeButtonRoots.push_back(buttons);
    promotionButton = CostButton::BuildPrice(buttons, "promote", "info_promote");
    promotionMaxButton = Plaque(buttons, "maxPromotion", "kit/star", "info_max_promotion");
    // The bubble belongs to the button group, so it disappears with the buttons while the unit is
    // not owned. Its lower edge sits on the group's top, which puts it over the foot of the steps.
    warningBubble = buttons.Bubble("info_level_too_low").At(kTop).Pivot(kBottom).Hidden();
}

}  // namespace bf
