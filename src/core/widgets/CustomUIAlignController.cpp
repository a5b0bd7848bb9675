/*
 * Centres the shown nodes of a list about x = 0. A label's geometry change just raises a flag, and
 * the next late frame lays the row out once, however many labels changed.
 */
#include "core/widgets/CustomUIAlignController.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace bf {
namespace {

float WidthOf(const Node& node) {
    const auto label = node.Get<Label>();
    return label && !node.Get<Image>() ? label->PreferredWidth() : node.Size().x;
}

}  // namespace

void CustomUIAlignController::OnCreate() {
    for (const auto& node : uiRectTransform) {
        const auto label = node->Get<Label>();
        if (!label) continue;
        label->SetAlign(TextAlign::Center);
        label->OnGeometryChanged.Add(this, [this] { isAlignDue = true; });
    }
}

void CustomUIAlignController::OnLateFrame() {
    if (std::exchange(isAlignDue, false)) ApplyAlign();
}

void CustomUIAlignController::ApplyAlign() {
    auto shown = uiRectTransform;
    std::erase_if(shown, [](const auto& node) { return !node || !node->IsActiveSelf(); });

    // Starting one gap short cancels the gap added after the last node. Widths 100 and 50 with
    // spaceX 10 give 160, so x starts at -80 and the nodes go to -30 and 55.
    float rowWidth = -spaceX;
    for (const auto& node : shown) rowWidth += WidthOf(*node) + spaceX;

    float x = -rowWidth / 2;
    for (const auto& node : shown) {
        const float width = WidthOf(*node);
        node->SetAnchoredPosition({x + width / 2, node->AnchoredPosition().y});
        x += width + spaceX;
    }
}

}  // namespace bf
