#pragma once

#include "core/Singleton.h"
#include "engine/time/Time.h"
#include "support/time/DateTime.h"

namespace bf {

/// The clock of every daily, weekly and monthly rule: the server's time at the last fetch plus the
/// real time since, so changing the device's clock does not move it. The server is the time page of
/// the settings, or the system clock when none is set. A time page's clock leaves out the real time
/// that only the device's wall clock told (a phone's sleep in the browser, or a clock set on), and
/// asks the page again at once when such time is counted. An answer to a request sent before the
/// game was last away is older than the absence: the page is asked again in its place.
class ServerTimeManager : public MySingletonOnSceneDontDestroy<ServerTimeManager> {
public:
    DateTime UniversalNow() const;
    /// The same instant in the time zone that the device had at the last fetch.
    DateTime Now() const;

    /// Fetches the time if the application has gained focus since the last fetch, and otherwise
    /// completes at once. The game goes through `BFNetworkManager::RequestServerTime`.
    void RequestServerTimeToWWW(Action onComplete, Action onNetworkError, Action onFailed);
    /// Takes the instant as a fetch's answer.
    void SetClock(DateTime utc);
    /// The device's own clock, in UTC.
    static DateTime SystemTime();
    /// Whether the clock is a time page's, which the player cannot set forward and back as they can the device's.
    static bool IsWorldsClock();

protected:
    void OnFocus(bool focused) override;
    void OnFrame() override;

private:
    /// Real seconds since the last fetch.
    double elapsedTime() const;
    /// The application regained focus, or the wall clock told of time that the real time left out.
    void FetchFallsDue();

    DateTime now{1990, 1, 1};
    DateTime universalNow;
    double fetchedAt = 0;                     ///< The engine's real time at the last fetch, in seconds.
    double leadAtFetch = 0;                   ///< The wall clock's lead in that real time at the last fetch.
    double leadSeen = Time::WallClockLead();  ///< The wall clock's lead at the last frame.
    bool isFocused = true;                    ///< A fetch is due.
    int fetchesFallenDue = 0;                 ///< Tells an answer whose request went before the last absence.
};

}  // namespace bf
