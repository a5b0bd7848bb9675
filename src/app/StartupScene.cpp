/*
 * Builds the scene that a run starts in and that LoadStartupScene brings back. The managers that
 * outlast the scene are placed first, then the splash screen and popups, and last the
 * ThirdPartyManager, which is handed the way on to the game scene.
 */
#include "app/Scenes.h"
#include "app/screens/Screens.h"
#include "app/startup/SplashScreenUIController.h"
#include "core/DataControlCenter.h"
#include "core/device/LifeCycleProcessor.h"
#include "core/localization/LocalizationManager.h"
#include "core/popups/PollenCI_UIController.h"
#include "core/sound/SfxController.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/cloud/FirebaseDBMgr.h"
#include "data/cloud/MainThreadDispatcher.h"
#include "data/startup/ConfigAndDataManager.h"
#include "data/startup/ThirdPartyManager.h"
#include "data/time/ServerTimeManager.h"
#include "data/time/TimeEventManager.h"
#include "services/ads/AdMgr.h"
#include "ui/effects/UIManager.h"

namespace bf {
namespace {

template <class Manager>
void PlaceOnce(Node& root) {
    // The managers outlive the scene, so a second load finds them here and adds nothing. The check
    // comes before AddChild so that no empty node is left behind.
    if (Manager::Instance()) return;
    Node& node = root.AddChild();
    node.name = ClassName(node.Add<Manager>());
}

/// These move out of the scene and stay for the rest of the run. Their frames run in this order.
void PlacePersistentManagers(Node& root) {
    PlaceOnce<DataControlCenter>(root);
    PlaceOnce<LifeCycleProcessor>(root);
    PlaceOnce<MainThreadDispatcher>(root);
    PlaceOnce<FirebaseDBMgr>(root);
    PlaceOnce<ServerTimeManager>(root);
    PlaceOnce<TimeEventManager>(root);
    PlaceOnce<ConfigAndDataManager>(root);
    PlaceOnce<BFNetworkManager>(root);
    PlaceOnce<AdMgr>(root);
    PlaceOnce<UIManager>(root);
    // These two get no node here: asking for the instance is the whole step, and what it returns
    // is dropped.
    LocalizationManager::Instance();
    SfxController::Instance();
}

}  // namespace

void BuildStartupScene(Node& root) {
    PlacePersistentManagers(root);
    BuildSplashScreen(root);
    PollenCI_UIController::Build(root);
    BuildSystemPopups(root);
    // LoadGameScene is passed as a function and does not run here.
    root.AddChild("ThirdPartyManager").Add<ThirdPartyManager>(LoadGameScene);
}

void LoadStartupScene() { scene::Load(std::string(kStartupScene), BuildStartupScene); }

}  // namespace bf
