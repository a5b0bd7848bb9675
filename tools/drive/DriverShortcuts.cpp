// The ways of Driver to get quickly past the start-up and the outside services' screens.
#include "app/Scenes.h"
#include "data/cloud/BFNetworkManager.h"
#include "drive/Driver.h"
#include "engine/scene/Scene.h"
#include "support/record/Json.h"

namespace bf {
namespace {

/// Long enough for a panel to open or close.
constexpr double kPanelSeconds = 0.4;

}  // namespace

void Driver::TapOnceReachable(std::string_view path) {
    const bool reachable = WaitUntil([&] { return ScreenReader::IsTappable(path); }, 10);
    if (reachable) Wait(kPanelSeconds);
    Tap(path);
    Wait(kPanelSeconds);
}

void Driver::Launch() {
    Frames(5);
    if (ScreenReader::IsOpen("ConsentSheet")) TapOnceReachable("ConsentSheet/accept");
    if (!WaitUntil([] { return scene::Name() == kGameScene; }, 10)) {
        throw std::runtime_error(
            fmt::format("the start-up did not finish (open: {})", fmt::join(ScreenReader::Panels(), ", ")));
    }
    Frames(2);
}

void Driver::StartAt(const Progress& progress) {
    Restart();
    WriteProgress(progress);
    TakeEvents();
    Launch();
    Wait(1);
}

void Driver::WaitForSaves() {
    if (!WaitUntil([] { return BFNetworkManager::Instance()->IsIdle(); }, 10))
        throw std::runtime_error("a save did not finish");
}

void Driver::FinishAd() { TapOnceReachable("HouseAdSheet/finish"); }

void Driver::CloseAd() { TapOnceReachable("HouseAdSheet/close"); }

void Driver::ConfirmPurchase() { TapOnceReachable("StoreSheet/buy"); }

}  // namespace bf
