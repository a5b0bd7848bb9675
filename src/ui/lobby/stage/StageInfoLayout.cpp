/*
 * Builds the stage info popup from kit pieces and hands the nodes that change later to the
 * controller's fields. Texts that depend on the stage start as placeholders or empty, and the two
 * pools get only a builder and a parent, so no cell is made here; SetOnUI fills all of it.
 */
#include "core/rewards/RewardItem.h"
#include "core/widgets/ItemEnemyInfo.h"
#include "ui/gacha/bubble/BubbleAnimationController.h"
#include "ui/kit/Kit.h"
#include "ui/lobby/stage/StageInfoUIController.h"

namespace bf {

using namespace kit;

StageInfoUIController& StageInfoUIController::Build(Node& parent) {
    constexpr int kTagLines = 4;
    auto& self = Panel<StageInfoUIController>(parent);
    auto popup = Popup(self, "text_stage");
    self.titleText = popup.title;
    self.closeButton = popup.CloseButton();

    auto goal = popup.Row().OnPaper();
    goal.Icon("lobby/goal", 110);
    self.stageClearInfoLocalizedTMP = goal.Text({}, kPrint).Left().Grow();
    popup.Header("main_stage_info_enemies");
    self.itemEnemyInfoPool = {ItemEnemyInfo::Build, popup.Flow().OnInset()};
    popup.Header("main_stage_info_rewards");
    self.rewardItemPool = {RewardItem::Build, popup.Flow().OnInset()};

    auto bubble = popup.window.Bubble({}, 360).At(kCenter).Pivot(kBottom).Hidden();
    // The bubble's own label serves as the first tag line and the other three join it under the
    // same parent. SetInfoTag can show no more tags than there are lines here.
    const Box lines(*bubble.label->Parent());
    for (int i = 0; i < kTagLines; ++i) {
        const Box line = i == 0 ? bubble.label : lines.Text({}, kPrint);
        self.infoTags.push_back({line.FontSize(34), line});
    }
    lines.As<LineLayout>().SetGap(4);
    self.speechBubble = bubble;
    self.speechBubbleAnim = bubble.Add<BubbleAnimationController>(0.2f, 2.5f);
    return self;
}

}  // namespace bf
