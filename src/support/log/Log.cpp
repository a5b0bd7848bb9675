/*
 * Passes messages to a logger on standard error and keeps a bounded list of the errors among them.
 * Both live in one state, built on first use, that writers and the taker of the errors share.
 */
#include "support/log/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <mutex>
#include <utility>

namespace bf::log {
namespace {

constexpr size_t kErrorsKept = 100;

struct State {
    State() {
        logger.set_pattern("%l: %v");
        logger.set_level(spdlog::level::warn);
    }

    spdlog::logger logger{"brackenfell", std::make_shared<spdlog::sinks::stderr_sink_mt>()};
    std::mutex mutex;
    std::vector<std::string> errors;
};

// Never freed, so that destructors of statics may still log.
State& TheLog() {
    static auto& state = *new State;
    return state;
}

spdlog::level::level_enum Translate(Level level) {
    return level == Level::Error  ? spdlog::level::err
           : level == Level::Warn ? spdlog::level::warn
                                  : spdlog::level::info;
}

}  // namespace

void Write(Level level, const std::string& message) {
    auto& state = TheLog();
    state.logger.log(Translate(level), message);
    if (level != Level::Error) return;
    // The mutex guards just the list, since the sink has a lock of its own. Once the list is full,
    // further errors are still printed but not kept.
    std::lock_guard lock(state.mutex);
    if (state.errors.size() < kErrorsKept) state.errors.push_back(message);
}

void SetLevel(Level level) { TheLog().logger.set_level(Translate(level)); }

std::vector<std::string> TakeErrors() {
    std::lock_guard lock(TheLog().mutex);
    // Leaves an empty list behind, which makes room for another hundred.
    return std::exchange(TheLog().errors, {});
}

}  // namespace bf::log
