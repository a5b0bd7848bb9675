#pragma once

#include <chrono>
#include <string>

namespace bf::platform {

enum class SystemLanguage { English, Korean, Japanese, ChineseTraditional, ChineseSimplified, German, French, Other };

enum class HapticImpact { Light, Medium, Heavy };

/// What the game asks of the machine it runs on.
class Device {
public:
    /// The project's version, which the package bears too.
    static std::string AppVersion();
    /// The build's serial number, shown beside the version.
    static int VersionCode() { return 1; }

    static bool IsReachable();
    static bool IsIPhone();
    static SystemLanguage Language();
    /// The language that the game is shown in, as it starts and whenever the player chooses another: what a browser's
    /// page says of its own (its loading cover, its sign to hold the phone upright, that the game has ended) follows
    /// it. A desktop says nothing of its own.
    static void UseLanguage(SystemLanguage language);
    /// The device's own clock, which the player can change. Game rules use the server clock.
    static std::chrono::system_clock::time_point WallClock();

    /// Opens an http or https address in the system browser. For an empty or other address the
    /// player is told that there is no such page.
    static void OpenUrl(const std::string& url);
    /// The store page that the settings name, as the rating popup's link opens it.
    static void OpenStorePage();
    /// Brings the game's newest build, as its update popup asks: opens the store page where one is set, and where none
    /// is, a game in a browser loads its page again, whose service worker brings the build that the network serves.
    static void LoadNewestBuild();

    /// Where the device can.
    static void Vibrate(HapticImpact impact);
};

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    bool highImportance = false;
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::chrono::system_clock::time_point fireTime;
    /// Zero shows it once.
    std::chrono::seconds repeatInterval{0};
};

/// Reminders that a phone shows while the game is closed. A desktop shows none.
class Notifications {
public:
    static void RegisterChannel(const NotificationChannel&) {}
    static void RequestPermission() {}
    static bool IsPermissionPending() { return false; }
    static void Send(const Notification&, const std::string& /*channelId*/) {}
    static void CancelAll() {}
};

/// The app store's rating sheet: ask for a ticket, then launch the sheet with it. A desktop has no
/// such sheet, so its request ends at once without a ticket.
class InAppReview {
public:
    void RequestTicket() {}
    void Launch() {}
    bool IsBusy() const { return false; }
    bool HasTicket() const { return false; }
};

}  // namespace bf::platform
