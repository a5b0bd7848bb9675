#include "core/popups/IntroActor.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace bf {
namespace {

// Canvas units
constexpr float kMarchDistance = 720;
/// How far beyond the window's edge a figure sets out, so that it comes in whole: more than its own width.
constexpr float kOffstage = 300;
// Seconds into the cinematic
constexpr float kMonstersSetOut = 3.2f;
constexpr float kSoldiersSetOut = 4.2f;
constexpr float kArmiesMeet = 6.4f;

}  // namespace

void IntroActor::OnLateFrame() {
    const bool isMonster = place.x > 0;
    // In a window wider than the screen the armies set out beyond its edge too, across the margins, and march the
    // faster for it.
    const float march = std::max(kMarchDistance, Screen::Window().Width() / 2 + kOffstage - std::abs(place.x));
    const Vec2 wings = place + Vec2{isMonster ? march : -march, 0};
    const float way = InverseLerp(isMonster ? kMonstersSetOut : kSoldiersSetOut, kArmiesMeet, cinematic->TrackTime());
    GetNode().SetAnchoredPosition(Lerp(wings, place, way));

    const auto figure = GetNode().Get<SkeletonGraphic>();
    const char* clip = way < 1 ? "walk" : "attack";
    if (!figure->IsPlaying(clip)) figure->Play(clip, true);
    figure->flipX = isMonster;
}

void IntroLayer::OnLateFrame() {
    const auto layer = GetNode().Get<SkeletonGraphic>();
    if (!layer->IsPlaying(cinematic->CurrentClip())) layer->Play(cinematic->CurrentClip());
    layer->SetTrackTime(cinematic->TrackTime());
}

}  // namespace bf
