#include "platform/device/Device.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include "platform/Platform.h"
#include "platform/Prompts.h"
#include "support/log/Log.h"

namespace bf::platform {
namespace {

constexpr std::pair<std::string_view, SystemLanguage> kLocalePrefixes[] = {
    {"en", SystemLanguage::English},
    {"ko", SystemLanguage::Korean},
    {"ja", SystemLanguage::Japanese},
    {"zh_TW", SystemLanguage::ChineseTraditional},
    {"zh_HK", SystemLanguage::ChineseTraditional},
    {"zh_MO", SystemLanguage::ChineseTraditional},
    {"zh_CN", SystemLanguage::ChineseSimplified},
    {"zh_SG", SystemLanguage::ChineseSimplified},
    {"de", SystemLanguage::German},
    {"fr", SystemLanguage::French},
};

std::string_view MessageLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return "";
}

/// The address is one argument of the desktop's opener; no shell sees it.
void LaunchBrowser(std::string url) {
    std::string opener = "xdg-open";
    char* arguments[] = {opener.data(), url.data(), nullptr};
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, opener.c_str(), nullptr, nullptr, arguments, environ)) {
        log::Warn("No browser could be started: {}", std::strerror(error));
        return;
    }
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace

std::string Device::AppVersion() { return BRACKENFELL_VERSION; }

bool Device::IsReachable() { return Platform::Current().reachable; }

bool Device::IsIPhone() { return Platform::Current().settings.deviceKind == "iphone"; }

SystemLanguage Device::Language() {
    const std::string_view locale = MessageLocale();
    for (const auto& [prefix, language] : kLocalePrefixes)
        if (locale.starts_with(prefix) && locale.substr(prefix.size(), 1).find_first_not_of("_.@") == locale.npos)
            return language;
    return SystemLanguage::Other;
}

std::chrono::system_clock::time_point Device::WallClock() {
    const auto& clock = Platform::Current().options.wallClock;
    return clock ? clock() : std::chrono::system_clock::now();
}

void Device::OpenUrl(const std::string& url) {
    Platform& platform = Platform::Current();
    if (!url.starts_with("https://") && !url.starts_with("http://"))
        platform.prompts->ShowMissingPage();
    else if (platform.options.browser)
        platform.options.browser(url);
    else
        LaunchBrowser(url);
}

void Device::OpenStorePage() { OpenUrl(Platform::Current().settings.storePage); }

}  // namespace bf::platform
