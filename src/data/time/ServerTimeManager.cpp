#include "data/time/ServerTimeManager.h"

#include <utility>

#include "data/cloud/MainThreadDispatcher.h"
#include "engine/time/Time.h"
#include "platform/Platform.h"
#include "platform/device/Device.h"
#include "platform/http/Http.h"
#include "support/log/Log.h"

namespace bf {
namespace {

using platform::HttpResponse;

/// The time at which the server dated its answer, whatever the answer's status: a game server that serves no page, or
/// an address that names none of its files, answers 404 with its clock as every answer does. A request that got no
/// answer at all has no date.
std::optional<DateTime> DateHeader(const HttpResponse& response) {
    const auto header = response.headers.find("date");
    if (response.status == 0 || header == response.headers.end() || !header->second.ends_with(" GMT"))
        return std::nullopt;
    return DateTime::TryParse(header->second);
}

/// The time request asks the server itself: a date that a cache on the way kept is the clock of its copy's day.
platform::HttpRequest TimeRequest(const std::string& page) {
    return {.url = page, .headers = {{"Cache-Control", "no-cache"}}};
}

}  // namespace

DateTime ServerTimeManager::SystemTime() {
    return DateTime::FromUnixSeconds(
        std::chrono::duration<double>(platform::Device::WallClock().time_since_epoch()).count());
}

bool ServerTimeManager::IsWorldsClock() { return !platform::Platform::Current().settings.timePage.empty(); }

DateTime ServerTimeManager::UniversalNow() const { return universalNow.AddSeconds(elapsedTime()); }

DateTime ServerTimeManager::Now() const { return now.AddSeconds(elapsedTime()); }

/// The device's clock is the clock anyway where there is no time page, and its lead counts there.
double ServerTimeManager::elapsedTime() const {
    const double elapsed = Time::RealElapsed() - fetchedAt;
    return IsWorldsClock() ? elapsed - (Time::WallClockLead() - leadAtFetch) : elapsed;
}

void ServerTimeManager::RequestServerTimeToWWW(Action onComplete, Action onNetworkError, Action onFailed) {
    if (!isFocused) return onComplete();
    if (!platform::Device::IsReachable()) return onNetworkError();

    platform::Platform& services = platform::Platform::Current();
    if (services.settings.timePage.empty()) {
        SetClock(SystemTime());
        return onComplete();
    }
    const auto adopt = [this, onComplete, onNetworkError, onFailed,
                        askedAt = fetchesFallenDue](const HttpResponse& response) {
        const std::optional<DateTime> time = DateHeader(response);
        if (!time) {
            if (response.status == 0)
                log::Warn("The time page failed: {}", response.error);
            else
                log::Warn("The time page answered {} without a readable date header", response.status);
            return onFailed();
        }
        // Dated before the game was put away or the phone slept, the answer read now is as old as the absence.
        if (askedAt != fetchesFallenDue) {
            log::Info("The time page's answer was dated before the game was away: asking again");
            return RequestServerTimeToWWW(onComplete, onNetworkError, onFailed);
        }
        SetClock(*time);
        onComplete();
    };
    services.http->Send(TimeRequest(services.settings.timePage),
                        MainThreadDispatcher::Relay<HttpResponse>(this, adopt));
}

void ServerTimeManager::SetClock(DateTime utc) {
    universalNow = utc.WithZone(DateTime::Zone::Utc);
    now = universalNow.ToLocalTime();
    fetchedAt = Time::RealElapsed();
    leadAtFetch = Time::WallClockLead();
    isFocused = false;
    log::Info("Get Servertime Success : {}", universalNow.ToIso());
}

void ServerTimeManager::OnFocus(bool focused) {
    if (focused) FetchFallsDue();
}

void ServerTimeManager::FetchFallsDue() {
    isFocused = true;
    ++fetchesFallenDue;
}

/// A phone that slept, or a wall clock set on, stood the world's clock still meanwhile: it asks the time page at once,
/// with no popup. A failure leaves the clock as it stood and the fetch due, so the game's next request for the time
/// asks again, with its popup.
void ServerTimeManager::OnFrame() {
    const double lead = Time::WallClockLead();
    if (lead == std::exchange(leadSeen, lead) || !IsWorldsClock()) return;
    FetchFallsDue();
    RequestServerTimeToWWW([] {}, [] {}, [] {});
}

}  // namespace bf
