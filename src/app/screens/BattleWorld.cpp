#include "app/screens/Screens.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "services/ads/InterstitialAdsManager.h"
#include "ui/kit/Theme.h"

namespace bf {

void BuildBattleWorld(Node& root) {
    root.AddChild("Main Camera").Add<Camera>().background = kit::kNight;
    root.AddChild("InterstitialAdsManager").Add<InterstitialAdsManager>();
}

}  // namespace bf
