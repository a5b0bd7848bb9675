#include "core/popups/IntroActor.h"

#include "engine/skeleton/SkeletonGraphic.h"

namespace bf {
namespace {

constexpr float kMarchDistance = 720;
// Seconds into the cinematic
constexpr float kMonstersSetOut = 3.2f;
constexpr float kSoldiersSetOut = 4.2f;
constexpr float kArmiesMeet = 6.4f;

}  // namespace

void IntroActor::OnLateFrame() {
    const bool isMonster = place.x > 0;
    const Vec2 wings = place + Vec2{isMonster ? kMarchDistance : -kMarchDistance, 0};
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
