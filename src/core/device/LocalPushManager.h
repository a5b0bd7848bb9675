#pragma once

#include "core/Singleton.h"
#include "support/time/DateTime.h"

namespace bf {

/// Schedules reminders on the device's default channel. Those still pending are cleared when the player comes back.
class LocalPushManager : public MySingletonDontDestroy<LocalPushManager> {
public:
    static Ref<LocalPushManager> SharedInstance() { return Instance(); }

    void InitializePushNotification();
    void RequestAuthorization();
    void SendPushNotification(const std::string& title, const std::string& body, double intervalSeconds);
    /// With no interval the reminder is shown once.
    void SendPushNotification(const std::string& title, const std::string& body, DateTime fireDate,
                              TimeSpan repeatInterval = {});
    void ClearPush();

protected:
    void OnFocus(bool focused) override;

private:
    static Routine AskForPermission();
};

}  // namespace bf
