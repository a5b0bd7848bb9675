#include "server/Pool.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <memory>

#include "platform/database/PgConnection.h"
#include "platform/database/ServerProtocol.h"
#include "server/Requests.h"
#include "support/log/Log.h"

namespace bf::server {
namespace {

namespace protocol = platform::server_protocol;

/// How often the feed of notices is read: a change reaches the games that watch it this long after its commit is on
/// disk, at most. A read that finds nothing costs the database half a millisecond.
constexpr int kFeedMilliseconds = 10;
/// How often the log is looked at for a feed fallen behind: a feed decodes again what its database logged since its
/// last mark, some hundreds of kilobytes at thousands of saves a second.
constexpr int kMarkMilliseconds = 50;

nlohmann::json Failure(std::string_view kind, const std::string& message) {
    return {{"error", message}, {"kind", kind}};
}

/// Whether the database has ended the idle connection, as it does when it restarts: its socket then reads as ready,
/// first with the database's farewell and then with the end, which taking what came finds.
bool HasEnded(platform::PgConnection& connection) {
    try {
        for (int tries = 0; tries < 4; ++tries) {
            pollfd wait = {connection.Socket(), POLLIN, 0};
            if (poll(&wait, 1, 0) <= 0) return false;
            connection.TakeInput();
        }
        return false;
    } catch (const platform::PgError&) {
        return true;
    }
}

}  // namespace

Pool::Pool(std::string databaseAddress, int connections, size_t waitingLimit)
    : address(std::move(databaseAddress)), maxWaiting(waitingLimit) {
    for (int index = 0; index <= connections; ++index)
        threads.emplace_back([this, urgentOnly = index == connections] { Serve(urgentOnly); });
}

Pool::~Pool() {
    {
        std::lock_guard lock(mutex);
        finishing = true;
    }
    ready.notify_all();
    urgentReady.notify_all();
    for (std::thread& thread : threads) thread.join();
}

bool Pool::Post(Run run, Done done, bool urgent) {
    {
        std::lock_guard lock(mutex);
        if (waiting.size() + urgentWaiting.size() >= maxWaiting) return false;
        (urgent ? urgentWaiting : waiting).push_back({std::move(run), std::move(done)});
    }
    ready.notify_one();
    if (urgent) urgentReady.notify_one();
    return true;
}

void Pool::Serve(bool onlyUrgent) {
    std::unique_ptr<platform::PgConnection> connection;
    while (true) {
        Work work;
        {
            std::unique_lock lock(mutex);
            (onlyUrgent ? urgentReady : ready).wait(lock, [&] {
                return finishing || !urgentWaiting.empty() || (!onlyUrgent && !waiting.empty());
            });
            std::deque<Work>& from = !urgentWaiting.empty() ? urgentWaiting : waiting;
            if (from.empty() || (onlyUrgent && &from == &waiting)) return;
            work = std::move(from.front());
            from.pop_front();
        }
        nlohmann::json answer;
        try {
            if (connection && HasEnded(*connection)) connection.reset();
            if (!connection) connection = std::make_unique<platform::PgConnection>(address);
            answer = work.run(*connection);
        } catch (const Refusal& refusal) {
            answer = Failure(refusal.kind, refusal.what());
        } catch (const platform::PgError& failure) {
            if (failure.lost) {
                connection.reset();
                log::Warn("the database: {}", failure.what());
                answer = Failure(protocol::kUnavailable, "the database cannot be reached");
            } else {
                answer = Failure(protocol::kRefused, failure.what());
            }
        } catch (const std::exception& failure) {
            answer = Failure(protocol::kInvalid, failure.what());
        }
        work.done(std::move(answer));
    }
}

Notices::Notices(std::string databaseAddress, Heard onHeard)
    : address(std::move(databaseAddress)), heard(std::move(onHeard)), wakeFd(eventfd(0, EFD_CLOEXEC)) {
    thread = std::thread([this] { Listen(); });
    marking = std::thread([this] { Mark(); });
}

Notices::~Notices() {
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wakeFd, &one, sizeof one);
    thread.join();
    marking.join();
    close(wakeFd);
}

bool Notices::Ending(int milliseconds) const {
    pollfd wake = {wakeFd, POLLIN, 0};
    return poll(&wake, 1, milliseconds) > 0 && (wake.revents & POLLIN);
}

void Notices::Mark() {
    std::unique_ptr<platform::PgConnection> connection;
    bool warned = false;
    while (!Ending(connection ? kMarkMilliseconds : 1000)) {
        try {
            if (!connection) connection = std::make_unique<platform::PgConnection>(address);
            connection->RunPrepared("SELECT api.mark_changes()");
            warned = false;
        } catch (const platform::PgError& failure) {
            // The feed goes on without the marks, only dearer.
            if (!warned) log::Warn("marking the log for the feeds: {}", failure.what());
            warned = true;
            if (failure.lost) connection.reset();
        }
    }
}

void Notices::Listen() {
    std::unique_ptr<platform::PgConnection> connection;
    bool warned = false;
    while (true) {
        if (!connection) {
            try {
                auto opened = std::make_unique<platform::PgConnection>(address);
                opened->FollowChanges();
                connection = std::move(opened);
                warned = false;
                // Whatever changed before the feed began went unheard.
                heard({""});
            } catch (const platform::PgError& failure) {
                if (!warned) log::Warn("listening to the database: {}", failure.what());
                warned = true;
            }
        }
        if (Ending(connection ? kFeedMilliseconds : 1000)) return;
        if (!connection) continue;
        try {
            if (auto paths = connection->TakeChanges(); !paths.empty()) heard(paths);
        } catch (const platform::PgError& failure) {
            log::Warn("listening to the database: {}", failure.what());
            warned = true;
            connection.reset();
        }
    }
}

}  // namespace bf::server
