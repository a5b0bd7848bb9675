/*
 * Runs a daily or weekly quest board: its quest rows, the points gauge, the reward boxes along it
 * and the time to the next reset. Points and claimed flags are read from the QuestBoard of the
 * tab's family at each redraw, so the widgets keep no copies. A claimed quest row calls back into
 * GaugeRefresh as its reward arrives, which animates the gauge, while opening the tab sets the
 * gauge without animation.
 */
#include "ui/events/quests/QuestBoardTab.h"

#include "config/quests/ChallengeDailyWeeklyQuestConfig.h"
#include "config/quests/ChallengeDailyWeeklyRewardConfig.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/rewards/RewardFxManager.h"
#include "core/rewards/RewardItem.h"
#include "data/player/PlayerDataArchive.h"
#include "data/quests/QuestBoard.h"
#include "data/time/Calendar.h"
#include "engine/ui/ScrollView.h"
#include "ui/events/quests/ChallengeItem.h"
#include "ui/gacha/bubble/BubbleTextManager.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/shop/purchase/Countdown.h"

namespace bf {

using Enums::ChallengeType;

void ChallengePointStateObject::Initialize(ChallengeType challengeType) {
    using enum Enums::ItemIndex;
    family = challengeType;
    const auto point = family == ChallengeType::Daily ? Daily_Challenge_Point : Weekly_Challenge_Point;
    iconImage->sprite = ItemSpriteContainer::Instance()->GetReward2xIcon(point);
    // Registers the icon as this family's point anchor with the reward effects.
    const auto effects = RewardFxManager::Instance();
    (family == ChallengeType::Daily ? effects->dailyPointAnchor : effects->weeklyPointAnchor) = iconImage->GetNode();
}

void ChallengePointStateObject::RefreshUI() {
    const auto& board = QuestBoard::Of(family);
    // Points beyond the last reward are not shown: 120 with a maximum of 100 reads 100.
    pointText->SetText(std::to_string(std::min(board.Points(), board.MaxRewardPoint())));
}

void DailyWeeklyRewardItem::Initialize(ChallengeType family, int number, Ref<ChallengeTab> ownTab) {
    challengeType = family;
    rewardNumber = number;
    tab = ownTab;
    rewardItem->SetReward(ChallengeDailyWeeklyRewardConfig::Of(family).at(number).challenge_reward.at(0));
    GetNode().Get<Button>()->OnClick.Add(this, &DailyWeeklyRewardItem::Open);
}

bool DailyWeeklyRewardItem::IsReached() const {
    return QuestBoard::Of(challengeType).Points() >=
           ChallengeDailyWeeklyRewardConfig::Of(challengeType).at(rewardNumber).need_reward_point;
}

void DailyWeeklyRewardItem::RefreshUI() {
    const bool isReceived = QuestBoard::Of(challengeType).Rewards.at(rewardNumber).isReceived;
    noti->SetActive(IsReached() && !isReceived);
    receivedObject->SetActive(IsReached() && isReceived);
}

// A box out of reach only explains its reward in a bubble, a reached one is claimed, and one
// already claimed does nothing. ReceiveReward runs before SaveAndShow starts the save, as its
// result is the argument.
void DailyWeeklyRewardItem::Open() {
    auto& box = QuestBoard::Of(challengeType).Rewards.at(rewardNumber);
    if (!IsReached()) {
        BubbleTextManager::Instance()->Play(rewardItem->itemData, GetNode());
    } else if (!box.isReceived) {
        tab->SaveAndShow(box.ReceiveReward());
    }
}

void QuestBoardTab::Initialize() {
    using Config = ChallengeDailyWeeklyQuestConfig;
    const auto& quests = IsDaily() ? Config::DailyQuestDict : Config::WeeklyQuestDict;
    auto kinds = quests.Keys();
    // Sorted so that the rows have a fixed order, which RefreshList keeps within each state.
    std::ranges::sort(kinds);
    for (const int kind : kinds) {
        if (!quests.at(kind).on_off) continue;
        const auto row = rows.emplace_back(scene::Instantiate(*list->content, ChallengeItem::Build));
        row->Initialize_DailyWeekly(family, kind, this, [this] { GaugeRefresh(); });
    }
    // Boxes are numbered from 1 in list order, and the number is their key in the reward table and
    // on the board.
    for (int number = 1; const auto& box : rewardItemList) box->Initialize(family, number++, this);

    const auto player = PlayerDataArchive::Instance();
    (IsDaily() ? player->OnRemainTimeNextDailyChallenge : player->OnRemainTimeNextWeeklyChallenge)
        .AddOnce(this, &QuestBoardTab::UpdateRemainingTime);
    // Fills in the clock now instead of leaving it blank until the first event.
    UpdateRemainingTime(QuestBoard::Of(family).NextResetTime() - calendar::Now());
    // Must come before ShowPointsAtOnce, which redraws this counter from the family set here.
    pointStateObject->Initialize(family);
    ShowPointsAtOnce();
    RefreshUI();
}

bool QuestBoardTab::HasReward() const { return QuestBoard::Of(family).ReceivableReward(); }

void QuestBoardTab::RefreshUI() {
    using enum ChallengeItem::ChallengeClearType;
    RefreshDot();
    ChallengeItem::RefreshList(rows, *list, {Reward, None, Clear});
    for (const auto& box : rewardItemList) box->RefreshUI();
}

void QuestBoardTab::RefreshAfterClaim() {
    ChallengeTab::RefreshAfterClaim();
    if (IsDaily()) MainMenuUIController::Instance()->RefreshSeasonPassIcon();
}

void QuestBoardTab::SetOnOff(bool isOn) {
    SetActive(isOn);
    RefreshUI();
    ShowPointsAtOnce();
}

float QuestBoardTab::GaugeWidth() const {
    const auto& board = QuestBoard::Of(family);
    // The maximum is raised to at least 1 to avoid dividing by zero. Half the points give half of
    // kFullGauge, and the clamp below keeps the ends in range.
    const float fraction = static_cast<float>(board.Points()) / static_cast<float>(std::max(board.MaxRewardPoint(), 1));
    return std::clamp(kFullGauge * fraction, kEmptyGauge, kFullGauge);
}

void QuestBoardTab::ShowPointsAtOnce() {
    // A running animation would overwrite the width set here.
    tween::Kill(progressGaugeRect);
    progressGaugeRect->SetWidth(GaugeWidth());
    pointStateObject->RefreshUI();
}

// Can run several times in a row, once per arriving reward, so the old animation is dropped and a
// new one starts from the current width. It runs on real time and so does not depend on the game's
// time scale. The number changes at once.
void QuestBoardTab::GaugeRefresh() {
    tween::Kill(progressGaugeRect);
    tween::SizeDelta(progressGaugeRect, {GaugeWidth(), progressGaugeRect->SizeDelta().y}, 0.5f)
        .SetEase(Ease::OutCubic)
        .RealTime();
    pointStateObject->RefreshUI();
}

void QuestBoardTab::UpdateRemainingTime(TimeSpan remaining) {
    // The week's hours run past a hundred and stand as they are; the day's always take two digits.
    ShowCountdown(remainTimeText, remaining, "shop_special_pu_time", IsDaily() ? 2 : 1);
}

}  // namespace bf
