#pragma once

#include <sys/resource.h>

#include <csignal>

namespace bf::test {

/// While it lives, the system refuses every write of this process that would take a file beyond `room` bytes; a write
/// that crosses it is cut short there.
class FullDisk {
public:
    explicit FullDisk(rlim_t room = 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        const rlimit limit{room, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &before); }

private:
    rlimit before{};
};

}  // namespace bf::test
