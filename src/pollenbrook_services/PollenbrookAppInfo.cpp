/*
 * Stores the host's details in one process-wide object and checks that an app key is present.
 */
#include "pollenbrook_services/PollenbrookAppInfo.h"

#include "pollenbrook_services/errors/Errors.h"

namespace pollenbrook {

PollenbrookAppInfo& PollenbrookAppInfo::Instance() {
    // Never destroyed, so a reference from `GetRequiredAppKey` does not dangle during exit.
    static auto& instance = *new PollenbrookAppInfo;
    return instance;
}

void PollenbrookAppInfo::SetAppInfo(std::string appKey, std::string appVersion, std::string deviceId, std::string idfa,
                                    std::function<int()> getLevel, std::function<int()> getPlayingTime,
                                    std::shared_ptr<ILogger> logger) {
    // These assignments take no lock, so they must be finished before another thread reads the
    // fields.
    AppKey = std::move(appKey);
    AppVersion = std::move(appVersion);
    DeviceId = std::move(deviceId);
    Idfa = std::move(idfa);
    _getLevel = std::move(getLevel);
    _getPlayingTime = std::move(getPlayingTime);
    Logger = std::move(logger);
}

const std::string& PollenbrookAppInfo::Required(const std::string& appKey) {
    // Returns the caller's own string, not a copy: the result is valid only as long as the
    // argument.
    if (appKey.empty()) throw PBSException("AppKey is null or empty.");
    return appKey;
}

}  // namespace pollenbrook
