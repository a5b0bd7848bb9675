#include "core/panel/SortingOrder.h"
#include "core/popups/IntroActor.h"
#include "core/popups/IntroAnimationUIController.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

constexpr float kFigureScale = 1.9f;

struct Cue {
    const char* skeleton;
    /// Where it comes to stand; the monsters are on the right.
    Vec2 place;
};

/// Back to front.
constexpr Cue kCast[] = {
    {"unit_5", {-410, -320}}, {"unit_1005", {420, -320}}, {"unit_3", {-130, -340}}, {"unit_1006", {190, -360}},
    {"unit_2", {-330, -480}}, {"unit_1002", {400, -490}}, {"hero_1", {-120, -530}}, {"unit_1003", {130, -540}},
    {"unit_1", {-270, -640}}, {"unit_1001", {290, -650}},
};

kit::Box Animated(kit::Box parent, const char* skeleton) {
    auto box = parent.Group(skeleton).Over(kit::kCenter);
    auto& view = box.Add<SkeletonGraphic>();
    view.SetData(skeleton);
    view.unscaledTime = true;
    return box;
}

}  // namespace

IntroAnimationUIController& IntroAnimationUIController::Build(Node& parent) {
    auto& self = kit::Panel<IntroAnimationUIController>(parent, SortingOrder::kIntro);
    self.PopupType = Enums::PopupType::PopupUI;
    self.backButtonType = BackButtonType::None;
    self.UseFadeIn = false;

    auto screen = kit::Bare(self).Blocking();
    self.introSkeleton = Animated(screen, "intro");
    self.introSkeleton->bleed = true;
    // Its clock is the controller's.
    self.introSkeleton->timeScale = 0;
    for (const Cue& cue : kCast) {
        auto figure = Animated(screen, cue.skeleton).Scale(kFigureScale);
        // Marching in across a wide window's margins, a figure is drawn whole there, not cut at the screen's edge.
        figure.As<SkeletonGraphic>().overhang = true;
        figure.Add<IntroActor>(self.introSkeleton, cue.place);
    }
    Animated(screen, "intro_title").Add<IntroLayer>(self.introSkeleton);
    auto veil = Animated(screen, "intro_veil");
    veil.As<SkeletonGraphic>().bleed = true;
    veil.Add<IntroLayer>(self.introSkeleton);

    auto skip = screen.Text("text_skip", kit::kHeading).Size(320, 130).At(kit::kBottomRight, {-kit::kMargin, 40});
    self.skipButton = skip.Tappable("skip");
    self.skipText = skip;
    return self;
}

}  // namespace bf
