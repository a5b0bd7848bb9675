/*
 * Fills the scene that holds lobby, battle and result: the battle world goes straight on the root,
 * and the screens share one canvas layer.
 */
#include "app/Scenes.h"
#include "app/screens/Screens.h"
#include "preview/PreviewManager.h"
#include "ui/kit/Kit.h"

namespace bf {

void BuildGameScene(Node& root) {
    BuildBattleWorld(root);
    Node& canvas = kit::Layer(root, {});
    BuildBattleScreens(canvas);
    // Must stay ahead of BuildDungeonScreens, which hangs its tab on the tab menu made here.
    BuildLobbyScreens(canvas);
    BuildProgressionScreens(canvas);
    BuildShopScreens(canvas);
    BuildOfferScreens(canvas);
    BuildGachaScreens(canvas);
    BuildPassScreens(canvas);
    BuildAccountScreens(canvas);
    BuildEventScreens(canvas);
    BuildDungeonScreens(canvas);
    BuildOnboardingScreens(canvas);
    BuildSharedScreens(canvas);
    // BuildStartupScene builds these as well, because each scene takes the place of the other.
    BuildSystemPopups(canvas);
    PreviewManager::Build(root);
}

void LoadGameScene() { scene::Load(std::string(kGameScene), BuildGameScene); }

}  // namespace bf
