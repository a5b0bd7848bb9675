/*
 * Builds the shop's screen: a page between the awning and the bottom bar, a bar of three tabs, and
 * one shared area that holds the three tab contents. Each tab is then recorded with its type,
 * content, button, awning, active mark and lock, which is what the controller has to switch
 * between.
 */
#include "core/panel/SortingOrder.h"
#include "ui/kit/Kit.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {

using namespace kit;

namespace {

constexpr float kAwningHeight = 260;

}  // namespace

ShopUIController& ShopUIController::Build(Node& parent) {
    auto& self = Panel<ShopUIController>(parent, SortingOrder::kTabScreen);
    self.backButtonType = BackButtonType::None;
    // The page begins at 250, 10 under the awning's lower edge, so no gap shows between them.
    auto page = Page(self, {.top = kAwningHeight - 10, .bottom = kBottomBarHeight - 30, .sides = 0});

    auto tabBar = page.TabBar().Pad({kMargin, 0});
    auto package = tabBar.Tab("package", "shop_tab_package");
    auto normal = tabBar.Tab("normal", "shop_tab_normal");
    auto premium = tabBar.Tab("premium", "shop_tab_premium");

    auto shelves = page.Group().Grow();
    self.NormalTabUI = ShopNormalTabUIController::Build(shelves, normal);
    self.PackageTabUI = ShopPackageTabUIController::Build(shelves, package);
    self.PremiumTabUI = ShopPremiumTabUIController::Build(shelves);

    const auto addTab = [&](TabType type, Ref<ShopTabUIController> content, const SwitchBox& tab, Sprite awning) {
        // The awning hangs on the page's backdrop and starts hidden, as all three are docked in
        // the same place.
        self.tabs.push_back({.type = type,
                             .content = content,
                             .button = tab,
                             .topObj = page.backdrop.Image(awning).Dock(kTop, kAwningHeight).BleedBeside().Hidden(),
                             .activeObj = tab.on,
                             .lockObj = tab.CornerCover("kit/lock")});
    };
    // `tabs` is filled as Normal, Package, Premium, but the bar as Package, Normal, Premium. Find
    // a tab by its `type`, since a position in one order does not fit the other.
    addTab(TabType::Normal, self.NormalTabUI, normal, "shop/awning_red");
    addTab(TabType::Package, self.PackageTabUI, package, "shop/awning_blue");
    addTab(TabType::Premium, self.PremiumTabUI, premium, "shop/awning_purple");
    return self;
}

}  // namespace bf
