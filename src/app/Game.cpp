#include "app/Game.h"

#include <random>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"
#include "engine/ui/UiSystem.h"
#include "platform/Platform.h"
#include "support/content/ContentPath.h"

namespace bf {
namespace {

constexpr const char* kRequiredContent[] = {"sprites.pack", "text/en.yaml", "fonts/Dosis-ExtraBold.otf",
                                            "fonts/NotoSansCJK-Bold.ttc"};

void CheckContent() {
    for (const char* name : kRequiredContent) {
        const std::string path = ContentPath(name);
        if (!std::filesystem::exists(path))
            throw std::runtime_error("baked content is missing; run ./play (" + path + ")");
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
}

Game::~Game() {
    scene::SetFocus(false);
    scene::Shutdown();
}

void Game::StartPlatform(const GameOptions& options) {
    platform::PlatformOptions chosen;
    chosen.dataFolder = options.dataFolder;
    chosen.userIdSeed = options.seed;
    if (virtualTime) {
        chosen.stepped = true;
        chosen.wallClock = [this] { return platform::WallTime(Microseconds(virtualTime->UnixSeconds())); };
        chosen.browser = [](const std::string&) {};
    }
    services = std::make_unique<platform::Platform>(std::move(chosen));
}

void Game::AdvanceVirtualTime(double seconds) {
    if (!virtualTime) return;
    virtualTime = virtualTime->AddSeconds(seconds);
    services->Step(Microseconds(seconds));
}

void Game::RunFrame(float seconds) {
    AdvanceVirtualTime(seconds);
    UiSystem::ProcessInput();
    scene::RunFrame(seconds);
}

void Game::StayAway(double seconds) {
    scene::SetFocus(false);
    AdvanceVirtualTime(seconds);
    scene::SetFocus(true);
}

}  // namespace bf
