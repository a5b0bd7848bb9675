/*
 * Shows notifications of cleared goals one after another. Both SetOnUI functions pack their data
 * into a Notification, and Request queues it and starts ShowQueue unless it is running. That
 * routine owns the banner until the queue is empty, so requests made meanwhile wait their turn.
 * The notification's type decides which enum its index is cast back to and which function fills
 * the banner.
 */
#include "ui/events/quests/ChallengeClearNotificationUIController.h"

#include "core/panel/Controls.h"
#include "ui/events/quests/ChallengeItem.h"
#include "ui/events/seven_days/SevenDaysViews.h"

namespace bf {
namespace {

// Real seconds; the two waits count from the start of their fades.
constexpr float kFadeSeconds = 0.3f;
// Includes the fade of 0.3, so the banner stands fully visible for about 1.7 seconds.
constexpr float kShowSeconds = 2;
// Leaves about 0.2 seconds of pause after the fade out. One notification thus takes 2.5 seconds,
// and three in a row take 7.5.
constexpr float kLeaveSeconds = 0.5f;

}  // namespace

void ChallengeClearNotificationUIController::SetOnUI_Challenge(Enums::ChallengeClearType challengeType,
                                                               Texts firstString, Texts secondString,
                                                               int currentProgress, int targetCount) {
    Request({NotificationType::Challenge, static_cast<int>(challengeType), std::move(firstString),
             std::move(secondString), currentProgress, targetCount});
}

void ChallengeClearNotificationUIController::SetOnUI_SevenDays(Enums::AttendantQuestType questType, Texts firstString,
                                                               Texts secondString, int currentProgress,
                                                               int targetCount) {
    Request({NotificationType::SevenDays, static_cast<int>(questType), std::move(firstString), std::move(secondString),
             currentProgress, targetCount});
}

void ChallengeClearNotificationUIController::Request(Notification notification) {
    if (!displayRoutine) canvasGroup->alpha = 1;
    // Queued before the routine starts, because a routine that found the queue empty would end at
    // once.
    notificationQueue.push_back(std::move(notification));
    if (!displayRoutine) displayRoutine = StartRoutine(ShowQueue());
}

void ChallengeClearNotificationUIController::ResetUI() {
    notificationItem->SetActive(false);
    // Stops a fade still in progress, which would otherwise overwrite the transparent colour set
    // next.
    tween::Kill(backgroundImage);
    backgroundImage->color = Color::White().WithAlpha(0);
}

Routine ChallengeClearNotificationUIController::ShowQueue() {
    // Tested again after each banner, so a request that arrives during the waits is shown by this
    // same run.
    while (!notificationQueue.empty()) {
        ResetUI();
        notificationItem->SetActive(true);
        // Moved out and popped before the first wait; later requests then only add to the end and
        // cannot disturb the one on show.
        const Notification next = std::move(notificationQueue.front());
        notificationQueue.pop_front();
        if (next.type == NotificationType::Challenge) {
            notificationItem->Initialized_Challenge(next);
        } else {
            notificationItem->Initialized_SevenDays(next);
        }
        PlaySfx(&SfxController::Sfx_Notification_1);
        // The stamp sounds when the fade in completes, 0.3 seconds after the first sound. Real
        // time keeps fades and waits in step even if game time is slowed or paused.
        tween::Fade(backgroundImage, 1, kFadeSeconds).RealTime().OnComplete([] {
            PlaySfx(&SfxController::Sfx_Notification_stamp);
        });
        co_await WaitRealSeconds(kShowSeconds);
        tween::Fade(backgroundImage, 0, kFadeSeconds).RealTime();
        co_await WaitRealSeconds(kLeaveSeconds);
    }
    // Hides the whole panel once nothing is left; Request raises the alpha again for the next run.
    canvasGroup->alpha = 0;
}

void ChallengeClearNotificationItem::Initialized_Challenge(const Notification& notification) {
    const auto goal = static_cast<Enums::ChallengeClearType>(notification.index);
    challengeObject->SetActive(true);
    sevenDaysObject->SetActive(false);
    headlineText->LocalizeByKey("challenge_mission_success");
    titleText->LocalizeByKey(AchievementTitleKey(goal), notification.firstString, notification.secondString);

    // Hard stages are counted on from the normal ones. With 40 normal stages, progress 45 and
    // target 50 read as 5 and 10. Without a stage name in firstString the raw numbers are shown.
    const bool namesHardStage = goal == Enums::ChallengeClearType::HardStageClear && !notification.firstString.empty();
    const int skipped = namesHardStage ? NormalStageCount() : 0;
    descriptionText->Localize("challenge_count", notification.currentProgress - skipped,
                              notification.targetCount - skipped);
}

void ChallengeClearNotificationItem::Initialized_SevenDays(const Notification& notification) {
    challengeObject->SetActive(false);
    sevenDaysObject->SetActive(true);
    headlineText->LocalizeByKey("7days_quest_success");
    const std::string key = SevenDaysTitleKey(static_cast<Enums::AttendantQuestType>(notification.index));
    if (key.empty()) return;
    titleText->LocalizeByKey(key, notification.firstString, notification.secondString);
    // Passes the target for both numbers, so the quest reads as exactly complete: progress 12 for
    // a target of 10 shows as 10 and 10.
    descriptionText->Localize("challenge_count", notification.targetCount, notification.targetCount);
}

}  // namespace bf
