#include "core/panel/SortingOrder.h"
#include "core/popups/IntroAnimationUIController.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

constexpr float kFigureScale = 1.9f;
constexpr float kMarchDistance = 720;
// Seconds into the cinematic
constexpr float kMonstersSetOut = 3.2f;
constexpr float kSoldiersSetOut = 4.2f;
constexpr float kArmiesMeet = 6.4f;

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

/// Marches a figure in and lets it fight, by the cinematic's own clock.
class Actor : public Component {
public:
    Actor(Ref<SkeletonGraphic> cinematic, Vec2 place) : cinematic(cinematic), place(place) {}

private:
    void OnLateFrame() override {
        const bool isMonster = place.x > 0;
        const float way =
            InverseLerp(isMonster ? kMonstersSetOut : kSoldiersSetOut, kArmiesMeet, cinematic->TrackTime());
        GetNode().SetAnchoredPosition(place + Vec2{(1 - way) * (isMonster ? kMarchDistance : -kMarchDistance), 0});

        const auto figure = GetNode().Get<SkeletonGraphic>();
        const char* clip = way < 1 ? "walk" : "attack";
        if (!figure->IsPlaying(clip)) figure->Play(clip, true);
        figure->flipX = isMonster;
    }

    Ref<SkeletonGraphic> cinematic;
    Vec2 place;
};

/// Keeps the skeleton on its node in step with the cinematic.
class InStep : public Component {
public:
    explicit InStep(Ref<SkeletonGraphic> cinematic) : cinematic(cinematic) {}

private:
    void OnLateFrame() override {
        const auto follower = GetNode().Get<SkeletonGraphic>();
        if (!follower->IsPlaying(cinematic->CurrentClip())) follower->Play(cinematic->CurrentClip());
        follower->SetTrackTime(cinematic->TrackTime());
    }

    Ref<SkeletonGraphic> cinematic;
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
    for (const Cue& cue : kCast) {
        Animated(screen, cue.skeleton).Scale(kFigureScale).Add<Actor>(self.introSkeleton, cue.place);
    }
    Animated(screen, "intro_title").Add<InStep>(self.introSkeleton);

    auto skip = screen.Text("text_skip", kit::kHeading).Size(320, 130).At(kit::kBottomRight, {-kit::kMargin, 40});
    self.skipButton = skip.Tappable("skip");
    self.skipText = skip;
    return self;
}

}  // namespace bf
