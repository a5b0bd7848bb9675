#include "platform/device/System.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "support/log/Log.h"

namespace bf::platform::system {

std::string MessageLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return "";
}

/// A desktop's windows say nothing of their own about the game.
void UseLocale(const std::string&) {}

/// The address is one argument of the desktop's opener; no shell sees it.
void OpenInBrowser(std::string url) {
    std::string opener = "xdg-open";
    char* arguments[] = {opener.data(), url.data(), nullptr};
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, opener.c_str(), nullptr, nullptr, arguments, environ)) {
        log::Warn("No browser could be started: {}", std::strerror(error));
        return;
    }
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

/// A desktop's game comes from no page: its newest build is the store's.
bool LoadPageAgain() { return false; }

/// A desktop has nothing to vibrate.
void Vibrate(HapticImpact) {}

std::chrono::system_clock::time_point WallClock() { return std::chrono::system_clock::now(); }

}  // namespace bf::platform::system
