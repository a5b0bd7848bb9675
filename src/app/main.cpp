#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <variant>

#include "app/Game.h"
#include "core/localization/LocalizationManager.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Window.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/Sprite.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Preferences.h"
#include "support/log/StandardStreams.h"
#include "support/text/Strings.h"

namespace {

using bf::platform::PreferenceFile;
using bf::platform::Preferences;

/// Where the window was left, as preferences of this device.
constexpr const char* kPlaceKeys[] = {"WindowX", "WindowY", "WindowWidth", "WindowHeight"};

/// Read before the game starts, since the window opens first.
std::optional<bf::WindowPlace> LeftPlace(const std::filesystem::path& dataFolder) {
    const PreferenceFile kept(dataFolder / PreferenceFile::kName);
    int values[std::size(kPlaceKeys)];
    for (size_t index = 0; index < std::size(kPlaceKeys); ++index) {
        const int* value = std::get_if<int>(kept.Find(kPlaceKeys[index]));
        if (!value) return std::nullopt;
        values[index] = *value;
    }
    return bf::WindowPlace{values[0], values[1], values[2], values[3]};
}

void KeepPlace(const bf::Window& window) {
    if (window.IsMinimised()) return;
    const bf::WindowPlace place = window.Place();
    const int values[] = {place.x, place.y, place.width, place.height};
    for (size_t index = 0; index < std::size(kPlaceKeys); ++index)
        Preferences::SetInt(kPlaceKeys[index], values[index]);
}

/// What a played game holds, in the order it is made and the reverse order it ends.
struct PlayedGame {
    explicit PlayedGame(const std::filesystem::path& dataFolder)
        // Before the window, so that a game refused the folder does not flash one.
        : held(dataFolder), window("Brackenfell", LeftPlace(dataFolder)), game({.dataFolder = dataFolder}) {
        window.SetIcon("app/icon");
    }
    /// Where the frames end, which on a desktop is when the player quits.
    ~PlayedGame() { KeepPlace(window); }
    PlayedGame(const PlayedGame&) = delete;
    PlayedGame& operator=(const PlayedGame&) = delete;

    const bf::platform::DataFolderLock held;
    bf::Window window;
    // Before the game, so that its sounds stop before the card closes.
    const bf::audio::SoundCard sound;
    bf::Game game;
};

/// False when the game ended for want of its display rather than at the player's word.
bool Play(std::filesystem::path dataFolder) {
    if (dataFolder.empty()) dataFolder = bf::platform::DefaultDataFolder();
    auto played = std::make_shared<PlayedGame>(dataFolder);
    const auto frame = [&game = played->game](float seconds) { game.RunFrame(seconds); };
    bf::RunMainLoop(played->window, frame, played);
    return !played->window.LostItsDisplay();
}

/// A message of the command line as a sentence, for a box on the desktop.
std::string AsSentence(std::string message) {
    if (!message.empty()) message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
    return message.ends_with('.') ? message : message + ".";
}

/// The refusal of a folder that another game holds, in the player's language and the faces that its letters take, read
/// before anything of the game is loaded; in English where the texts cannot be read.
void AlertHeld(const bf::platform::DataFolderHeld& held) {
    const auto said = bf::LocalizationManager::TextBeforeStart(held.folder, "data_folder_held");
    if (!said) return bf::Window::Alert("Brackenfell", AsSentence(held.what()));
    bf::Fonts::Region = said->font;
    bf::Window::Alert("Brackenfell", bf::ReplaceAll(said->text, "*", held.folder.string()));
}

}  // namespace

int main(int argc, char** argv) {
    bf::log::OpenClosedStandardStreams();
    bf::log::OutliveGoneReaders();
    CLI::App flags("Brackenfell, a lane-battle strategy game. The mouse is your finger; Escape goes back.");
    std::string dataFolder;
    flags.add_option("--data", dataFolder, "Where the game keeps its data (default: $XDG_DATA_HOME/brackenfell)");
    try {
        flags.parse(argc, argv);
        if (!Play(dataFolder)) {
            std::cerr << "brackenfell: the display that showed the game went away; what was played is kept\n";
            return EXIT_FAILURE;
        }
    } catch (const CLI::Success& help) {
        return flags.exit(help);
    } catch (const bf::platform::DataFolderHeld& held) {
        std::cerr << "brackenfell: " << held.what() << '\n';
        AlertHeld(held);
        return EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::cerr << "brackenfell: " << error.what() << '\n';
        bf::Window::Alert("Brackenfell", AsSentence(error.what()));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
