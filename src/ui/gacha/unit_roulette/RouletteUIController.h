#pragma once

#include <vector>
#include "core/panel/PanelController.h"
#include "core/rewards/RewardItem.h"
#include "support/time/DateTime.h"

namespace bf {

class RouletteInformationUIController;
class SkeletonGraphic;

/// One slot of the wheel: a reward, or the unit whose pieces it gives.
class RouletteRewardItem : public Component {
public:
    /// Upright on a wheel at rest, or turning with it.
    BF_NESTED_ENUM(RotationType, Ready = 0, Play = 1);

    /// `angle` is in degrees clockwise from the top.
    static RouletteRewardItem& Build(Node& wheel, float angle);

    int dropIndex = 0;

    void SetReward(const ItemCount& reward);
    void SetRotation(RotationType type);

private:
    void OnCreate() override;
    void ShowUnitInfo() const;

    Ref<SkeletonGraphic> unitSkeleton;
    Ref<RewardItem> rewardItem;
    Ref<Button> unitInfoButton;
    float originalRotation = 0;
    int unitId = 0;
};

/// The wheel that features one unit at a time and is spun with tokens or, without any, for an ad. A spin is drawn,
/// granted and saved first; the wheel then stops on the best of what was won.
class RouletteUIController : public SinglePanel<RouletteUIController> {
public:
    static RouletteUIController& Build(Node& parent);

    /// The unit of the present roulette.
    static int FeaturedUnitId();
    static bool HasFreeToken();
    static bool IsRotating();
    /// Redraws this window and the token window, each if it is open.
    static void RefreshIfOpen();

    void SetOnUI() override;
    void CloseUI() override;
    void RefreshUI();
    bool IsSpinning() const { return touchBlock->IsActiveSelf(); }

protected:
    void OnCreate() override;

private:
    static constexpr int kSlots = 8;
    /// Whole turns in every spin.
    static constexpr float spinCount = 4;
    static constexpr float duration = 2.5f;

    void SetReward();
    void SetButton();
    void SetGuaranteed();
    void RefreshTimer(TimeSpan remaining);

    void SpinForTokens(int spins);
    void SpinForAd();
    /// Whether whatever so many spins may win would land whole; else the toast says that it would not.
    bool HasRoomFor(int spins) const;
    void SpinProcess(int spins);
    int StopSlot(const std::vector<int>& dropIndexList) const;
    void Spin(int slot, const RewardList& totalRewardList);
    void FinishSpin(const RewardList& totalRewardList);
    void TurnSlots(RouletteRewardItem::RotationType type);

    Ref<Node> rouletteRect;
    /// The jackpot's slot comes first.
    std::vector<Ref<RouletteRewardItem>> rewardItemList;
    Ref<SkeletonGraphic> featuredArtwork;
    Ref<LocalizedTMP> featuredName, guaranteedCount_TMP, timerTMP;
    Ref<Node> timerObject, tokenShopNotiObject, touchBlock;
    Ref<Button> closeButton, infoButton, tokenShopButton, spin_1_button, spin_10_button, ads_button;
    Ref<Label> spin_1_TMP, spin_10_TMP, adsCount_TMP;
    Ref<RouletteInformationUIController> informationUI;

    Enums::DropType dropType = Enums::DropType::Roulette_Freischutz_1;
};

}  // namespace bf
