#include "support/log/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace bf::log {

void OpenClosedStandardStreams() {
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is the closed stream's, since those below it are open by now.
        const int null = open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (null != stream && null >= 0) close(null);
    }
}

void OutliveGoneReaders() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace bf::log
