/*
 * Keeps each root canvas as large as the screen, on attaching and after each resize, and converts
 * between world and screen points.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Screen.h"
#include "engine/ui/LayoutItem.h"

namespace bf {
namespace {

std::vector<Ref<Canvas>> roots;

}  // namespace

// On an 800 by 600 screen, world (1, 0) gives (500, 300).
Vec2 Canvas::WorldToScreen(Vec2 world) { return world * kUnitsPerWorldUnit + Screen::Size() / 2; }
Vec2 Canvas::ScreenToWorld(Vec2 point) { return (point - Screen::Size() / 2) / kUnitsPerWorldUnit; }

std::vector<Ref<Canvas>> Canvas::Roots() {
    std::erase_if(roots, [](const Ref<Canvas>& canvas) { return !canvas; });
    return roots;
}

void Canvas::OnAttach() {
    const Node* parent = GetNode().Parent();
    root = !parent || !parent->GetInParents<Canvas>();
    if (!root) return;
    roots.emplace_back(this);
    FitScreen();
    Screen::OnResized.Add(this, &Canvas::FitScreen);
}

void Canvas::OnLateFrame() { UpdateLayouts(); }

void Canvas::FitScreen() {
    // The inverse of the factor in `WorldToScreen`, so one canvas unit covers one screen unit.
    GetNode().SetScale(1 / kUnitsPerWorldUnit);
    GetNode().SetSize(Screen::Size());
}

}  // namespace bf
