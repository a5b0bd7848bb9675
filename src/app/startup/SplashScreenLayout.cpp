/*
 * Lays out the title screen and fills the two references that its controller uses later: the
 * version label in OnCreate and the support button in OnStart. Both must be assigned before those
 * callbacks run.
 */
#include "app/startup/SplashScreenUIController.h"
#include "ui/kit/Kit.h"

namespace bf {

using namespace kit;

void BuildSplashScreen(Node& parent) {
    auto& self = Panel<SplashScreenUIController>(parent);
    Box screen = Bare(self);
    screen.Image("title/valley").Size(1080, 2340).At(kCenter).Bleed();
    screen.Image("title/logo").Size(1040, 420).Over(kCenter, {0, 600});
    screen.Text("splash_loading", kHeading).At(kBottom, {0, 170}).Add<Pulse>(1.05f, 1.4f);
    // Starts with no text; OnCreate writes the version line into it.
    self.versionText = screen.Value({}, kSmall).At(kBottomLeft, {kMargin, 56});
    self.pollenSupportButton = screen.Button("support", "splash_support_bt", Hue::Blue)
                                   .Size(kSmallButton)
                                   .At(kBottomRight, {-kMargin, kMargin});
}

}  // namespace bf
