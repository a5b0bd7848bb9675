/*
 * Holds the behaviour of the popup's three kinds of view: day tab, quest row and core reward. Each
 * is first bound to a day, quest or table index, and its RefreshUI then derives what it shows from
 * the shared archive. Claims go the other way: they tell the archive first, then open a reward
 * screen, and refresh the views and the lobby's icon. A quest's claim refreshes the whole popup,
 * as it can complete the day, while a core reward refreshes only itself.
 */
#include "ui/events/seven_days/SevenDaysViews.h"

#include "config/battle/BattleConfig.h"
#include "config/quests/AttendantSevenDaysCoreRewardConfig.h"
#include "core/panel/Controls.h"
#include "core/rewards/InstantRewardUIController.h"
#include "core/rewards/RewardFxManager.h"
#include "core/rewards/RewardItem.h"
#include "data/quests/SevenDaysQuestDataArchive.h"
#include "ui/events/seven_days/SevenDaysQuestPopupUIController.h"
#include "ui/gacha/bubble/BubbleAnimationController.h"
#include "ui/lobby/icons/ContentIcons.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/progression/heroes/HeroInfoUIController_New.h"
#include "ui/progression/unlock/UnitUnlockUIController.h"

namespace bf {
namespace {

using Enums::AttendantQuestType;
using RewardType = Enums::AttendantQuestCoreRewardType;

// Must stay the same hero as the figure that SevenDays_CoreRewardUI::Build puts on the track.
constexpr auto kGrandPrize = Enums::HeroType::Hero_Kreek;

SevenDaysQuestDataArchive& Archive() { return *SevenDaysQuestDataArchive::Instance(); }

// `index` must be a key of the table. The views get theirs from BuildTabsAndTrack, which walks
// that same table.
const auto& CoreRow(int index) {
    return AttendantSevenDaysCoreRewardConfig::AttendantSevenDaysCoreRewardDict.at(index);
}

void RefreshLobbyIcon() { MainMenuUIController::Instance()->sevenDaysQuestIcon->RefreshUI(); }

}  // namespace

// The switch has no default, so a compiler can warn of a new enumerator without a case; until it
// has one, its key is empty.
std::string SevenDaysTitleKey(AttendantQuestType type) {
    switch (type) {
        case AttendantQuestType::Attendance: return "7days_quest_mission_attendance";
        case AttendantQuestType::GameClear: return "7days_quest_mission_stage";
        case AttendantQuestType::GoldPayment: return "7days_quest_mission_gold";
        case AttendantQuestType::UseSkill: return "7days_quest_mission_skill";
        case AttendantQuestType::EnterDungeon: return "7days_quest_mission_dungeon";
        case AttendantQuestType::WatchedAds: return "7days_quest_mission_ads";
    }
    return {};
}

// A day's tab

void SevenDays_DayTabUI::SetDayUI(int dayNumber) {
    day = dayNumber;
    dayText->Localize("7days_quest_day_text", day);
    // `OnClick` is looked up at the tap and not here, which lets the popup assign it after this
    // call, as it does.
    OnTap(tabButton, this, [this] { OnClick(day); });
}

void SevenDays_DayTabUI::RefreshUI() {
    // With an attendance of 3, days 1 to 3 are open and day 4 onwards is locked.
    const bool isLocked = day > Archive().attendance;
    const bool isComplete = Archive().IsCompleteDailyQuest(day);
    completeObject->SetActive(isComplete);
    unlockObject->SetActive(isLocked);
    // A complete day shows the tick in place of both its name and the selection. When every day is
    // complete, the popup still shows today's quests, but no tab looks selected.
    selectedObject->SetActive(isSelected && !isComplete);
    dayText->SetActive(!isComplete);
    notiObject->SetActive(!isLocked && Archive().HasUnreceiveReward(day));
    tabButton->interactable = !isLocked && !isComplete;
}

// A quest

void SevenDays_QuestUI::OnCreate() { OnTap(receiveButton, this, &SevenDays_QuestUI::Claim); }

void SevenDays_QuestUI::SetQuest(const AttendantSevenDaysQuestConfig::AttendantSevenDaysQuest& quest) {
    // Keeps a copy, since the quest comes from a list that lives only as long as RefreshQuests
    // runs.
    questData = quest;
    SetTitle();
    RefreshUI();
}

int SevenDays_QuestUI::Progress() const {
    // Capped at the requirement, so 7 of 5 reads as 5 of 5. Quests of one type share a single
    // counter.
    return std::min(Archive().dailyQuestProgressDict.ValueOr(questData.quest_type), questData.quest_require);
}

void SevenDays_QuestUI::SetTitle() {
    const std::string key = SevenDaysTitleKey(questData.quest_type);
    // For GameClear, `quest_require` is the index of a stage and not an amount, so the title names
    // its chapter and battle instead of a count.
    if (questData.quest_type != AttendantQuestType::GameClear) {
        questTitleText->Localize(key, Progress(), questData.quest_require);
    } else if (const auto* stage = BattleConfig::StageIndexDict.Find(questData.quest_require)) {
        questTitleText->Localize(key, stage->chapter_id, stage->battle_id);
    }
}

void SevenDays_QuestUI::RefreshUI() {
    SetGauge();
    progressRewardText->SetText(ToText(questData.quest_progress));
    RewardItem::FillFrom(rewardItemPool, rewardItemList, questData.quest_reward);
    SetButton();
}

void SevenDays_QuestUI::SetGauge() {
    // A stage index can't serve as a divisor for progress, so such a quest's gauge stays empty
    // until it is clear. The check for a positive requirement also keeps zero out of the division.
    const bool isCounted = questData.quest_type != AttendantQuestType::GameClear && questData.quest_require > 0;
    const float counted = isCounted ? static_cast<float>(Progress()) / static_cast<float>(questData.quest_require) : 0;
    // 3 of 5 gives 17 + 583 * 0.6 = 366.8. A clear quest gets the full width whatever its count.
    gaugeRect->SetWidth(Archive().IsClear(questData.quest_idx) ? kFullGauge : Lerp(kEmptyGauge, kFullGauge, counted));
}

void SevenDays_QuestUI::SetButton() {
    const bool isClaimed = Archive().IsQuestClaimed(questData.quest_idx);
    const bool isClaimable = Archive().IsClear(questData.quest_idx) && !isClaimed;
    receiveButton->SetActive(isClaimable);
    // Undoes the lock set by Claim. Rows are reused, so without this the next quest in this row
    // could show a dead button.
    receiveButton->interactable = true;
    progressButtonObject->SetActive(!isClaimable);
    progressButtonText->LocalizeByKey(isClaimed ? "7days_quest_mission_complete_bt" : "7days_quest_mission_bt");
    completeObject->SetActive(isClaimed);
}

// The row must be checked too: a hidden spare row keeps its button's own active flag from the last
// quest it showed.
bool SevenDays_QuestUI::IsReceivable() const { return IsActiveSelf() && receiveButton->IsActiveSelf(); }

Ref<Node> SevenDays_QuestUI::GetReceiveButtonRect() const { return receiveButton->GetNode(); }

void SevenDays_QuestUI::Claim() {
    // Blocks a second claim by a quick second tap; the next SetButton lifts it.
    receiveButton->interactable = false;
    Archive().GetDailyQuestReward(questData.quest_idx);
    // Takes the day by value and nothing of the row, which may be bound to another quest by the
    // time this runs.
    const auto afterRewards = [day = questData.day_condition] {
        const auto popup = SevenDaysQuestPopupUIController::Instance();
        Archive().CheckRewardSave();
        // Has to precede the refresh, which draws whichever day is current. If the last quest of
        // day 2 was claimed while day 3 has quests left, the popup moves to day 3.
        if (Archive().IsCompleteDailyQuest(day)) popup->SetDay(popup->SetHighestDay());
        popup->RefreshUI(false);
        RefreshLobbyIcon();
    };
    InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, afterRewards,
                                                   questData.quest_reward);
    RewardFxManager::Instance()->PlayMedalFx(progressRewardText->GetNode().Position(), {});
}

