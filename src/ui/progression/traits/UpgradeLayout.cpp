/*
 * Builds the trait screen: the scrolling tree with its rails, the rows and trait buttons, the
 * details bubble, the strip of totals and the popup that lists them in full. Each Build hands its
 * component references to the parts that are filled, moved or resized later. Positions come from
 * constants of UpgradeUIController, which the row code uses as well, so rails, rows and bubble
 * line up only while both sides share them.
 */
#include "core/panel/SortingOrder.h"
#include "core/widgets/CurrencyButtonItem.h"
#include "core/widgets/SpriteChangeController.h"
#include "ui/kit/Celebration.h"
#include "ui/kit/Kit.h"
#include "ui/progression/traits/UpgradeTechTree.h"
#include "ui/progression/traits/UpgradeTotalInfoUIController.h"
#include "ui/progression/traits/UpgradeTraitInfo.h"
#include "ui/progression/traits/UpgradeUIController.h"

namespace bf {
namespace {

using namespace kit;
using Screen = UpgradeUIController;

// The rail shows 8 on either side of its fill: (44 - 28) / 2.
constexpr float kRailWidth = 44;
constexpr float kFillWidth = 28;
constexpr Vec2 kTraitSize{200, 200};

/// A track or its fill, standing on the middle of the first row.
Box Rail(Box content, Sprite sprite, float x, float width) {
    // The height of 1 is only a starting value. Anchored at the bottom, the piece grows upward
    // when it is made taller, and its foot stays in place.
    return content.Image(sprite).Size(width, 1).At(kBottom, {x, Screen::bottom_posY});
}

/// "1200 +80": a base value and, in green, the bonus.
std::pair<Box, Box> CastleStat(Box table, const std::string& key, Sprite icon) {
    // The row comes with one value, and the call to Value adds a second beside it. A braced list
    // is evaluated from left to right, so the base value comes before the bonus.
    auto stat = table.Stat(key, icon);
    return {stat.value.Tint(kWhite), stat.Value().Tint(kGood)};
}

}  // namespace

UpgradeUIController& UpgradeUIController::Build(Node& parent) {
    auto& self = Panel<UpgradeUIController>(parent, SortingOrder::kTabScreen);
    self.backButtonType = BackButtonType::None;
    auto page = Page(self, {.hue = Hue::Violet});

    auto view = page.window.Group("tree").Fill({0, 0, 0, kBottomBarHeight - 70}).Clip();
    // The content is tied to the bottom of the view, and the rows, rails and details take their
    // heights from its bottom edge. Grade 1 thus lies lowest and the tree grows upward.
    auto content = view.Group("content").Dock(kBottom, 1);
    self.scrollRect = view.Add<ScrollView>();
    self.scrollRect->content = self.contentRectTransform = content;

    // The shades of the reached and the locked levels, their border and the meadow carry on beside the screen.
    auto lit = content.Image().Dock(kBottom, 1).Tint(ColorOf(Hue::Blue).WithAlpha(0.55f)).Bleed();
    lit.Image().Dock(kTop, 8).Tint(kSky).Bleed();
    self.active_bgRectTransform = lit;
    // The reached shade is docked to the bottom and this one to the top, so each is sized from its
    // own end of the tree.
    self.levelLimit_bgRectTransform = content.Image().Name("locked").Dock(kTop, 1).Tint(kDim.WithAlpha(0.6f)).Bleed();
    content.Image("trait_tree/meadow").Size(1080, 300).At(kBottom, {0, -40}).Bleed();

    // Each fill has the same x and the same foot as its rail, so it runs up the middle. The normal
    // and the special track have separate pairs because their grades advance separately.
    self.gauge_column = Rail(content, "trait_tree/rail", normal_posX, kRailWidth);
    self.gauge_column_full = Rail(content, "trait_tree/sap", normal_posX, kFillWidth).Tint(kGood);
    self.gauge_column_special = Rail(content, "trait_tree/rail", special_posX, kRailWidth);
    self.gauge_column_special_full = Rail(content, "trait_tree/sap", special_posX, kFillWidth).Tint(kGold);

    auto limit = content.Image().Name("limit").Size(1080, 8).Over(kBottom).Tint(kBad).Bleed();
    auto sign = limit.Row(10).Over(kCenter).On("kit/pill", {26, 8});
    sign.Icon("kit/lock", 48);
    sign.Text("trait_level_limit", kSmall);
    self.levelLimitLine = limit;

    self.rowParent = content.Group("rows").Fill();
    // The details belong to the content, like the rows, so the bubble scrolls along with the trait
    // it describes.
    self.TraitInfo = UpgradeTraitInfo::Build(content);

    // The strip of totals ends 10 + 116 = 126 below the top bar, so this shade, reaching 200 below
    // it, backs the whole strip and fades out beneath it.
    auto shade = page.window.Image().Dock(kTop, kTopBarHeight + 200).Bleed();
    shade.As<Image>().gradient = PaintGradient{.from = kNight, .to = kNight.WithAlpha(0)};
    self.SimpleInfoUI = UpgradeSimpleInfoUI::Build(page.window);
    return self;
}

UpgradeTechTree& UpgradeTechTree::Build(Node& parent) {
    // The row is as high as the step between two grades, so neighbouring rows meet without a gap.
    // It is centred on the bottom edge, which makes the y set in Initialized the middle of the
    // row.
    auto row = Box(parent).Group("row").Size(1080, Screen::item_posY).Over(kBottom);
    auto& self = row.Add<UpgradeTechTree>();

    auto link = row.Image("trait_tree/rail").Size(kGaugeWidth, kRailWidth).Over(kCenter);
    self.gauge_row = link;
    // Held at the left, the fill widens from the normal trait towards the special one. Its full
    // width is the same constant that UpgradeTechTree animates to.
    self.gauge_row_fill = link.Image("trait_tree/sap").Size(kGaugeWidth, kFillWidth).At(kLeft).Tint(kGold);
    link.Icon("kit/chevron_right", 76).Over(kCenter);

    self.normal_traitItem = UpgradeTraitItem::Build(row, false);
    self.special_traiItem = UpgradeTraitItem::Build(row, true);

    auto marker = row.Icon("trait_tree/level", 132).Over(kLeft, {100, 0});
    self.levelObj = marker;
    // RefreshLevelMarker picks by index: 0 for a level that is reached, 1 for one that is not.
    self.levelSpriteCont = marker.Sprites({"trait_tree/level", "trait_tree/level_locked"});
    marker.Text("trait_level_marker", kSmall).Size(90, 40).Over(kCenter, {0, 30});
    self.levelText = marker.Value({}, kHeading).Size(90, 60).Over(kCenter, {0, -10});
    return self;
}

UpgradeTraitItem& UpgradeTraitItem::Build(Node& parent, bool isSpecial) {
    const auto look = isSpecial ? RoundSprite : CellSprite;
    auto frame = Box(parent).Image(look(Hue::Violet)).Tappable(isSpecial ? "special" : "normal");
    // A special trait is drawn larger: 200 * 1.12 = 224.
    frame.Size(kTraitSize * (isSpecial ? 1.12f : 1))
        .Over(kCenter, {isSpecial ? Screen::special_posX : Screen::normal_posX, 0});
    auto& self = frame.Add<UpgradeTraitItem>();
    self.traitButton = frame;
    // The order is fixed by UpgradeTraitItem::RefreshUI: 0 is a trait out of reach, 1 one on
    // offer, and 2 one that is taken and within the limit.
    self.frameSpriteCont =
        frame.Sprites({look(Hue::Violet), look(Hue::Grey), look(isSpecial ? Hue::Yellow : Hue::Green)});
    self.traitIcon = frame.Icon({}, 144).Over(kCenter, {0, 6});
    // A round frame leaves its corner empty, so the dot moves in by 36 there and by 14 on the
    // square one.
    self.noti = frame.RedDot().Over(kTopRight, Vec2{-1, -1} * (isSpecial ? 36.f : 14.f));
    self.upgradeFx = Sparks(frame);
    return self;
}

UpgradeTraitInfo& UpgradeTraitInfo::Build(Node& parent) {
    // The panel's position lies well above its trait, and the card stands on a tail that reaches down to it.
    constexpr float kTailDrop = Screen::info_posY + Screen::first_item_posY - Screen::bottom_posY - kTraitSize.y / 2;
    // This tiny node carries the position, and the card hangs from it at a fixed offset. It starts
    // hidden, as no trait is selected yet.
    auto anchor = Box(parent).Group("details").Size(1, 1).Over(kBottom).Hidden();
    auto& self = anchor.Add<UpgradeTraitInfo>();

    // The drop leaves out half a trait, 200 / 2 = 100, so the tail ends at the trait's upper edge
    // and not over its icon. The extra 30 makes room for the part of the tail that sticks out
    // below the card.
    auto card =
        anchor.Column(14).Width(580).At(kBottom, {0, 30 - kTailDrop}).On("kit/bubble", {36, 30, 36, 36}).Blocking();
    card.Image("kit/bubble_tail").Size(64, 44).At(kBottom, {0, -30});
    auto heading = card.Image(BadgeSprite(Hue::Green)).Height(72);
    self.frameSpriteCont = heading.Sprites({BadgeSprite(Hue::Green), BadgeSprite(Hue::Orange)});
    // Both titles fill the same heading, so only one of them may be visible at a time.
    self.titleText = heading.Text("trait_title_normal").Fill({16, 0, 16, 8});
    self.titleSpecialText = heading.Text("trait_title_special").Fill({16, 0, 16, 8});
    self.scriptText = card.Text({}, kPrint).Name("effect");

    self.upgradeButton = CurrencyButtonItem::Build(card, "upgrade", "items/gold");
    // This is the node around the cost text, so hiding it hides the price too.
    self.costIcon = Box(*self.upgradeButton->costText->GetNode().Parent());
    auto done = card.Row(10);
    done.Icon("kit/check", 60);
    done.Text("trait_taken").Tint(kGood);
    self.completedObj = done;
    return self;
}

UpgradeSimpleInfoUI& UpgradeSimpleInfoUI::Build(Node& parent) {
    auto strip = Box(parent).Row(14).Size(760, 116).At(kTop, {0, -kTopBarHeight - 10}).OnPanel().Tappable("totals");
    auto& self = strip.Add<UpgradeSimpleInfoUI>();
    self.canvasGroup = strip.Add<CanvasGroup>();
    // The whole strip is the button; the info icon at its end only hints at that.
    self.infoButton = strip;
    strip.Icon("traits/all_unit_atk_up", 84);
    self.atkText = strip.Value({}, kHeading).Name("atk").Left().Grow();
    strip.Icon("traits/all_unit_hp_up", 84);
    self.hpText = strip.Value({}, kHeading).Name("hp").Left().Grow();
    strip.Icon("kit/info", 68);
    return self;
}

UpgradeTotalInfoUIController& UpgradeTotalInfoUIController::Build(Node& parent) {
    auto& self = Panel<UpgradeTotalInfoUIController>(parent);
    auto popup = Popup(self, "trait_total_title");

    popup.Header("trait_title_normal");
    auto normal = popup.Column(12).OnInset().Pad({32, 24});
    self.atkText = normal.Stat("trait_total_atk", "traits/all_unit_atk_up").value;
    self.hpText = normal.Stat("trait_total_hp", "traits/all_unit_hp_up").value;
    // The pair arrives as base value, then bonus, so the field for the original value has to stand
    // first in the tie.
    std::tie(self.fortressOriginAtkText, self.fortressAtkText) =
        CastleStat(normal, "trait_total_castle_atk", "traits/fortress_atk_up");
    std::tie(self.fortressOriginHpText, self.fortressHpText) =
        CastleStat(normal, "trait_total_castle_hp", "traits/fortress_hp_up");

    popup.Header("trait_title_special");
    auto special = popup.Column(12).OnInset().Pad({32, 24});
    self.criticalPerText = special.Stat("trait_total_crit_rate", "traits/criticalper_up").value;
    self.criticalDamageText = special.Stat("trait_total_crit_damage", "traits/criticaldamage_up").value;
    self.skillValueUpText = special.Stat("trait_total_skill_power", "traits/skill_upgrade").value;
    self.skillCoolTimeText = special.Stat("trait_total_skill_cooldown", "traits/decrease_skill_cooltime").value;
    self.coolTimeText = special.Stat("trait_total_unit_cooldown", "traits/decrease_unit_cooltime").value;
    self.xpUpText = special.Stat("trait_total_xp", "traits/xp_up").value;
    self.addBuffText = special.Stat("trait_total_opening_choice", "traits/get_choice_immediately").value;

    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
