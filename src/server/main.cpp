// The game server: `brackenfell-server --settings FILE [--port-file FILE]`. It serves until SIGTERM or SIGINT.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include <malloc.h>
#include <sys/stat.h>

#include "server/GameServer.h"
#include "support/log/StandardStreams.h"

namespace {

/// The settings hold the database's password. A file that others than its owner may read or change is told of, as
/// tools that keep private keys tell of theirs, though the server starts all the same: it may be the operator's
/// choice, as with a group that only the server's user belongs to.
void WarnIfOthersMayReadSettings(const std::string& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0 || (status.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)) == 0) return;
    fprintf(stderr,
            "brackenfell-server: WARNING: %s holds the database's password, and its permissions %04o let others than "
            "its owner %s it; make it the server's user's alone: chmod 600 %s\n",
            file.c_str(), static_cast<unsigned>(status.st_mode & 07777),
            (status.st_mode & (S_IRGRP | S_IROTH)) ? "read" : "change", file.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // One heap for all the threads, so that what a request parsed on one thread gave back serves the next on another:
    // with one heap for each, as the allocator makes them, each kept as much as the most it ever held, and a flood of
    // large requests from twelve addresses took 164 MB against 86 MB with one.
    mallopt(M_ARENA_MAX, 1);
    bf::log::OpenClosedStandardStreams();
    std::string settingsFile, portFile;
    for (int index = 1; index + 1 < argc; index += 2) {
        const std::string flag = argv[index];
        if (flag == "--settings")
            settingsFile = argv[index + 1];
        else if (flag == "--port-file")
            portFile = argv[index + 1];
    }
    if (settingsFile.empty() || argc % 2 == 0) {
        fprintf(stderr, "usage: brackenfell-server --settings FILE [--port-file FILE]\n");
        return 2;
    }
    try {
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGTERM);
        sigaddset(&signals, SIGINT);
        // Blocked on every thread, taken by one of its own.
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);
        signal(SIGPIPE, SIG_IGN);

        WarnIfOthersMayReadSettings(settingsFile);
        bf::server::GameServer server(bf::server::ServerSettings::Load(settingsFile));
        std::thread waiter([&] {
            int taken = 0;
            sigwait(&signals, &taken);
            server.Stop();
        });
        fprintf(stderr, "brackenfell-server: listening on port %d\n", server.Port());
        if (!portFile.empty()) {
            const std::string partial = portFile + ".part";
            std::ofstream(partial) << server.Port() << "\n";
            std::rename(partial.c_str(), portFile.c_str());
        }
        server.Run();
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
        fprintf(stderr, "brackenfell-server: stopped\n");
        return 0;
    } catch (const std::exception& error) {
        fprintf(stderr, "brackenfell-server: %s\n", error.what());
        return 1;
    }
}
