#pragma once

#include "config/rewards/ItemConfig.h"
#include "ui/shop/window/ShopTabUIController.h"

namespace bf {

class DailyShopSection;
class DiamondPackageItem;
class DropBoxItem;
class GoldPackageItem;
class NotiObject;

/// The shop's everyday tab: the drop boxes, the daily shop, no-ads tickets, gold and diamonds, each from its own stage
/// on.
class ShopNormalTabUIController : public ShopTabUIController {
public:
    static ShopNormalTabUIController& Build(Node& parent, Node& tabButton);

    /// The reasons for the tab's dot, and the Shop bottom tab's: something free (a red dot), or something for an ad,
    /// whose box's cooldown must have passed.
    static bool HasSomethingFree();
    static bool HasSomethingForAnAd();

    Ref<DropBoxItem> normalDropBoxItem, epicDropBoxItem, premiumDropBoxItem;

    void Initialized() override;
    void RefreshUI() override;
    void RefreshNoti();

    void SetScroll_GoldPackage() { ScrollToSection(goldObj); }
    void SetScroll_DiamondPackage() { ScrollToSection(diamondObj); }
    void SetScroll_NoAdsTicketPackage() { ScrollToSection(ticketObj); }
    void SetScroll_DailyShop() { ScrollToSection(dailyShopObj); }

    void SetGachaResultUI(Ref<DropBoxItem> box, const RewardList& rewards, const DuplicateRewards& duplicated_reward,
                          Action onComplete, Action onClose);

protected:
    void RearmAdOffers() override;

private:
    void ShowUnlockedSections();

    Ref<Node> dropBoxObj, dailyShopObj, ticketObj, goldObj, diamondObj;
    Ref<NotiObject> normalTabNotiObject;
    Ref<DailyShopSection> dailyShop;
    Ref<GoldPackageItem> gold_package_free, gold_package_ads;
    Ref<DiamondPackageItem> dia_package_free, dia_package_ads;
};

}  // namespace bf
