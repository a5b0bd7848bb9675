#pragma once

#include <deque>

#include "core/Enums.h"
#include "core/Singleton.h"

namespace bf {

class CanvasGroup;
class Image;
class ChallengeClearNotificationItem;
class LocalizedTMP;

/// The banner that announces a completed achievement step or seven-day quest. Requests are shown one at a time, for two
/// and a half seconds of real time each.
class ChallengeClearNotificationUIController : public WithInstance<ChallengeClearNotificationUIController> {
public:
    BF_NESTED_ENUM(NotificationType, Challenge = 0, SevenDays = 1);

    struct Notification {
        NotificationType type{};
        int index = 0;  ///< An Enums::ChallengeClearType or Enums::AttendantQuestType.
        /// The title's placeholders and their values.
        std::vector<std::string> firstString, secondString;
        int currentProgress = 0;
        int targetCount = 0;
    };

    static ChallengeClearNotificationUIController& Build(Node& parent);

    void SetOnUI_Challenge(Enums::ChallengeClearType challengeType, std::vector<std::string> firstString,
                           std::vector<std::string> secondString, int currentProgress, int targetCount);
    void SetOnUI_SevenDays(Enums::AttendantQuestType questType, std::vector<std::string> firstString,
                           std::vector<std::string> secondString, int currentProgress, int targetCount);
    void ResetUI();

private:
    void Request(Notification notification);
    Routine ShowQueue();

    Ref<ChallengeClearNotificationItem> notificationItem;
    /// The whole banner's opacity; the texts show at once, over a card that fades in and out.
    Ref<CanvasGroup> canvasGroup;
    Ref<Image> backgroundImage;

    std::deque<Notification> notificationQueue;
    RoutineHandle displayRoutine;
};

/// The banner's texts and emblem.
class ChallengeClearNotificationItem : public Component {
public:
    using Notification = ChallengeClearNotificationUIController::Notification;

    static ChallengeClearNotificationItem& Build(Node& parent);

    void Initialized_Challenge(const Notification& notification);
    void Initialized_SevenDays(const Notification& notification);

private:
    Ref<Node> challengeObject, sevenDaysObject;
    Ref<LocalizedTMP> headlineText, titleText, descriptionText;
};

}  // namespace bf
