/*
 * Assembles the node trees of the Enhance screen, its trait and castle tabs, their tiles and perk
 * rows, and the reset popup. Each Build creates its controller and stores in the fields the parts
 * that change later, a Box converting to the kind of Ref that the field asks for. No player data
 * is read here, so several texts start empty and several lengths start at 1 until a controller
 * sets them. The order of creation matters, because later siblings are drawn over earlier ones.
 */
#include "core/panel/SortingOrder.h"
#include "core/widgets/ColorChangeController.h"
#include "core/widgets/CurrencyButtonItem.h"
#include "core/widgets/SpriteChangeController.h"
#include "ui/kit/Celebration.h"
#include "ui/kit/Kit.h"
#include "ui/progression/enhance/CastleUIController.h"
#include "ui/progression/enhance/EnhanceUIController.h"
#include "ui/progression/enhance/TraitItem.h"
#include "ui/progression/enhance/TraitTabUIController.h"

namespace bf {
namespace {

using namespace kit;

// Buy buttons and grey notices share this size, so a card keeps its shape when one takes the
// other's place.
constexpr Vec2 kActionButton{440, 150};
/// Of the castle's two gauges, from the middle.
constexpr float kGaugeX = 420;

/// A well whose content scrolls up from its bottom edge. Returns the content.
Box RisingList(Box well) {
    // The content starts with a height of 1. For the trait tree, `LayOutNodes` sets the real
    // height once it knows the number of tiers.
    auto view = well.Group("tree").Fill(6).Clip();
    auto content = view.Group("content").Dock(kBottom, 1);
    view.Add<ScrollView>().content = content;
    return content;
}

// The order of the two sprites is a contract with `SetSprite`: callers pass 0 for a trait of
// Normal grade, which gives blue, and 1 for the others, which gives yellow.
Box TraitFrame(Box parent, float size) {
    return parent.Image(CellSprite(Hue::Blue))
        .Size(size, size)
        .Sprites({CellSprite(Hue::Blue), CellSprite(Hue::Yellow)});
}

/// A grey button that only tells why there is nothing to buy.
Box Notice(Box parent, std::string name, Sprite icon, const std::string& key) {
    auto button = parent.Button(std::move(name), icon, key, Hue::Grey).Size(kActionButton);
    button.As<Button>().interactable = false;
    return button;
}

// `side` is the sign of the horizontal offset: -1 puts a track's gauge at -420 and 1 puts it at
// 420. The perk rows use the same sign to choose their left or right edge.
struct TrackLook {
    const char* name;
    const char* titleKey;
    const char* icon;
    Color color;
    float side;
};

// Must keep the order of `kCastleTracks`, HP before attack, since one index picks the look, the
// `sides` entry and the perk row's branch.
constexpr std::array<TrackLook, 2> kTrackLooks{{
    {"hp", "trait_total_castle_hp", "traits/fortress_hp_up", kGood, -1},
    {"atk", "trait_total_castle_atk", "traits/fortress_atk_up", kGold, 1},
}};

// The one text box fills both `text` and `colorCont`, so the amount and its colour are set on the
// same node.
CastleUIController::Side::Cost CastleCost(Box line, Sprite currency) {
    auto cost = line.Row(4);
    cost.Icon(currency, 52);
    auto text = cost.Value().OffOn();
    return {cost, text, text};
}

// Returns a side without `gauge` and `gauge_fill`, which belong to the scrolling content and are
// added by `CastleUIController::Build`.
CastleUIController::Side CastleSide(Box panels, const TrackLook& look) {
    CastleUIController::Side side;
    auto card = panels.Column(12).Name(look.name).Grow().OnCard();
    card.Text(look.titleKey);
    auto level = card.Row(12);
    side.upgradeFx = Sparks(level.Icon(look.icon, 130));
    level.Text("trait_level_marker", kHeading);
    side.level_text = level.Value({}, kTitle).Name("level");
    auto next = level.Row(0);
    next.Icon("kit/arrow_up", 52);
    next.Value("1").Tint(kGood);
    side.next_stat_obj = next;

    auto button = card.Image(ButtonSprite(Hue::Green)).Size(kActionButton).Tappable("upgrade");
    side.upgrade_button = button;
    side.upgrade_button->greyWhenDisabled = true;
    auto face = button.Column(-4).Fill({20, 8, 20, 22});
    face.Text("text_upgrade");
    auto price = face.Row();
    side.stone = CastleCost(price, "items/stone");
    side.gold = CastleCost(price, "items/gold");
    // This dot also holds state: `CastleUIController::IsNoti` reads whether it is active, and the
    // castle tab's own dot follows from that.
    side.noti = button.RedDot();
    side.max_button = Notice(card, "max", "kit/star", "text_max");
    side.levelUpButton = card.IconButton("cheat", "kit/plus", Hue::Red, 80).At(kTopRight);
    return side;
}

}  // namespace

EnhanceUIController& EnhanceUIController::Build(Node& parent) {
    // Over whichever screen the tab bar has open.
    auto& self = Panel<EnhanceUIController>(parent, SortingOrder::kTabScreen + 10);
    self.backButtonType = BackButtonType::None;
    auto page = Page(self, {.hue = Hue::Teal, .bottom = kBottomBarHeight + 30, .sides = 16});

    auto bar = page.TabBar();
    auto traitTab = bar.Tab("traitTab", "enhance_tab_trait");
    self.traitTabButton = traitTab;
    self.traitTab_active = traitTab.on;
    self.traitTab_noti = traitTab.RedDot();
    auto castleTab = bar.Tab("castleTab", "enhance_tab_castle");
    self.castleTabButton = castleTab;
    self.castleTab_active = castleTab.on;
    self.castleTab_noti = castleTab.RedDot();

    // Both tabs fill this one group and start hidden, so they lie on top of each other and
    // `SetTab` has to close one whenever it opens the other.
    auto tabs = page.Group().Grow();
    self.TraitUI = TraitTabUIController::Build(tabs);
    self.CastleUI = CastleUIController::Build(tabs);
    return self;
}

TraitTabUIController& TraitTabUIController::Build(Node& parent) {
    auto tab = Box(parent).Column().Name("traits").Fill().Hidden();
    auto& self = tab.Add<TraitTabUIController>();

    auto well = tab.Group().Grow().OnInset();
    // The group for the lines is made before any tile joins the same content, which keeps the
    // connectors beneath the tiles.
    self.lineParent = RisingList(well).Group("lines").Fill();
    self.scrollView = well;
    // These two buttons are children of the well and not of its content, so they stay in their
    // corners while the tree scrolls.
    self.traitResetButton = well.IconButton("reset", "kit/refresh", Hue::Red).At(kBottomRight, {-24, 24});
    self.traitMaxButton = well.IconButton("cheat", "kit/arrow_up", Hue::Red).At(kBottomLeft, {24, 24});

    auto details = tab.Column(12).Height(420).OnCard();
    auto summary = details.Row(28).Grow();
    auto frame = TraitFrame(summary, 176);
    self.selectedTraitFrame = frame;
    self.selectedTraitImage = frame.Icon({}, 128).Over(kCenter, {0, 8});
    self.selectedTraitLevelLocalizedTMP = frame.Caption({});
    self.upgradeFx = Sparks(frame);

    // The single line and the before-and-after pair share this column; `ShowStats` shows one and
    // hides the other.
    auto stats = summary.Column().Grow();
    self.singleLine_statLocalizedTMP = stats.Text({}, kBody).Name("stat");
    auto change = stats.Column(0);
    self.statDoubleLine = change;
    self.doubleLine_beforeLocalizedTMP = change.Text({}, kBody).Name("before");
    change.Icon("kit/arrow_down", 48);
    self.doubleLine_afterLocalizedTMP = change.Text({}, kBody).Name("after").Tint(kGood);

    self.upgradeCurrencyButton =
        CurrencyButtonItem::Build(details, "upgrade", "items/traitpoint").Initialized("text_upgrade", "");
    self.upgradeNoti = Box(self.upgradeCurrencyButton).Size(kActionButton).RedDot();
    // The currencies must stand in the order of `kPoints`, because `ShowPrice` passes amounts and
    // colours by position.
    self.multiUpgradeCurrencyButton =
        MultiCurrencyButtonItem::Build(details, "upgradeHigh", {"items/traitpoint", "items/high_traitpoint"})
            .Initialized("text_upgrade", Texts{});
    self.multiUpgradeNoti = Box(self.multiUpgradeCurrencyButton).Size(kActionButton).RedDot();
    self.maxLevelButton = Notice(details, "max", "kit/star", "text_max");
    self.lockButton = Notice(details, "locked", "kit/lock", "text_locked");
    return self;
}

// The tile hangs from the bottom middle of the content, so the positions given by `LayOutNodes`
// count upwards from there, with x = 0 on the centre line.
TraitItem& TraitItem::Build(Node& parent, Ref<Node> lineParent) {
    auto frame = TraitFrame(parent, 160).Over(kBottom).Tappable("trait");
    auto& self = frame.Add<TraitItem>();
    self.lineParent = lineParent;
    self.traitButton = frame;
    self.traitFrame = frame;
    self.traitImage = frame.Icon({}, 116).Over(kCenter, {0, 8});
    self.selectObj = frame.Selection();
    // Colour 1, gold, marks a trait at its highest level; `RefreshUI` picks the index.
    auto level = frame.Caption({}).Colors({kWhite, kGold});
    self.traitLevelLocalizedTMP = level;
    self.traitLevelColorCont = level;
    self.noti = frame.RedDot();
    return self;
}

TraitGaugeNode& TraitGaugeNode::Build(Node& parent) {
    // With its pivot at the left end, the line can be put on the first tile's position and turned
    // about that point. It shares the tiles' bottom anchor, so their positions can be used
    // unchanged.
    auto line = Box(parent).Image().Size(1, 1).Over(kBottom).Pivot(kLeft).Tint(ColorOf(Hue::Violet));
    auto& self = line.Add<TraitGaugeNode>();
    self.gauge = line.Image().Size(1, 1).At(kLeft).Tint(kGold);
    return self;
}

// The reset button gets neither label nor price here; `OnCreate` supplies both.
TraitResetUIController& TraitResetUIController::Build(Node& parent) {
    auto& self = Panel<TraitResetUIController>(parent);
    auto popup = Popup(self, "trait_reset_title");
    auto picture = popup.Row().Height(260);
    picture.Rays(420);
    picture.Icon("items/traitpoint", 180);
    picture.Icon("kit/refresh", 110);
    picture.Icon("items/high_traitpoint", 180);
    popup.Text("trait_reset_body", kBody);
    self.resetButton = CurrencyButtonItem::Build(popup, "reset", "items/gold");
    self.closeButton = popup.CloseButton();
    return self;
}

CastleUIController& CastleUIController::Build(Node& parent) {
    auto tab = Box(parent).Column().Name("castle").Fill().Hidden();
    auto& self = tab.Add<CastleUIController>();

    auto well = tab.Group().Grow().OnCard(Hue::Blue);
    auto content = RisingList(well);
    self.content = content;
    self.scrollView = well;
    auto panels = tab.Row();
    for (size_t track = 0; track < kTrackLooks.size(); ++track) {
        const TrackLook& look = kTrackLooks[track];
        // The whole side is assigned first and its gauge fields afterwards; the other way round,
        // the assignment would wipe them.
        Side& side = self.sides[track] = CastleSide(panels, look);
        auto gauge = content.Image("trait_tree/rail").Size(44, 1).At(kBottom, {look.side * kGaugeX, padding_bottom});
        side.gauge = gauge;
        side.gauge_fill = gauge.Image("trait_tree/sap").Size(28, 1).At(kBottom).Tint(look.color);
        gauge.Icon(look.icon, 130).Over(kBottom, {0, -40});
    }
    auto keep = content.Icon("traits/fortress_spec_up", 400).At(kBottom, {0, 110});
    content.Image("trait_tree/meadow").Size(1080, 300).At(kBottom, {0, -40});
    // Brings the castle in front of the meadow, which was created after it. The perks' group
    // follows later and so lies over both.
    keep->SetAsLastSibling();
    self.rowParent = content.Group("perks").Fill();
    return self;
}

CastleUniqueItem& CastleUniqueItem::Build(Node& parent) {
    // The row is 2 * 420 = 840 wide, so its two edges fall exactly on the centre lines of the
    // gauges.
    auto row = Box(parent).Group("perk").Size(2 * kGaugeX, kHeight).Over(kBottom);
    auto& self = row.Add<CastleUniqueItem>();
    for (size_t track = 0; track < kTrackLooks.size(); ++track) {
        const Vec2 edge = kTrackLooks[track].side < 0 ? kLeft : kRight;
        row.Image("trait_tree/rail").Size(kFillWidth, 44).At(edge);
        self.branches[track].fill =
            row.Image("trait_tree/sap").Size(kFillWidth, 28).At(edge).Tint(kTrackLooks[track].color);
        auto stud = row.Icon(RoundSprite(Hue::Violet), 84).Over(edge);
        self.branches[track].checked = stud.Icon("kit/check", 70);
        self.branches[track].unlockFx = Sparks(stud, 110);
    }

    // Between the two branches of 110 there are 840 - 220 = 620 units. The card is 2 * 310 + 20 =
    // 640 wide, so it covers the inner 10 of each branch and leaves no gap.
    auto card = row.Row().Size(2 * (kGaugeX - kFillWidth) + 20, kHeight - 44).At(kCenter).OnCard();
    self.uniquePanelSpriteCont = card.Sprites({CardSprite(Hue::Violet), CardSprite(Hue::Green)});
    self.levelText = card.Icon("trait_tree/level", 112).Value({}, kHeading).Size(80, 60).Over(kCenter, {0, 4});
    self.uniqueUpgradeLocalizedTMP = card.Text({}, {.size = 38, .wrap = true}).Left().Grow();
    return self;
}

}  // namespace bf
