/*
 * Builds the nodes of a card, of its large showcase form and of the card page, and wires them to
 * the members that CardItem and CardUIController work with. What it sets is mainly layout and
 * first visibility; texts, figures and gauges get their content later through SetCard. Parts that
 * share a spot on the card rely on CardItem to show one of them at a time. The page also gets
 * developer buttons that change the whole collection.
 */
#include "core/widgets/SpriteChangeController.h"
#include "ui/progression/units/CardItem.h"
#include "ui/progression/units/CardUIController.h"
#include "ui/progression/units/UnitCard.h"
#include "ui/progression/widgets/ProgressionKit.h"
#include "ui/progression/widgets/UpgradeGaugeController.h"

namespace bf {
namespace {

using namespace kit;
using namespace progression;

/// Normal, rare, epic and epic-plus.
std::vector<Sprite> InTierColours(Sprite (*shape)(Hue)) {
    // The order is a contract with CardItem, which picks a sprite by its index: tier minus 1, or 3
    // for epic-plus.
    return {shape(Hue::Grey), shape(Hue::Blue), shape(Hue::Purple), shape(Hue::Orange)};
}

/// A developer's short-cut: changes every card for free.
void ChangeEveryCard(void (*change)(const UnitCard&)) {
    // The change is applied to every card in the config, owned or not. The page is redrawn once at
    // the end, its skins separately, since a promotion also alters a card's look.
    for (const int cardId : NewCardConfig::CardDict.Keys()) change(UnitCard(cardId));
    CardUIController::Instance()->RefreshUI();
    CardUIController::Instance()->CarSkinRefresh();
}

void LevelForFree(const UnitCard& card) { card.state.Upgrade(); }

void PromoteForFree(const UnitCard& card) {
    if (const auto* step = card.NextPromotion()) {
        // The currency for the step is handed out first, so it is in the wallet by the time
        // Promotion runs. A card without a next step is left as it is.
        ItemConfig::ReceiveReward(step->need_currency, "developer");
        card.state.Promotion();
    }
}

}  // namespace

CardItem& CardItem::Build(Node& parent) {
    auto card = Box(parent).Image(CardSprite(Hue::Grey)).Size(kSize).Tappable("card");
    auto& self = card.Add<CardItem>();
    self.cardButton = card;
    // The card's own image serves as the frame, so changing tier swaps the sprite of the root
    // node.
    self.frameSpriteCont = card.Sprites(InTierColours(CardSprite));
    card.Icon("kit/glow", 270).Over(kCenter, {0, 34}).Tint(kWhite.WithAlpha(0.55f));
    self.skeleton = Figure(card, {200, 180}).At(kBottom, {0, 112});
    // Position decides the meaning: the first trim stands for promotion 1, the second for
    // promotion 2. Both stay hidden until CardItem has read the card.
    self.promotionFrames = {card.Image("progression/trim_silver").Fill(-4).Hidden(),
                            card.Image("progression/trim_gold").Fill(-4).Hidden()};

    self.levelLocalizedTMP = card.Text({}, kSmall).Name("level").FontSize(36).At(kTopLeft, {20, -14});
    self.promotionStars = AddStars(card.Column(-8).Size(48, 0).At(kTopRight, {-16, -18}), 46);
    // Sits in the same corner as the level. RefreshUI shows the level on an owned card and the
    // lock on any other, so they do not overlap.
    self.lockedImageObject = card.Icon("kit/lock", 56).Name("lock").At(kTopLeft, {16, -16}).Hidden();
    // Large enough to read in the lists that show cards smaller; a long name takes two lines.
    self.nameText = card.Text({}, kSmall).Name("name").FontSize(36).Wrap().Dock(kBottom, 0, {10, 0, 10, 72});
    // The gauge is 44 high above a margin of 26 and so ends at 70, just under the name, which
    // starts at 72.
    self.gauge = UpgradeGaugeController::Build(card.Column().Dock(kBottom, 44, {16, 0, 18, 26}), 44);
    // Uses the place of the gauge, which SetCard_SummonResult hides before the count is shown.
    self.countLocalizedTMP = card.Text().Name("count").Tint(kGold).Dock(kBottom, 50, {14, 0, 14, 24}).Hidden();
    self.upgradeFx = LevelUpEffect(card).Scale(0.5f);
    self.noti = card.RedDot();
    return self;
}

// Leaves the dot, the name, the trims and the count label unset. RefreshUI and SetSkinRefresh
// allow for this, so a showcase is filled through SetCard and not as a draw result.
CardItem& CardItem::BuildShowcase(Node& parent) {
    const auto showcase = progression::BuildShowcase(parent, kWhite);
    auto& self = showcase.root.Add<CardItem>();
    self.cardButton = showcase.stage.Tappable("card");
    // A scale of 1 keeps the large figure at its size while it is pressed.
    self.cardButton->pressScale = 1;
    // Same order as the frames of the small card, because the same index selects from both.
    self.frameSpriteCont = showcase.rays.Sprites(
        {"progression/rays_normal", "progression/rays_rare", "progression/rays_epic", "progression/rays_epic_plus"});
    self.skeleton = PlaceFigure(showcase);
    self.levelLocalizedTMP = showcase.level;
    self.promotionStars = AddStars(showcase.stage.Column(-8).Size(80, 0).At(kTopLeft, {0, -10}), 80);
    self.lockedImageObject = showcase.stage.Icon("kit/lock", 76).Name("lock").At(kBottom, {0, 6}).Hidden();
    self.gauge = UpgradeGaugeController::Build(showcase.gaugeSlot, 56);
    self.upgradeFx = LevelUpEffect(showcase.stage);
    return self;
}

CardUIController::Sorting CardUIController::Sorting::Build(Node& header, const std::string& name, SortType lastType) {
    Box row(header);
    auto type = row.Button(name + "Sort", {}, Hue::Violet).Size(230, 90);
    auto order = row.IconButton(name + "Order", "kit/chevron_up", Hue::Violet, 90);
    // Both arrows lie on the one order button. The ascending one is visible at first and the
    // descending one hidden.
    return {.lastType = lastType,
            .sortTMP = type.label.FontSize(36),
            .typeButton = type,
            .orderButton = order,
            .ascendingObject = order.icon,
            .descendingObject = order.Icon("kit/chevron_down", 60).Over(kCenter, {0, 4}).Hidden()};
}

CardUIController& CardUIController::Build(Node& parent) {
    auto& self = AddPage(parent, "CardUIController").Add<CardUIController>();
    self.BuildBonusLine(LevelBonusInfoUIController::InfoType::Unit);
    // The sections have to exist before the sort controls, which are placed in their headers.
    self.BuildSections(4);
    // Each section sorts on its own: owned cards start by level, the others, whose level is not
    // shown, by tier.
    self.ownedSort = Sorting::Build(*self.owned.header, "owned", SortType::Level);
    self.unownedSort = Sorting::Build(*self.unowned.header, "unowned", SortType::Tier);
    AddDeveloperButtons(self, {{"cardLevelUpButton", "All levels +1", [] { ChangeEveryCard(LevelForFree); }},
                               {"promotionLevelUpButton", "All stars +1", [] { ChangeEveryCard(PromoteForFree); }}});
    return self;
}

}  // namespace bf
