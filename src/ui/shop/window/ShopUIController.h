#pragma once

#include "core/panel/PanelController.h"
#include "ui/shop/window/ShopNormalTabUIController.h"
#include "ui/shop/window/ShopPackageTabUIController.h"
#include "ui/shop/window/ShopPremiumTabUIController.h"

namespace bf {

/// The window behind the lobby's Shop tab. It switches between its three tabs, locks those that the player has not
/// reached, and redraws all of them after every purchase.
class ShopUIController : public SinglePanel<ShopUIController> {
public:
    BF_NESTED_ENUM(TabType, Package = 0, Normal = 1, Premium = 2);

    static ShopUIController& Build(Node& parent);

    Ref<ShopNormalTabUIController> NormalTabUI;
    Ref<ShopPackageTabUIController> PackageTabUI;
    Ref<ShopPremiumTabUIController> PremiumTabUI;
    TabType CurrentTabType = TabType::Normal;
    /// The daily shop's reroll ad has been reported since the Normal tab was last selected.
    bool isDailyShopAdOffer = true;

    /// How the bottom bar opens it; it always lands on the Normal tab.
    void SetOnUI_CustomSortingOrder() override;
    void CloseUI() override;
    /// Does not ask whether the tab is unlocked.
    void SetTab(TabType tab);
    /// Works whether or not the window is open.
    void RefreshUI();
    /// For what changes with the time of day.
    static void RefreshIfOpen();

protected:
    void OnCreate() override;

private:
    struct Tab {
        TabType type;
        Ref<ShopTabUIController> content;
        Ref<Button> button;
        Ref<Node> topObj, activeObj, lockObj;
    };

    void StartDailyShop();
    void ShowTabLook(const Tab& tab) const;

    /// Normal, Package and Premium, the order in which they are refreshed.
    std::vector<Tab> tabs;
};

}  // namespace bf
