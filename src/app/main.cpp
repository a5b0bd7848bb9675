#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdlib>
#include <iostream>

#include "app/Game.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Window.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/Sprite.h"
#include "platform/device/DataFolder.h"

namespace {

void Play(std::filesystem::path dataFolder) {
    if (dataFolder.empty()) dataFolder = bf::platform::DefaultDataFolder();
    // Before the window, so that a game refused the folder does not flash one.
    const bf::platform::DataFolderLock held(dataFolder);
    bf::Window window("Brackenfell");
    // Before the game, so that its sounds stop before the card closes.
    const bf::audio::SoundCard sound;
    bf::Game game({.dataFolder = dataFolder});
    window.SetIcon("app/icon");
    bf::RunMainLoop(window, [&](float seconds) { game.RunFrame(seconds); });
}

/// A message of the command line as a sentence, for a box on the desktop.
std::string AsSentence(std::string message) {
    if (!message.empty()) message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
    return message.ends_with('.') ? message : message + ".";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App flags("Brackenfell, a lane-battle strategy game. The mouse is your finger; Escape goes back.");
    std::string dataFolder;
    flags.add_option("--data", dataFolder, "Where the game keeps its data (default: $XDG_DATA_HOME/brackenfell)");
    try {
        flags.parse(argc, argv);
        Play(dataFolder);
    } catch (const CLI::Success& help) {
        return flags.exit(help);
    } catch (const std::exception& error) {
        std::cerr << "brackenfell: " << error.what() << '\n';
        bf::Window::Alert("Brackenfell", AsSentence(error.what()));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
