/*
 * Builds the node trees of the lobby's top bar and bottom tab bar, and stores the nodes in the
 * fields of the controllers that drive them. The top bar's counters come from one table, the five
 * tabs from one lambda, so that a counter or tab is changed in its row or call. Parts that depend
 * on the game's state start hidden, and the controllers show them later. Sizes and offsets are
 * worked out from a few shared constants, which keeps the parts aligned when one of them changes.
 */
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/SortingOrder.h"
#include "core/widgets/NotiObject.h"
#include "core/widgets/SafeAreaHelper.h"
#include "core/widgets/SpriteChangeController.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/kit/Kit.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/bars/TopUIController.h"

namespace bf {
namespace {

using namespace kit;
using enum Enums::ItemIndex;

/// A counter with a "+" and its height.
constexpr Vec2 kCounterSize{216, 64};

// The defaults suit a counter without a "+": 200 wide with six figures. Rows are filled by
// position, so a new field belongs at the end, or every longer row needs changing.
struct CounterRow {
    Enums::ItemIndex kind;
    const char* name;
    bool leadsToMore = false;
    float width = 200;
    int figures = 6;
};

// Each row of four fits beside the menu button: the gold runs to seven figures late in the campaign, the no-ads tickets
// to two or three, and the counters without a "+" have the room of one.
constexpr CounterRow kCounters[] = {
    {Gold, "gold", true, 248, 7},
    {Energy, "energy", true, kCounterSize.x, 5},
    {Diamond, "diamond", true, kCounterSize.x, 5},
    {Noads_Ticket, "adsTicket", true, 192, 3},
    {TraitPoint, "traitPoint"},
    {Normal_Currency, "normalCurrency"},
    {Rare_Currency, "rareCurrency"},
    {Epic_Currency, "epicCurrency"},
    {Normal_Master_Card, "normalMasterCard"},
    {Rare_Master_Card, "rareMasterCard"},
    {Epic_Master_Card, "epicMasterCard"},
    {Collection_Coin_Normal, "boostNormalCoin"},
    {Collection_Coin_Epic, "boostEpicCoin"},
    {Diamond_Key, "diamondKey"},
    {Token, "rouletteToken"},
};

// The height on which counters and menu button are both centred, measured from the top edge. Half
// of each one's own height is added to get its top: -72 + 32 = -40 for a counter, -72 + 48 = -24
// for the menu.
constexpr float kBarMiddle = -72;
constexpr float kMenuSize = 96;
constexpr float kTabWidth = 216;

Widget MenuEntry(Box menu, std::string name, Sprite icon, const std::string& key) {
    return menu.Button(std::move(name), icon, key, Hue::Violet).Size(340, 108);
}

}  // namespace

TopUIController& TopUIController::Build(Node& parent) {
    auto& self = Panel<TopUIController>(parent, SortingOrder::kTopBar);
    auto screen = Bare(self);
    // The whole bar moves, since its counters have places of their own in battle and in the lobby.
    self.GetNode().Add<SafeAreaHelper>().anchor.push_back(screen);

    // The row below is exactly as wide as the table's first four counters with their gaps: 248 +
    // 216 + 216 + 192 = 872, and three gaps of 16 make 920. Widening one of them means widening
    // the row.
    self.counterCorner = screen.Group().At(kTopLeft);
    auto row = Box(self.counterCorner)
                   .Row(16)
                   .Justify(Align::End)
                   .Size(920, kCounterSize.y)
                   .At(kTopLeft, {24, kBarMiddle + kCounterSize.y / 2});
    self.gridLayoutGroup = row;
    self.fxAnchor = row;
    for (const auto& [kind, name, leadsToMore, width, figures] : kCounters) {
        auto pill = row.Pill(ItemSpriteContainer::Instance()->GetRewardIcon(kind))
                        .Name(name)
                        .Size(width, kCounterSize.y)
                        .Hidden();
        // The third inset keeps the figures clear of the "+" at the right edge, 46 against 18
        // where there is none.
        pill.value.FontSize(38).Fill({62, 0, leadsToMore ? 46.f : 18, 2});
        Counter& counter = self.counters[kind];
        counter.obj = pill;
        counter.icon = pill.icon;
        counter.text = pill.value;
        counter.figures = figures;
        // The diamond key has no "+" but can still be tapped. For the remaining kinds without a
        // "+", the button is left unset.
        if (leadsToMore || kind == Diamond_Key) counter.button = pill.Tappable(name);
        if (leadsToMore) counter.plusObject = pill.Icon("lobby/plus", 50).At(kRight, {2, 0});
    }
    // Must follow the loop, which creates the energy counter that these two extras hang on.
    const Box energy(self.counters[Energy].obj);
    self.energyNoti = NotiObject::Build(energy.Group().Size(kCounterSize.y + 8, kCounterSize.y + 20).At(kLeft));
    self.energyRefillTimeText = energy.Text({}, kSmall).FontSize(30).Over(kBottom, {10, -18}).Hidden();

    auto menu =
        screen.Group("menu").Size(kMenuSize, kMenuSize).At(kTopRight, {-24, kBarMiddle + kMenuSize / 2}).Hidden();
    auto menuButton = menu.IconButton("open", "kit/menu", Hue::Violet, kMenuSize);
    // A child of the menu group, so hiding the group hides the list too. It starts 12 below the
    // button: -96 - 12 = -108.
    auto dropDown = menu.Column(12).OnPanel().At(kTopRight, {0, -kMenuSize - 12}).Blocking().Hidden();
    auto mail = MenuEntry(dropDown, "mail", "lobby/mail", "main_menu_mail");
    self.menuObj = menu;
    self.menuButton = menuButton;
    self.menuNotiObject = menuButton.RedDot();
    self.menuDropDownObj = dropDown;
    self.mailButton = mail;
    self.mailNotiObject = mail.RedDot();
    self.settingButton = MenuEntry(dropDown, "settings", "kit/gear", "main_menu_settings");

    // For screenshots: paints the bar over.
    self.hideUIAnchor = screen.Image().Tint(kNight).Dock(kTop, kTopBarHeight).Hidden();
    // Added after the paint, as a later sibling, so that the paint does not cover it.
    self.hideUIButton = screen.IconButton("hideUI", "kit/search", Hue::Grey, 80).At(kTopRight, {-30, -170}).Hidden();
    return self;
}

BottomTabUIController& BottomTabUIController::Build(Node& parent) {
    auto& self = Panel<BottomTabUIController>(parent, SortingOrder::kBottomBar);
    auto bar = Bare(self).Image("lobby/tab_bar").Dock(kBottom, kBottomBarHeight).Blocking().Bleed();

    // Makes one tab with its three looks: active, idle and locked. The name does triple duty as
    // tap name, animation clip and text key, so "shop" plays the clip "shop" and reads
    // "main_tab_shop"; renaming a tab here needs matching assets and texts.
    const auto tab = [&](Tab which, const char* name, const char* picture) -> TabInfoUI& {
        // Places the tab by its number, with Battle in the middle: Shop gets (0 - 2) * 216 = -432,
        // Dungeon (4 - 2) * 216 = 432.
        const float x = (ToInt(which) - ToInt(Tab::Battle)) * kTabWidth;
        auto box = bar.Group().Size(kTabWidth, kBottomBarHeight).At(kBottom, {x, 0}).Tappable(name);
        auto& view = box.Add<TabInfoUI>();
        view.BottomTabUI = self;
        view.tabButton = box;
        // The order of the sprites matters: SetTabState picks 0 for the raised one and 1 for the
        // flat one.
        view.tabSpriteCont =
            box.Image("lobby/tab_flat").Fill({-4, -52, -4, -40}).Sprites({"lobby/tab_raised", "lobby/tab_flat"});

        // Active and locked start hidden and idle shown, which agrees with the view's initial
        // state, Deactive.
        auto active = box.Group("active").Hidden();
        view.activeObj = active;
        view.skeleton = active.Group().Over(kCenter, {0, 50}).Add<SkeletonGraphic>();
        view.skeleton->startingClip = name;
        view.skeleton->startingLoop = false;
        view.skeleton->SetData("tab_icon");
        active.Text(fmt::format("main_tab_{}", name)).FontSize(46).Dock(kBottom, 60, {16, 0, 16, 18});
        view.deactiveObj = box.Icon(picture, 136).Name("idle");

        auto locked = box.Group("locked").Hidden();
        view.lockObj = locked;
        locked.Icon(picture, 124).Tint(kMuted.WithAlpha(0.45f)).As<Image>().grey = 1;
        locked.Icon("kit/lock", 64).Over(kCenter, {36, -30});
        return view;
    };
    // A square in the middle of the tab whose corner carries the notice, 33 in from each side of
    // the tab: (216 - 150) / 2. It is made after the tab's looks, so it lies above them.
    const auto corner = [](Box tab) { return tab.Group().Size(150, 150).At(kCenter); };

    self.shopTab = tab(Tab::Shop, "shop", "contents/shop");
    self.unitHeroTab = tab(Tab::UnitHero, "units", "contents/unit");
    self.battleTab = tab(Tab::Battle, "battle", "lobby/swords");
    self.traitTab = tab(Tab::Enhance, "enhance", "contents/upgrade");
    self.dungeonTab = tab(Tab::Dungeon, "dungeon", "contents/dungeon");
    // The shop's notice has two forms, chosen with SetNoti, where the others are plain dots.
    // Battle has none.
    self.shopTabNoti = NotiObject::Build(corner(self.shopTab));
    self.unitHeroTabNoti = corner(self.unitHeroTab).RedDot();
    self.enhanceTabNoti = corner(self.traitTab).RedDot();
    self.dungeonTabNoti = corner(self.dungeonTab).RedDot();
    return self;
}

}  // namespace bf
