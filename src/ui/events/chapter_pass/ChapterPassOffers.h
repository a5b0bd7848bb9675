#pragma once

#include "ui/events/passes/OneTimeSale.h"

namespace bf {

class RewardRow;
class ScrollView;

/// Sells the premium track of all chapters at once, and lists what the chapters that are not yet bought would add.
class ChapterPassOfferUIController : public OneTimeSalePopup<ChapterPassOfferUIController> {
public:
    static ChapterPassOfferUIController& Build(Node& parent);

    /// The all-chapters product of the player's generation of the pass.
    static Enums::ProductType ProductOnSale();
    /// Whether either generation's is.
    static bool IsOwned();

    /// Does nothing for an owner.
    void SetOnUI() override;
    void RefreshUI() override;

private:
    /// Accepts either generation's product.
    void ProcessPurchaseSuccess(const std::string& product_id, Action onSuccess) override;
    bool CanBuy() const override { return !IsOwned(); }
    std::string NameBought() const override;
    void ShowPurchase(const RewardList& items) override;

    Ref<ScrollView> scrollRect;
    Ref<RewardRow> rewards;
};

/// Sells the premium track of one chapter, and lists its rewards.
class ChapterPassUnlockUIController : public OneTimeSalePopup<ChapterPassUnlockUIController> {
public:
    static ChapterPassUnlockUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(int chapter);
    void RefreshUI() override;

private:
    bool CanBuy() const override;
    std::string NameBought() const override;
    void ShowPurchase(const RewardList& items) override;

    Ref<LocalizedTMP> titleText;
    Ref<RewardRow> rewards;
    int chapter = 1;
};

}  // namespace bf
