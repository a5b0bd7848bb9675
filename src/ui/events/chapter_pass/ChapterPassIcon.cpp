/*
 * Keeps the lobby's chapter pass landmark up to date. RefreshUI first decides whether the widget
 * shows at all, then picks one of three plates: rewards waiting, pass complete, or progress. Only
 * the progress plate needs ShowProgress to fill it.
 */
#include "ui/events/chapter_pass/ChapterPassIcon.h"

#include "core/Constants.h"
#include "core/QuenUtility.h"
#include "core/panel/Controls.h"
#include "core/rewards/RewardItem.h"
#include "data/passes/ChapterPassDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "support/collections/Lists.h"
#include "ui/events/chapter_pass/ChapterPassUIController.h"
#include "ui/events/star_pass/AchievementUIController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"

namespace bf {

void ChapterPassIcon::OnCreate() {
    OnTap(chapterPassButton, this, [] { ChapterPassUIController::Instance()->SetOnUI(); });
}

void ChapterPassIcon::RefreshUI(int chapter) {
    SetActive(StageDataArchive::Instance()->IsSameStageState(BFR::Constants::UnlockChapterPassStage));
    if (!IsActiveSelf()) return;
    const std::string clip = MainMenuUIController::ArtworkClip(chapter);
    // Starting a clip that already plays would restart it on every refresh.
    if (!currentChapterImage->IsPlaying(clip)) currentChapterImage->Play(clip, true);
    achievementUI->RefreshAchievement();
    achievementHardUI->RefreshAchievement();

    const auto pass = ChapterPassDataArchive::Instance();
    const bool isReceivable = pass->ReceivableReward(chapter);
    // Waiting rewards win over completion, so exactly one of the three plates is shown.
    const bool isComplete = !isReceivable && pass->CompleteChapterPass(chapter);
    receivableRewardObject->SetActive(isReceivable);
    completeObject->SetActive(isComplete);
    chapterPassObject->SetActive(!isReceivable && !isComplete);
    if (chapterPassObject->IsActiveSelf()) ShowProgress(chapter);
}

void ChapterPassIcon::ShowProgress(int chapter) {
    constexpr float kShortestBar = 56;
    const auto pass = ChapterPassDataArchive::Instance();
    // A chapter past the end of the pass uses the last one's stage count. This takes the number of
    // chapters as the last key, so the keys must run from 1 without gaps.
    const int stages = Count(pass->ChapterPassDict.at(std::min(chapter, Count(pass->ChapterPassDict))));
    const float share =
        static_cast<float>(StageDataArchive::Instance()->GetBestStage(chapter)) / static_cast<float>(stages);
    // The bar never gets shorter than 56, while the text keeps the true share. Stage 5 of 20 gives
    // a bar of 95 and 25 percent; stage 2 of 20 would give 38, so the bar stays at 56 beside 10
    // percent.
    chapterPassProgress->SetWidth(std::clamp(kGaugeLength * share, kShortestBar, kGaugeLength));
    chapterPassProgressTMP->Localize("shop_special_pu_value_percent_text", QuenUtility::RoundToInt(share * 100));

    const auto next = pass->GetNextReward(chapter);
    nextRewardItem->SetActive(next.has_value());
    if (next) nextRewardItem->SetReward(*next);
}

}  // namespace bf
