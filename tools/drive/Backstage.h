#pragma once

#include <deque>
#include <string>
#include <vector>

#include "support/record/JsonFwd.h"

namespace bf {

namespace platform {
struct DatabaseChange;
}

/// What only an operator of the outside services could see and do: read and write the database, watch the analytics,
/// and make the database fail. "$user" in a path is the signed-in user's id.
class Backstage {
public:
    /// While set, the game's reads fail (error 202) or its writes do (error 302).
    static inline bool failReads = false;
    static inline bool failWrites = false;
    /// While not negative, how many more writes the database takes; it refuses those after them (error 302), as if
    /// the game had been killed once these had reached the disk. A restart ends the cut.
    static inline int writesBeforeCut = -1;
    /// While not empty, the writes at or below this path are neither made nor answered, as over a connection too slow
    /// for them to arrive before the game is ended. A restart ends it.
    static inline std::string unansweredWritesBelow;
    /// Each write at or below `scriptedWritesBelow` takes the first of `scriptedWrites`: true passes it on to the
    /// database, false fails it as a lost network would (error 302). Once they are used up, writes pass. A restart ends
    /// them.
    static inline std::string scriptedWritesBelow;
    static inline std::deque<bool> scriptedWrites;
    /// How many updates the game has sent to the database.
    static inline int updatesSent = 0;
    /// The operator's address of the game's shared server, through which `DbGet` and `DbSet` then go; without it
    /// they can reach only what the signed-in player may.
    static inline std::string operatorAddress;

    /// Empty while nobody is signed in.
    static std::string User();

    // These work also during an outage, and throw when the database refuses.
    static Json DbGet(const std::string& path);
    static void DbSet(const std::string& path, const Json& value);
    static void DbUpdate(const std::string& path, std::vector<platform::DatabaseChange> changes);

    /// The analytics calls since the last look, each as "call" and its arguments by name.
    static Json TakeEvents();
    /// Those of them whose call or event name is this one; the others are dropped.
    static Json TakeEvents(const std::string& name);
    /// Drops the analytics calls since the last look.
    static void ForgetEvents();

protected:
    /// Puts the watchers in front of the services of a game that has just started.
    static void Attach();
    /// Lets the operator's connection go with the game that it served, while the libraries under it are still set up.
    static void Detach();
};

}  // namespace bf
