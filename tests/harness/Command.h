#pragma once

#include <string>

namespace bf {

struct CommandResult {
    int exitCode = 0;
    std::string output;  // standard output and standard error together
};

/// Runs a shell command line that finds the programs of this build by name.
CommandResult RunBuiltProgram(const std::string& commandLine);

}  // namespace bf
