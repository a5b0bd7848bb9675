/*
 * Keeps a list of the enabled cameras, converts between world and canvas points, and draws each
 * camera's view through the painter. All conversions rest on View, which follows the node, the
 * zoom and the target's shape.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"

namespace bf {
namespace {

std::vector<Ref<Camera>> enabledCameras;

// Sorts a copy; cameras of equal order stay in the order they were enabled.
std::vector<Ref<Camera>> InOrder() {
    auto cameras = enabledCameras;
    std::ranges::stable_sort(cameras, {}, [](Ref<Camera> camera) { return camera->order; });
    return cameras;
}

}  // namespace

void Camera::OnEnable() { enabledCameras.push_back(this); }

void Camera::OnDisable() { std::erase(enabledCameras, Ref<Camera>(this)); }

Ref<Camera> Camera::Main() {
    for (const Ref<Camera> camera : InOrder()) {
        if (!camera->target) return camera;
    }
    return {};
}

Vec2 Camera::TargetSize() const { return target ? target->Size() : Screen::Size(); }

float Camera::Aspect() const { return TargetSize().x / TargetSize().y; }

Rect Camera::View() const {
    // With a size of 5 and a zoom of 2, the view is 2 * 5 / 2 = 5 units high.
    return Rect::Around(GetNode().Position(), Vec2{Aspect(), 1} * (2 * orthographicSize / zoom));
}

// One scale serves both axes, because the view has the target's aspect.
Vec2 Camera::WorldToScreen(Vec2 world) const { return (world - View().min) * (TargetSize().y / View().Height()); }

Vec2 Camera::ScreenToWorld(Vec2 point) const { return View().min + point * (View().Height() / TargetSize().y); }

Rect Camera::DrawnView() const {
    if (target) return View();
    const Rect window = Screen::Window();
    return {ScreenToWorld(window.min), ScreenToWorld(window.max)};
}

void Camera::Draw(Painter& painter) const {
    painter.SetView(DrawnView());
    Renderer::DrawAll(painter, layerMask);
}

void Camera::DrawAll(Painter& painter) {
    const auto cameras = InOrder();
    for (const Ref<Camera> camera : cameras) {
        // Textures are filled first, so that screen cameras show this frame's pictures.
        if (!camera->target) continue;
        painter.BeginTexture(*camera->target, camera->background);
        camera->Draw(painter);
    }
    const Ref<Camera> main = Main();
    painter.BeginScreen(main ? main->background : Color::Clear());
    for (const Ref<Camera> camera : cameras) {
        if (camera->target) continue;
        // BeginScreen has already cleared to the main camera's background. The view is still the
        // previous one here, so filling it covers the same window.
        if (camera != main) painter.DrawStretched({}, painter.View(), {}, {.color = camera->background});
        camera->Draw(painter);
    }
    painter.SetView(Screen::Window());
}

}  // namespace bf
