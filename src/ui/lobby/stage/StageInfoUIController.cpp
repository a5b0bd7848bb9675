/*
 * Fills the stage info popup from the config of the current stage and from the player's progress
 * in it. Each opening runs SetOnUI, which sets the title and goal, refills the enemy and reward
 * cells from their pools and hides the bubble left by an earlier tap. SetInfoTag works apart from
 * that: it may be called while the panel is open, and reuses the one bubble for whichever enemy is
 * asked about.
 */
#include "ui/lobby/stage/StageInfoUIController.h"

#include <set>

#include "battle/flow/GameManager.h"
#include "config/battle/BattleConfig.h"
#include "config/battle/BattleSpawnConfig.h"
#include "config/units/UnitConfig.h"
#include "core/panel/Controls.h"
#include "core/rewards/RewardItem.h"
#include "core/widgets/ItemEnemyInfo.h"
#include "data/roster/CardDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "ui/gacha/bubble/BubbleAnimationController.h"

namespace bf {
namespace {

/// Higher ids are champions and bosses.
constexpr int kLastCommonEnemyId = 5000;
/// From the tapped icon, in world units.
constexpr Vec2 kBubbleOffset{-0.3f, 0.5f};

// Gives null for a type that has no goal text, so the caller must check before localizing.
const char* GoalKey(Enums::StageType type) {
    switch (type) {
        case Enums::StageType::Common:
        case Enums::StageType::HeroAppearance: return "main_stage_goal_basic";
        case Enums::StageType::CannonFortress: return "main_stage_goal_time";
        case Enums::StageType::RescueInjured: return "main_stage_goal_save";
        case Enums::StageType::ChaseThief: return "main_stage_goal_thief";
        default: return nullptr;
    }
}

}  // namespace

void StageInfoUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &StageInfoUIController::CloseUI);
}

void StageInfoUIController::SetOnUI() {
    PanelController::SetOnUI();
    const Stage& stage = GameManager::Instance()->CurrentStage();
    titleText->Localize("text_chapter_stage_num", stage.chapter_id, stage.stage_id);
    if (const char* goal = GoalKey(BattleConfig::GetStage(stage).stage_type))
        stageClearInfoLocalizedTMP->LocalizeByKey(goal);
    ShowEnemies(stage);
    ShowRewards(stage);
    speechBubble->SetActive(false);
}

void StageInfoUIController::ShowEnemies(const Stage& stage) {
    // The set drops repeats across waves and sorts by id: spawns 12, 7, 12 and 5001 give two
    // cells, 7 and then 12. Id 5000 itself still counts as common.
    std::set<int> enemyIds;
    for (const auto& wave : BattleSpawnConfig::GetWave(stage)) {
        for (const ItemCount& spawn : wave.unit_idx) {
            if (spawn.idx <= kLastCommonEnemyId) enemyIds.insert(spawn.idx);
        }
    }
    itemEnemyInfoPool.ReleaseAll(enemyCells);
    for (const int id : enemyIds) {
        const auto cell = enemyCells.emplace_back(itemEnemyInfoPool.Get());
        // A pooled cell may still sit at its old place among its siblings; moving each one to the
        // end keeps the display in the order of this loop.
        cell->GetNode().SetAsLastSibling();
        cell->SetEnemy(id);
    }
}

/// A first victory that has been paid shows its rewards as taken: winning again does not pay them.
void StageInfoUIController::ShowRewards(const Stage& stage) {
    // Card rewards are left out once every card is at its highest level.
    const bool needsCards = CardDataArchive::Instance()->HasNotMaxLevelCard();
    const auto* progress = StageDataArchive::Instance()->GetStageData(stage);
    // A stage without a progress record counts as not paid.
    const bool isPaid = progress && progress->isReceivedReward;
    rewardItemPool.ReleaseAll(rewardCells);
    for (const ItemCount& reward : ItemConfig::ArrangeRewardList(BattleConfig::GetStage(stage).clear_reward_item_idx)) {
        if (reward.Kind() == Enums::ItemIndex::Card && !needsCards) continue;
        const auto cell = rewardCells.emplace_back(rewardItemPool.Get());
        cell->GetNode().SetAsLastSibling();
        cell->SetReward(reward);
        if (isPaid) cell->SetReceive();
    }
}

void StageInfoUIController::SetInfoTag(int unitId, Vec2 target) {
    // The id must be in UnitDict, since at() throws for an unknown one.
    const auto& tags = UnitConfig::UnitDict.at(unitId).info_tag;
    for (size_t i = 0; i < infoTags.size(); ++i) {
        infoTags[i].obj->SetActive(i < tags.size());
        if (i < tags.size()) infoTags[i].infoText->LocalizeByKey(fmt::format("unit_info_text_{}", tags[i]));
    }
    speechBubble->SetActive(true);
    speechBubbleAnim->Play();
    // A target at (1, 2) puts the bubble at (0.7, 2.5).
    speechBubble->SetPosition(target + kBubbleOffset);
}

}  // namespace bf
