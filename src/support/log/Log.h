#pragma once

#include <fmt/core.h>

#include <string>
#include <vector>

/// The process log, on standard error. Safe from any thread. An error means a fault in the program or its content and
/// fails a test or a driver run; trouble that the game handles, such as a lost connection, is a warning.
namespace bf::log {

enum class Level { Info, Warn, Error };

void Write(Level level, const std::string& message);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void Warn(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warn, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

/// Messages below this level are dropped. It starts at `Warn`.
void SetLevel(Level level);

/// The errors logged since the last call (the first hundred of them).
std::vector<std::string> TakeErrors();

}  // namespace bf::log
