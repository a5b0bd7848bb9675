#pragma once

#include "ui/events/passes/OneTimeSale.h"

namespace bf {

class RewardRow;

/// Offers the epic track of a pass, with the sum of its rewards.
class SeasonPassEpicProductUIController : public OneTimeSalePopup<SeasonPassEpicProductUIController> {
public:
    static SeasonPassEpicProductUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(Enums::SeasonPassType passType);
    void RefreshUI() override;

private:
    std::string NameBought() const override;
    void ShowPurchase(const RewardList& items) override;

    Ref<RewardRow> rewards;
    Enums::SeasonPassType passType = Enums::SeasonPassType::Daily_Season;
};

/// Shows what an ended pass still owed. The rewards are granted already.
class SeasonPassUnclaimedRewardUIController : public SinglePanel<SeasonPassUnclaimedRewardUIController> {
public:
    static SeasonPassUnclaimedRewardUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(const RewardList& list);
    /// Also lets the top bar count up.
    void CloseUI() override;

protected:
    void OnCreate() override;

private:
    Ref<RewardRow> rewards;
    Ref<Button> claimButton;
};

/// Asks before a step is skipped for a price. Spending is left to the caller's action.
class UnlockConfirmUIController : public SinglePanel<UnlockConfirmUIController> {
public:
    static UnlockConfirmUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(const ItemCount& price, Action onBuy);

protected:
    void OnCreate() override;

private:
    void Confirm();

    Ref<LocalizedTMP> descriptionTMP;
    Ref<Image> priceImage;
    Ref<Label> priceText;
    Ref<Button> buyButton, closeButton;
    Action OnBuy;
};

}  // namespace bf
