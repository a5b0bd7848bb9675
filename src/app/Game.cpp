#include "app/Game.h"

#include <random>
#include <stdexcept>

#include "app/Scenes.h"
#include "data/GameData.h"
#include "data/cloud/MainThreadDispatcher.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"
#include "engine/ui/UiSystem.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "services/analytics/PollenEventController.h"
#include "services/publisher/Tessaline.h"
#include "support/content/ContentPath.h"
#include "ui/stand_ins/StandInPrompts.h"

namespace bf {
namespace {

/// Files that the first frame reads, which a platform that fetches the rest as it is needed has from the start.
constexpr const char* kRequiredContent[] = {"sprites.pack", "remote_config.json",  "text/en.yaml",
                                            "design.json",  "forbidden_words.txt", "fonts/Dosis-ExtraBold.subset.otf"};

void CheckContent() {
    for (const char* name : kRequiredContent) {
        const std::string path = ContentPath(name);
        // An installed game is mended by installing it again, a build of the sources by baking its content.
        if (!std::filesystem::exists(path)) {
            throw std::runtime_error(std::string("the game's own ") + name +
                                     " is missing; install the game again, or run ./play in its sources (" + path +
                                     ")");
        }
    }
}

std::chrono::microseconds Microseconds(double seconds) {
    return std::chrono::microseconds(std::llround(seconds * 1e6));
}

}  // namespace

Game::Game(const GameOptions& options) : virtualTime(options.virtualTime) {
    CheckContent();
    Application::CancelQuit();
    Random::Seed(options.seed ? *options.seed : std::random_device()());
    StartPlatform(options);
    TessalineApp::init();
    scene::LoadNow(std::string(kStartupScene), BuildStartupScene);
}

Game::~Game() {
    scene::SetFocus(false);
    scene::Shutdown();
    services.reset();
    // The process may go on to start another game.
    GameData::ResetData();
    MainThreadDispatcher::Clear();
    PollenEventController::IsGameInitialized = false;
}

void Game::StartPlatform(const GameOptions& options) {
    platform::PlatformOptions chosen;
    chosen.dataFolder = options.dataFolder;
    chosen.packagedRemoteConfig = platform::ReadFileIfPresent(ContentPath("remote_config.json")).value();
    chosen.userIdSeed = options.seed;
    if (virtualTime) {
        chosen.stepped = true;
        chosen.wallClock = [this] { return platform::WallTime(Microseconds(VirtualTime().UnixSeconds())); };
        chosen.browser = [this](const std::string& url) { pagesOpened.push_back(url); };
    }
    services = std::make_unique<platform::Platform>(std::move(chosen));
    services->prompts = std::make_unique<StandInPrompts>();
}

DateTime Game::VirtualTime() const {
    std::lock_guard lock(virtualTimeLock);
    return virtualTime.value();
}

void Game::AdvanceVirtualTime(double seconds) {
    if (!virtualTime) return;
    {
        std::lock_guard lock(virtualTimeLock);
        virtualTime = virtualTime->AddSeconds(seconds);
    }
    services->Step(Microseconds(seconds));
}

void Game::RunFrame(float seconds) {
    AdvanceVirtualTime(seconds);
    UiSystem::ProcessInput();
    scene::RunFrame(seconds);
}

void Game::StayAway(double seconds) {
    Away([&] { AdvanceVirtualTime(seconds); }, static_cast<float>(seconds));
}

void Game::StayAwayWhileTheClockIsSet(DateTime time) {
    Away(
        [&] {
            std::lock_guard lock(virtualTimeLock);
            virtualTime.value() = time.WithZone(DateTime::Zone::Utc);
        },
        1 / 60.f);
}

void Game::Away(const std::function<void()>& meanwhile, float frameSeconds) {
    // As a window put away, the game takes no more of a press that is down: it ends with no release in the first
    // frame back, which is as long as the absence, as on a phone.
    Input::PostPointerLost();
    scene::SetFocus(false);
    meanwhile();
    scene::SetFocus(true);
    UiSystem::ProcessInput();
    scene::RunFrame(frameSeconds);
}

}  // namespace bf
