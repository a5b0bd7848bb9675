#include "battle/flow/scenery/CameraController.h"

#include <algorithm>

#include "battle/flow/hud/MainBattleUIController.h"
#include "battle/units/field/Battlefield.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Random.h"
#include "engine/tween/Tween.h"

namespace bf {
namespace {

constexpr int kShakeFrames = 3;
constexpr float kZoomFrom = 1.3f;
constexpr float kZoomDelay = 1.5f;
constexpr float kZoomSeconds = 3.5f;

}  // namespace

void CameraController::OnCreate() {
    mainCam = GetNode().GetOrAdd<Camera>();
    originCameraOrthographicSize = mainCam->orthographicSize;
}

void CameraController::Shake(float strength) {
    if (!shake) shake = StartRoutine(Jolt(strength));
}

Routine CameraController::Jolt(float strength) {
    const Vec2 rest = GetNode().Position();
    for (int frame = 0; frame < kShakeFrames; ++frame) {
        GetNode().SetPosition(rest + Vec2{Random::Cosmetic().Range(-strength, strength), 0});
        co_await WaitFrame();
    }
    GetNode().SetPosition(rest);
}

void CameraController::ZoomInAction(bool isImmediate) {
    tween::Kill(this);
    GetNode().SetPosition(field::kCameraPosition);
    // As a multiple of the resting size, so that resizing the window during the zoom leaves it right.
    const auto zoom = [this](float multiple) { mainCam->orthographicSize = originCameraOrthographicSize * multiple; };
    zoom(isImmediate ? 1 : kZoomFrom);
    if (!isImmediate)
        tween::Value(this, kZoomFrom, 1, kZoomSeconds, zoom).SetDelay(kZoomDelay).SetEase(Ease::InOutFlash);
}

void CameraSizeToResolution::OnCreate() {
    ChangeScreenRatio();
    Screen::OnResized.Add(this, [this] {
        SetCameraSizeToResolution();
        ChangeScreenRatio();
    });
}

void CameraSizeToResolution::ChangeScreenRatio() {
    if (!mainCam) return;
    // The camera fills the whole window, of which the screen may be only the middle or only a band.
    const Rect window = Screen::Window();
    const float wideness = (window.Width() / window.Height() - MIN_RATIO) / (MAX_RATIO - MIN_RATIO);
    // Both fortresses stay whole at any shape: the size is half the screen's height, seen across the window's width.
    const float wholeField = field::kFieldHalfWidth * Screen::Height() / window.Width();
    // The HUD's widgets along the top of the screen take the same share of its height at any shape; the view reaches
    // far enough above the fortresses' bars to hold them, which takes more than the least size in a wide window.
    const float topBand = 2 * MainBattleUIController::kTopBandDepth / Screen::Height();
    const float clearOfTheHud = (field::kFortressMarksTop - field::kCameraPosition.y) / (1 - topBand);
    mainCam->orthographicSize = std::max({Lerp(MAX_SIZE, MIN_SIZE, Clamp01(wideness)), wholeField, clearOfTheHud});
    CameraController::Instance()->SetOrthographicSize(mainCam->orthographicSize);
}

void CameraSizeToResolution::SetCameraSizeToResolution() {
    if (!cam) return;
    const float defaultPer = defaultResolutionSize.y / defaultResolutionSize.x;
    cam->orthographicSize = defaultCameraSize * std::max(1.f, Screen::Height() / Screen::Width() / defaultPer);
}

}  // namespace bf
