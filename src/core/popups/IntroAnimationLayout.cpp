#include "core/panel/SortingOrder.h"
#include "core/popups/IntroAnimationUIController.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/kit/Kit.h"

namespace bf {

IntroAnimationUIController& IntroAnimationUIController::Build(Node& parent) {
    auto& self = kit::Panel<IntroAnimationUIController>(parent, SortingOrder::kIntro);
    self.PopupType = Enums::PopupType::PopupUI;
    self.backButtonType = BackButtonType::None;
    self.UseFadeIn = false;

    auto screen = kit::Bare(self).On({}).Tint(Color::Black()).Blocking();
    self.introSkeleton = screen.Group("cinematic").Add<SkeletonGraphic>();
    self.introSkeleton->SetData("intro");
    self.introSkeleton->unscaledTime = true;

    auto skip = screen.Text("text_skip", kit::kHeading).Size(320, 130).At(kit::kBottomRight, {-kit::kMargin, 40});
    self.skipButton = skip.Tappable("skip");
    self.skipText = skip;
    return self;
}

}  // namespace bf
