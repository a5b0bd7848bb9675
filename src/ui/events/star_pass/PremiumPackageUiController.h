#pragma once

#include "core/panel/PanelController.h"
#include "engine/time/Routine.h"
#include "ui/shop/purchase/ProductView.h"

namespace bf {

class RewardRow;
class SkeletonGraphic;

/// Sells the premium track of one star pass and lists what it holds. It cannot be closed during its first moments.
class PremiumPackageUiController : public ProductView<PanelController> {
public:
    static PremiumPackageUiController& Build(Node& parent, Enums::StageDifficulty difficulty);

    void SetOnUI() override;
    void CloseUI() override;
    void RefreshUI() override;

protected:
    void OnCreate() override;

private:
    bool CanBuy() const override;
    std::string NameBought() const override;
    void ShowPurchase(const RewardList& items) override;
    void LockCloseButton();
    void AllowClosing(bool isAllowed);
    RewardList RewardsUpTo(int stars) const;
    Routine ShowOffPromotions();

    Enums::StageDifficulty Difficulty = Enums::StageDifficulty::Normal;
    Ref<RewardRow> totalPremiumRewards;
    /// Optional.
    Ref<RewardRow> receivablePremiumRewards;
    /// Only on Hard.
    Ref<SkeletonGraphic> skeleton;
    Ref<Button> buyButton, closeButton;
    Ref<CanvasGroup> closeButtonCanvasGroup;
    RoutineHandle UnitPromotionAnimationCoroutine;
};

}  // namespace bf
