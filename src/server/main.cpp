// The game server: `brackenfell-server --settings FILE [--port-file FILE]`. It serves until SIGTERM or SIGINT.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "server/GameServer.h"

int main(int argc, char** argv) {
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
