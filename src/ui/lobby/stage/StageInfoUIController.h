#pragma once

#include "core/QuenPool.h"
#include "core/Stage.h"
#include "core/panel/PanelController.h"

namespace bf {

class BubbleAnimationController;
class ItemEnemyInfo;
class RewardItem;

/// What awaits in the stage that Play would start: its goal, its enemies and its first-clear rewards.
class StageInfoUIController : public SinglePanel<StageInfoUIController> {
public:
    static StageInfoUIController& Build(Node& parent);

    void SetOnUI() override;
    /// Tells what is special about an enemy, in a bubble by its icon; `target` is in the UI's world space.
    void SetInfoTag(int unitId, Vec2 target);

protected:
    void OnCreate() override;

private:
    struct InfoTag {
        Ref<Node> obj;
        Ref<LocalizedTMP> infoText;
    };

    void ShowEnemies(const Stage& stage);
    void ShowRewards(const Stage& stage);

    Ref<Button> closeButton;
    Ref<LocalizedTMP> titleText;
    Ref<LocalizedTMP> stageClearInfoLocalizedTMP;
    Ref<Node> speechBubble;
    Ref<BubbleAnimationController> speechBubbleAnim;
    std::vector<InfoTag> infoTags;
    QuenPool<ItemEnemyInfo> itemEnemyInfoPool;
    QuenPool<RewardItem> rewardItemPool;

    std::vector<Ref<ItemEnemyInfo>> enemyCells;
    std::vector<Ref<RewardItem>> rewardCells;
};

}  // namespace bf
