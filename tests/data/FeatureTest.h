#pragma once

#include <string>

#include "data/PlayerSession.h"

namespace bf {

/// A player session for stories that follow the calendar or share the database with operators and other players. A test
/// begins with `Launch`. Every step that takes time ends with two seconds of play, in which timers and requests finish.
class FeatureTest : public test::PlayerSession {
protected:
    /// A time given as a value or as text.
    struct Moment : DateTime {
        Moment(DateTime time) : DateTime(time) {}
        Moment(const char* text) : DateTime(Parse(text).WithZone(Zone::Utc)) {}
    };

    void SetUp() override {}

    /// Starts the game for the first time.
    void Launch(Moment time = "2026-06-10T09:00:00Z");
    /// Commits what is marked, closes the game and starts it again, now or later.
    void Relaunch();
    void Relaunch(Moment time);
    /// Closes the game as a player who ends it does, with nothing more committed, and starts it again, now or later.
    void RelaunchWithoutSaving();
    void RelaunchWithoutSaving(Moment time);
    /// Another player on the same database.
    void RelaunchAsNewPlayer();
    /// Moves the clock of the running game.
    void PlayUntil(Moment time);
    void Settle();

    Json DbGet(const std::string& path);
    void DbSet(const std::string& path, const Json& value);
    /// A path inside the signed-in player's record.
    static std::string UserPath(const std::string& key = "");

    static void UseTimeZone(const char* zone);
    static void ClearStagesUpTo(int chapter, int stage);
    static void Buy(Enums::ProductType product);

private:
    void EnterLobby();
};

}  // namespace bf
