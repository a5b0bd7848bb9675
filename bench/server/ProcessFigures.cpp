/*
 * Reads a process's memory, threads and open descriptors from Linux's /proc.
 */
#include "server/ProcessFigures.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace bf::bench {

ProcessFigures FiguresOf(int pid) {
    ProcessFigures figures;
    std::ifstream status(fmt::format("/proc/{}/status", pid));
    for (std::string line; std::getline(status, line);) {
        // The kernel gives kB after the label, so 204800 kB becomes 200.
        if (line.starts_with("VmRSS:")) figures.residentMb = std::stod(line.substr(6)) / 1024;
        if (line.starts_with("Threads:")) figures.threads = std::stoi(line.substr(8));
    }
    // With an error code, an unreadable folder gives the end iterator and the count stays 0.
    std::error_code unread;
    for (auto entry = std::filesystem::directory_iterator(fmt::format("/proc/{}/fd", pid), unread);
         entry != std::filesystem::directory_iterator(); ++entry)
        ++figures.descriptors;
    return figures;
}

}  // namespace bf::bench
