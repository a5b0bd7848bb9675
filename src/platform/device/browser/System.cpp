#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/device/System.h"

namespace bf::platform::system {
namespace {

// The page reads the browser's language tag as the desktop's locale (see `browserLocale`), so that both name the game's
// languages alike.
// clang-format off
EM_JS(void, ReadLanguage, (char* buffer, int size), {
    stringToUTF8(Module.browserLocale ? Module.browserLocale() : "", buffer, size);
});

EM_JS(void, FollowLocale, (const char* locale), {
    if (Module.followLanguage) Module.followLanguage(UTF8ToString(locale));
});

EM_JS(void, OpenPage, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

EM_JS(void, LoadNewestPage, (), { Module.loadNewestBuild(); });

// A browser refuses, with a warning each time, to vibrate for a page that the player has not yet touched.
EM_JS(void, VibrateFor, (int milliseconds), {
    const touched = !navigator.userActivation || navigator.userActivation.hasBeenActive;
    if (navigator.vibrate && touched) navigator.vibrate(milliseconds);
});
// clang-format on

}  // namespace

std::string MessageLocale() {
    char language[64] = {};
    ReadLanguage(language, sizeof language);
    return language;
}

/// The page's own words follow the game's language (see `followLanguage`).
void UseLocale(const std::string& locale) { FollowLocale(locale.c_str()); }

void OpenInBrowser(std::string url) { OpenPage(url.c_str()); }

bool LoadPageAgain() {
    LoadNewestPage();
    return true;
}

void Vibrate(HapticImpact impact) {
    VibrateFor(impact == HapticImpact::Light ? 10 : impact == HapticImpact::Medium ? 20 : 40);
}

/// The browser's clock in milliseconds, as a double: the C library's seconds are 32 bits here and run out at
/// 2038-01-19T03:14:07Z, after which they read December 1901.
std::chrono::system_clock::time_point WallClock() {
    const std::chrono::duration<double, std::milli> sinceEpoch(emscripten_date_now());
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

}  // namespace bf::platform::system
