#pragma once

#include <chrono>
#include <string>

#include "platform/device/Device.h"

/// What the desktop and the browser each do their own way, for `Device`.
namespace bf::platform::system {

/// The player's locale for messages, as "en_GB" or "zh_TW", or empty when the system names none.
std::string MessageLocale();
/// The game's language, named as a locale of the system's ("zh_TW"), for what the system says of its own.
void UseLocale(const std::string& locale);
/// Shows the page in the system's browser, or beside the game when the game is in one.
void OpenInBrowser(std::string url);
/// Loads the game's page again, which brings its newest build, where the game is in a browser; false on the desktop,
/// which has no page to load.
bool LoadPageAgain();
void Vibrate(HapticImpact impact);
/// The system's clock, whose seconds outlast 2038 also where the system counts them in 32 bits.
std::chrono::system_clock::time_point WallClock();

}  // namespace bf::platform::system
