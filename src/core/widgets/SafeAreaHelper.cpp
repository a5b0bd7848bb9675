#include "core/widgets/SafeAreaHelper.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace bf {

void SafeAreaHelper::OnCreate() { canvas = GetNode().GetInParents<Canvas>(); }

float SafeAreaHelper::Shift() const {
    // The canvas covers the screen, which lies where the viewport does in the window.
    const Rect screen = Screen::Viewport();
    const float coveredPixels = std::max(0.f, Screen::SafeArea().min.y - screen.min.y);
    const float canvasHeight = canvas ? canvas->GetNode().Size().y : Screen::Height();
    return coveredPixels * 0.5f * (canvasHeight / screen.Height());
}

void SafeAreaHelper::ApplySafeArea() {
    const float shift = Shift();
    if (shift <= 0) return;
    for (const auto& node : anchor) node->SetAnchoredPosition(node->AnchoredPosition() - Vec2{0, shift});
}

}  // namespace bf