// A core reward

void SevenDays_CoreRewardUI::SetCoreReward(RewardType type, int index) {
    rewardType = type;
    coreRewardIndex = index;
    progressText->SetText(ToText(CoreRow(index).reward_progress));
    // Whether the reward is reached is decided at each tap, so the handler needs no new binding as
    // medals come in.
    OnTap(button, this, [this] { IsReached() ? Take() : Preview(); });
}

bool SevenDays_CoreRewardUI::IsReached() const {
    return Archive().coreRewardProgress >= CoreRow(coreRewardIndex).reward_progress;
}

bool SevenDays_CoreRewardUI::IsTaken() const { return Archive().coreRewardDict.ValueOr(coreRewardIndex); }

void SevenDays_CoreRewardUI::RefreshUI() {
    const bool isDue = IsReached() && !IsTaken();
    // Grey depends on being reached and not on being taken, so a taken reward keeps its colours
    // beneath the tick.
    picture->grey = IsReached() ? 0 : 0.85f;
    attentionAnimation->SetEnabled(isDue);
    notiObject->SetActive(isDue);
    receivedCheckObject->SetActive(IsTaken());
    button->interactable = !IsTaken();
    // Each refresh also ends a preview left open by an earlier tap.
    rewardBubbleController->Stop();
}

void SevenDays_CoreRewardUI::Preview() {
    if (rewardType == RewardType::Hero) return HeroInfoUIController_New::Instance()->SetOnUI(kGrandPrize);
    // Brings this view in front of its siblings, so that neighbouring chests don't cover its
    // bubble.
    GetNode().SetAsLastSibling();
    RewardItem::FillFrom(rewardItemPool, rewardItemList, CoreRow(coreRewardIndex).reward);
    rewardBubbleController->Play();
}

void SevenDays_CoreRewardUI::Take() {
    // Goes before the refresh below, which reads the archive again to settle the tick, the dot and
    // the button.
    Archive().GetCoreReward(coreRewardIndex);
    if (rewardType == RewardType::Hero) {
        // The hero's branch calls this at once, while a chest leaves it to the callback given to
        // the reward screen.
        Archive().CheckRewardSave();
        UnitUnlockUIController::Instance()->SetOnUI(kGrandPrize);
    } else {
        InstantRewardUIController::Instance()->SetOnUI(
            Enums::InstantRewardType::Reward, [] { Archive().CheckRewardSave(); }, CoreRow(coreRewardIndex).reward);
    }
    RefreshUI();
    RefreshLobbyIcon();
}

}  // namespace bf
