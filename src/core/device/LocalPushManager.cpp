/*
 * Turns reminder requests into device notifications on one channel. Both ways of sending end in
 * the overload that takes a date, which converts it to universal time and whole seconds. Pending
 * reminders are cancelled at initialization and whenever the application regains focus, so
 * reminders meant for the next absence have to be scheduled after that.
 */
#include "core/device/LocalPushManager.h"

#include "core/QuenUtility.h"
#include "platform/device/Device.h"

namespace bf {
namespace {

using platform::Notifications;
using Seconds = std::chrono::duration<double>;

constexpr char kChannel[] = "default_channel";

// Rounds to the nearest second instead of cutting, with halves going to the even one: 2.5 gives 2
// and 3.5 gives 4.
std::chrono::seconds WholeSeconds(double seconds) { return std::chrono::round<std::chrono::seconds>(Seconds(seconds)); }

}  // namespace

void LocalPushManager::InitializePushNotification() {
    Notifications::RegisterChannel(
        {.id = kChannel, .name = "Default Channel", .description = "Generic notifications", .highImportance = true});
    ClearPush();
}

void LocalPushManager::RequestAuthorization() { StartRoutine(AskForPermission()); }

Routine LocalPushManager::AskForPermission() {
    Notifications::RequestPermission();
    while (Notifications::IsPermissionPending()) co_await WaitFrame();
}

void LocalPushManager::SendPushNotification(const std::string& title, const std::string& body, double intervalSeconds) {
    const double now = Seconds(platform::Device::WallClock().time_since_epoch()).count();
    const DateTime fireDate = DateTime::FromUnixSeconds(now + intervalSeconds).ToLocalTime();
    QuenUtility::LogFormat("Send Push -- {} {}", Enums::EndPoint::QA, title, QuenUtility::DateTimeToString(fireDate));
    // The `DateTime` argument selects the other overload, and the omitted interval makes the
    // reminder a single one.
    SendPushNotification(title, body, fireDate);
}

void LocalPushManager::SendPushNotification(const std::string& title, const std::string& body, DateTime fireDate,
                                            TimeSpan repeatInterval) {
    // Undoes the conversion to local time made above, since the system clock counts in universal
    // time.
    const std::chrono::system_clock::time_point fireTime(WholeSeconds(fireDate.ToUniversalTime().UnixSeconds()));
    Notifications::Send({title, body, "icon_0", fireTime, WholeSeconds(repeatInterval.TotalSeconds())}, kChannel);
}

void LocalPushManager::ClearPush() { Notifications::CancelAll(); }

void LocalPushManager::OnFocus(bool focused) {
    // Losing focus must leave the reminders alone, as that is when they are needed.
    if (focused) ClearPush();
}

}  // namespace bf
