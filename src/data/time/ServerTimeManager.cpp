#include "data/time/ServerTimeManager.h"

#include "data/cloud/MainThreadDispatcher.h"
#include "engine/time/Time.h"
#include "platform/Platform.h"
#include "platform/device/Device.h"
#include "platform/http/Http.h"
#include "support/log/Log.h"

namespace bf {
namespace {

using platform::HttpResponse;

std::optional<DateTime> DateHeader(const HttpResponse& response) {
    const auto header = response.headers.find("date");
    if (!response.Succeeded() || header == response.headers.end() || !header->second.ends_with(" GMT"))
        return std::nullopt;
    return DateTime::TryParse(header->second);
}

}  // namespace

DateTime ServerTimeManager::SystemTime() {
    return DateTime::FromUnixSeconds(
        std::chrono::duration<double>(platform::Device::WallClock().time_since_epoch()).count());
}

DateTime ServerTimeManager::UniversalNow() const { return universalNow.AddSeconds(elapsedTime()); }

DateTime ServerTimeManager::Now() const { return now.AddSeconds(elapsedTime()); }

double ServerTimeManager::elapsedTime() const { return Time::RealElapsed() - fetchedAt; }

void ServerTimeManager::RequestServerTimeToWWW(Action onComplete, Action onNetworkError, Action onFailed) {
    if (!isFocused) return onComplete();
    if (!platform::Device::IsReachable()) return onNetworkError();

    platform::Platform& services = platform::Platform::Current();
    if (services.settings.timePage.empty()) {
        SetClock(SystemTime());
        return onComplete();
    }
    const auto adopt = [this, onComplete, onFailed](const HttpResponse& response) {
        const std::optional<DateTime> time = DateHeader(response);
        if (!time) {
            log::Warn("The time page failed: {}", response.Succeeded() ? "no readable date header" : response.error);
            return onFailed();
        }
        SetClock(*time);
        onComplete();
    };
    services.http->Send({services.settings.timePage}, MainThreadDispatcher::Relay<HttpResponse>(this, adopt));
}

void ServerTimeManager::SetClock(DateTime utc) {
    universalNow = utc.WithZone(DateTime::Zone::Utc);
    now = universalNow.ToLocalTime();
    fetchedAt = Time::RealElapsed();
    isFocused = false;
    log::Info("Get Servertime Success : {}", universalNow.ToIso());
}

void ServerTimeManager::OnFocus(bool focused) {
    if (focused) isFocused = true;
}

}  // namespace bf
