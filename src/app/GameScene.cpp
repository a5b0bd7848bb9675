#include "app/Scenes.h"
#include "core/popups/InstantMsgUIController.h"
#include "engine/scene/Scene.h"
#include "services/ads/InterstitialAdsManager.h"

namespace bf {

void BuildGameScene(Node& root) {
    root.AddChild("InterstitialAdsManager").Add<InterstitialAdsManager>();
    BuildNetworkPopups(root);
    InstantMsgUIController::Build(root);
}

void LoadGameScene() { scene::Load(std::string(kGameScene), BuildGameScene); }

}  // namespace bf
