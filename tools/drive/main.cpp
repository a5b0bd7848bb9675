/*
 * Runs the game without a window as a line-by-line service. `main` turns the flags into
 * DriverOptions, picks and locks a data folder, and hands over to `Serve`, which keeps one Driver
 * for the whole session and prints a JSON answer for each command. Errors thrown while flags are
 * read or the game is set up end in one message on standard error and a failing exit code.
 */
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "drive/Backstage.h"
#include "drive/Commands.h"
#include "platform/ScratchFolder.h"
#include "platform/device/DataFolder.h"
#include "support/log/Log.h"
#include "support/log/StandardStreams.h"
#include "support/text/Strings.h"

using namespace bf;

namespace {

void ReadSize(const std::string& text, DriverOptions& options) {
    constexpr int kLargest = 4096;
    const auto sides = Split(text, 'x');
    // An unreadable number becomes 0 and so fails the range check below. A lone "540" is both
    // front and back, and is caught by the count of sides.
    options.width = ParseNumber<int>(sides.front()).value_or(0);
    options.height = ParseNumber<int>(sides.back()).value_or(0);
    if (sides.size() != 2 || std::min(options.width, options.height) < 1 ||
        std::max(options.width, options.height) > kLargest) {
        throw std::runtime_error("--size takes a width and a height in pixels, such as 540x1170");
    }
}

void ReadNow(const std::string& text, DriverOptions& options) {
    const auto now = DateTime::TryParse(text);
    if (!now) throw std::runtime_error("--now takes a time such as 2026-03-02T09:30:00Z");
    options.now = *now;
}

/// Answers each line of standard input, until it ends.
void Serve(const DriverOptions& options) {
    Driver driver(options);
    for (std::string line; std::getline(std::cin, line);) {
        // Blank lines get no answer, so a client must not wait for one.
        if (Trim(line).empty()) continue;
        // Text that is not valid UTF-8 is replaced instead of making the dump throw. Flushing
        // after each line lets a program at the other end of a pipe read the answer before it
        // sends the next command.
        std::cout << RunCommand(driver, line).dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
    }
}

}  // namespace

int main(int argc, char** argv) {
    bf::log::OpenClosedStandardStreams();
    bf::log::OutliveGoneReaders();
    CLI::App flags("Plays Brackenfell without a window: one command a line in, one line of JSON out.");
    DriverOptions options;
    flags.add_option("--data", options.dataFolder,
                     "Where the game keeps its data (default: a folder of its own, removed at the end)");
    flags.add_option("--seed", options.seed, "The same seed and commands give the same game");
    flags.add_option_function<std::string>(
        "--now", [&](const auto& text) { ReadNow(text, options); }, "When the virtual clock starts");
    flags.add_option("--operator", Backstage::operatorAddress,
                     "The operator's address of the shared server that the data folder's settings name, for db");
    flags.add_option_function<std::string>(
        "--size", [&](const auto& text) { ReadSize(text, options); }, "Pixels, as 540x1170");
    flags.add_option("--record", options.recording,
                     "Writes what the game plays to this WAV file, mixed frame by frame on the virtual clock");
    try {
        flags.parse(argc, argv);
        // Within the run the game is reopened on the record it left (by `restart`, or by the monkey when a tap
        // quits it), as a player's would be; after it nothing is kept.
        std::optional<platform::ScratchFolder> runFolder;
        if (options.dataFolder.empty()) options.dataFolder = runFolder.emplace().path;
        // Declared after `runFolder` and so destroyed before it: the lock is released before a
        // temporary folder is removed.
        const platform::DataFolderLock held(options.dataFolder);
        Serve(options);
    } catch (const CLI::Success& help) {
        // Asking for help arrives as an exception too. It is caught ahead of `std::exception`, its
        // base, so that it prints the help and does not count as a failure.
        return flags.exit(help);
    } catch (const std::exception& error) {
        std::cerr << "brackenfell-drive: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    // Errors logged during the run make the exit code a failure even when every command was
    // answered.
    return log::TakeErrors().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
