#pragma once

#include "config/rewards/ItemConfig.h"
#include "core/QuenPool.h"
#include "core/panel/PanelController.h"
#include "ui/gacha/boxes/DropBoxes.h"

namespace bf {

class DropBoxButtons;
class DropBoxItem;
class GachaResultBackgroundColor;
class GachaRewardItem;
class ScrollView;

/// The result of opening a drop box: the chest springs open, the rewards appear one by one, and then the box can be
/// opened again, which restarts the screen. The back key does not close it.
class GachaResultUIController : public SinglePanel<GachaResultUIController> {
public:
    static GachaResultUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    /// `onComplete` runs when every reward shows.
    void SetOnUI(Ref<DropBoxItem> box, const RewardList& rewards, const DuplicateRewards& duplicated_reward,
                 Action onComplete, Action onClose);
    void CloseUI() override;
    void RefreshButton();

protected:
    void OnCreate() override;

private:
    /// A granted reward, and what it turns into if it was a duplicate.
    struct Shown {
        ItemCount reward;
        std::optional<ItemCount> replacement;
    };

    static std::vector<Shown> InRevealOrder(const RewardList& rewards, const DuplicateRewards& duplicated_reward);

    void ClearStage();
    Routine Present(std::vector<Shown> rewards);
    Routine OpenChest();
    void PrepareCell(const Shown& shown);
    void KeepNewestInView();
    void Repeat(const dropbox::Payment& payment);

    Ref<GachaResultBackgroundColor> backgroundColorController;
    Ref<LocalizedTMP> boxNameText;
    Ref<Image> chest;
    Ref<Node> openingEffectObject;
    Ref<ScrollView> scroll;
    QuenPool<GachaRewardItem> rewardItemPool;
    Ref<DropBoxButtons> buttonObject;
    Ref<Button> closeButton;

    Ref<DropBoxItem> dropBoxItem;
    std::vector<Ref<GachaRewardItem>> gachaRewardItemList;
    RoutineHandle presentation;
    Action OnComplete;
    Action OnClose;
};

}  // namespace bf
