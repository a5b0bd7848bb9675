#pragma once

namespace bf::bench {

/// What the system says of a process: its resident memory, its open descriptors and its threads.
struct ProcessFigures {
    double residentMb = 0;
    int descriptors = 0;
    int threads = 0;
};

ProcessFigures FiguresOf(int pid);

}  // namespace bf::bench
