#pragma once

#include <functional>
#include <optional>

#include "pollenbrook_services/logging/Logger.h"

namespace pollenbrook {

/// Who the host application is. Written once, at initialisation, and read from any thread afterwards.
class PollenbrookAppInfo {
public:
    static constexpr const char* SDKVersion = "1.1.58";
    static PollenbrookAppInfo& Instance();

    void SetAppInfo(std::string appKey, std::string appVersion, std::string deviceId, std::string idfa,
                    std::function<int()> getLevel, std::function<int()> getPlayingTime,
                    std::shared_ptr<ILogger> logger);
    const std::string& GetRequiredAppKey() const { return Required(AppKey); }
    int GetLevel() const { return _getLevel ? _getLevel() : 0; }
    int GetPlayingTime() const { return _getPlayingTime ? _getPlayingTime() : 0; }

    /// The key itself; throws when it is empty.
    static const std::string& Required(const std::string& appKey);

    std::string AppKey;
    std::string AppVersion;
    std::string DeviceId;
    std::string Idfa;
    std::shared_ptr<ILogger> Logger;

private:
    std::function<int()> _getLevel;
    std::function<int()> _getPlayingTime;
};

}  // namespace pollenbrook
