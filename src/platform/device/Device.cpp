/*
 * Answers questions about the machine from the current `Platform` or from the `system` functions,
 * which desktop and browser each implement. One table serves both ways, from the player's locale
 * to a language and back to a locale name. A wall clock or browser set in the platform's options
 * goes before the system's own. Store pages go out through `OpenUrl`, so its address check covers
 * them too.
 */
#include "platform/device/Device.h"

#include <string_view>

#include "platform/Platform.h"
#include "platform/Prompts.h"
#include "platform/device/System.h"
#include "support/collections/Lists.h"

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

}  // namespace

std::string Device::AppVersion() { return BRACKENFELL_VERSION; }

bool Device::IsReachable() { return Platform::Current().reachable; }

bool Device::IsIPhone() { return Platform::Current().settings.deviceKind == "iphone"; }

SystemLanguage Device::Language() {
    const std::string locale = system::MessageLocale();
    // The prefix must be the whole name or be followed by `_`, `.` or `@`: "en_GB" and
    // "zh_TW.UTF-8" match, while "eng" does not. A bare "zh" matches no row and gives `Other`.
    for (const auto& [prefix, language] : kLocalePrefixes)
        if (locale.starts_with(prefix) && locale.substr(prefix.size(), 1).find_first_not_of("_.@") == locale.npos)
            return language;
    return SystemLanguage::Other;
}

void Device::UseLanguage(SystemLanguage language) {
    // `Other` has no row, so nothing is passed on for it.
    const auto* named = FindIf(kLocalePrefixes, [language](const auto& row) { return row.second == language; });
    if (named) system::UseLocale(std::string(named->first));
}

std::chrono::system_clock::time_point Device::WallClock() {
    const auto& clock = Platform::Current().options.wallClock;
    return clock ? clock() : system::WallClock();
}

void Device::OpenUrl(const std::string& url) {
    Platform& platform = Platform::Current();
    if (!url.starts_with("https://") && !url.starts_with("http://"))
        platform.prompts->ShowMissingPage();
    else if (platform.options.browser)
        platform.options.browser(url);
    else
        system::OpenInBrowser(url);
}

void Device::Vibrate(HapticImpact impact) { system::Vibrate(impact); }

void Device::OpenStorePage() { OpenUrl(Platform::Current().settings.storePage); }

void Device::LoadNewestBuild() {
    const std::string& storePage = Platform::Current().settings.storePage;
    // Reloading is tried only without a store page. Where it answers false, as on a desktop, the
    // empty address goes on to `OpenUrl`, which tells the player that there is no such page.
    if (storePage.empty() && system::LoadPageAgain()) return;
    OpenUrl(storePage);
}

}  // namespace bf::platform
