#pragma once

#include "core/Singleton.h"

namespace bf {

class Camera;

/// Shakes the battle camera, on whose node it sits, and zooms it in when a battle starts.
class CameraController : public MySingleton<CameraController> {
public:
    /// Three frames of sideways jolts of up to `strength` world units; ignored while another shake runs.
    void Shake(float strength);
    void ZoomInAction(bool isImmediate);
    /// The size that a zoom comes to rest at.
    void SetOrthographicSize(float size) { originCameraOrthographicSize = size; }

private:
    void OnCreate() override;
    Routine Jolt(float strength);

    Ref<Camera> mainCam;
    float originCameraOrthographicSize = 0;
    RoutineHandle shake;
};

/// Sizes the battle camera by the shape of the screen, so that the lane keeps its width.
class CameraSizeToResolution : public Component {
public:
    static constexpr float MIN_SIZE = 6;
    static constexpr float MAX_SIZE = 9;
    // Width over height
    static constexpr float MIN_RATIO = 207.0f / 448;
    static constexpr float MAX_RATIO = 0.75f;

    Ref<Camera> mainCam;
    /// An optional second camera, which shows `defaultCameraSize` at `defaultResolutionSize` and more on taller
    /// screens.
    Ref<Camera> cam;
    Vec2 defaultResolutionSize{1080, 1920};
    float defaultCameraSize = 5;

    void ChangeScreenRatio();
    void SetCameraSizeToResolution();

private:
    void OnCreate() override;
};

}  // namespace bf
