/*
 * Flies a coin from a start point to where the target stood at launch, and reports the arrival
 * through a callback. PlayFx resets the coin and runs two routines side by side, one for the pop
 * and one for the flight. The end of the flight, a hidden coin and a launch while inactive all
 * lead to Arrive, which reports once.
 */
#include "battle/combat/effects/GoldLootFx.h"

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"

namespace bf {
namespace {

constexpr float kDelay = 0.3f;
constexpr float kPopSeconds = 0.15f;
/// A tenth of a second for each world unit's worth of canvas.
constexpr float kSecondsPerCanvasUnit = 0.1f / kArtUnitsPerWorldUnit;

}  // namespace

GoldLootFx& GoldLootFx::Build(Node& parent) {
    Node& node = parent.AddChild("GoldLoot");
    auto& self = node.Add<GoldLootFx>();
    self.iconImage = node.AddChild("Icon").Add<Image>("items/gold_small");
    self.iconImage->SetNativeSize();
    return self;
}

void GoldLootFx::PlayFx(Node& parent, Vec2 startPos, const Node& target, Completion onComplete) {
    scaleCoroutine.Stop();
    moveCoroutine.Stop();
    // Drops the callback of an unfinished flight without calling it. This comes before SetParent,
    // so that being disabled by the move reports nothing.
    OnComplete = {};
    GetNode().SetParent(parent);
    GetNode().SetPosition(startPos);

    OnComplete = std::move(onComplete);
    if (!IsActiveInHierarchy()) return Arrive();
    const float seconds = Distance(target.Position(), startPos) * kSecondsPerCanvasUnit;
    scaleCoroutine = StartRoutine(ScaleAni(0, 1, kPopSeconds, false, {}));
    moveCoroutine = StartRoutine(MoveAni(target.Position(), seconds, false, [this] { Arrive(); }));
}

void GoldLootFx::PlayFx(Vec2 startPos, const Node& target, Completion onComplete) {
    PlayFx(scene::Root(), startPos, target, std::move(onComplete));
}

void GoldLootFx::Arrive() {
    // Emptied before the call, so a callback that hides the coin or launches it again cannot be
    // called twice.
    if (const Completion callback = std::exchange(OnComplete, {})) callback(*this);
}

Routine GoldLootFx::ScaleAni(float startScale, float targetScale, float duration, bool isDelay, Action onComplete) {
    GetNode().SetScale(startScale);
    if (isDelay) co_await WaitSeconds(kDelay);
    for (float elapsed = Time::Delta(); elapsed < duration; elapsed += Time::Delta()) {
        GetNode().SetScale(Lerp(startScale, targetScale, Evaluate(Ease::OutQuad, elapsed / duration)));
        co_await WaitFrame();
    }
    GetNode().SetScale(targetScale);
    if (onComplete) onComplete();
}

Routine GoldLootFx::MoveAni(Vec2 targetPos, float duration, bool withDelay, Action onComplete) {
    const Vec2 start = GetNode().Position();
    if (withDelay) co_await WaitSeconds(kDelay);
    // Starts one frame in, so a flight shorter than a frame goes straight to the target.
    for (float elapsed = Time::Delta(); elapsed < duration; elapsed += Time::Delta()) {
        GetNode().SetPosition(Lerp(start, targetPos, Evaluate(Ease::InQuad, elapsed / duration)));
        co_await WaitFrame();
    }
    GetNode().SetPosition(targetPos);
    if (onComplete) onComplete();
}

}  // namespace bf
