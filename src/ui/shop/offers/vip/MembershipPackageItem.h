#pragma once

#include "ui/shop/offers/no_ads/PrivilegeCard.h"
#include "ui/shop/offers/shared/OfferPanel.h"
#include "ui/shop/purchase/ProductView.h"

namespace bf {

/// A privilege that runs for some days. While it is owned it counts down in place of its buy button.
class TimedPrivilegeItem : public ProductView<> {
public:
    void RefreshUI() override;

protected:
    void OnCreate() override;
    bool CanBuy() const override;
    std::string NameBought() const override { return card.Name(); }
    /// Binds the view, and shows the time that `tick` reports with the text of `timeKey`.
    void Follow(Enums::ProductType product, Event<TimeSpan>& tick, const char* timeKey);

    PrivilegeCard card;
};

/// The thirty days of VIP membership.
class MembershipPackageItem : public TimedPrivilegeItem {
public:
    static MembershipPackageItem& Build(Node& parent, PrivilegeCard::Place place);

    void Initialized(Enums::ProductType product) override;

protected:
    void OnCreate() override;
    void ShowPurchase(const RewardList& items) override;

private:
    Ref<Button> infoButton;
};

/// Five days in which rewarded ads are skipped.
class RewardNoAds5DPackageItem : public TimedPrivilegeItem {
public:
    static RewardNoAds5DPackageItem& Build(Node& parent, PrivilegeCard::Place place);

    void Initialized(Enums::ProductType product) override;

protected:
    void ShowPurchase(const RewardList& items) override;
};

/// A popup around the VIP offer.
class VIPBenefitsUIController : public OfferPopup<VIPBenefitsUIController> {
public:
    static VIPBenefitsUIController& Build(Node& parent);

    void SetOnUI() override { SetOnUI({}); }
    void SetOnUI(Action onClosed);
    /// Closes it once the player has both the membership and the ad removal.
    void RefreshUI();
    void CloseUI() override;

protected:
    void OnCreate() override;

private:
    Ref<MembershipPackageItem> vipBenefitsItem;
    Action onClose;
};

/// Explains the membership's terms.
class MembershipInfoUIController : public OfferPopup<MembershipInfoUIController> {
public:
    static MembershipInfoUIController& Build(Node& parent);
};

}  // namespace bf
