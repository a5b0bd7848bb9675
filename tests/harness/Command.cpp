/*
 * Runs a shell command line through a pipe, reads its output to the end and only then collects the
 * exit status.
 */
#include "harness/Command.h"

#include <fmt/format.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace bf {

CommandResult RunBuiltProgram(const std::string& commandLine) {
    const std::string folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    // The parentheses make 2>&1 cover the whole command line, not just its last command.
    FILE* pipe = popen(fmt::format("PATH='{}':$PATH; ({}) 2>&1", folder, commandLine).c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + commandLine);
    CommandResult result;
    for (int byte; (byte = std::fgetc(pipe)) != EOF;) result.output += static_cast<char>(byte);
    const int status = pclose(pipe);
    // A shell ended by a signal has no exit code, so it gives -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace bf
