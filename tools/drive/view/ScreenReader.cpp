/*
 * Answers what is on screen from two live sources, the list of panels and UiSystem's items, and
 * keeps nothing between calls, so an answer may not hold later.
 */
#include "drive/view/ScreenReader.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/panel/PanelController.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace bf {

std::vector<std::string> ScreenReader::Panels() {
    // A copy, so the filter and the sort leave the controllers' own list as it was.
    auto panels = PanelController::totalPanelList;
    std::erase_if(
        panels, [](Ref<PanelController> panel) { return !panel || !panel->IsOpen() || !panel->IsActiveInHierarchy(); });
    // Panels of equal order keep their place in the list, and one without a canvas counts as 0.
    std::ranges::stable_sort(panels, {}, [](Ref<PanelController> panel) {
        return panel->localCanvas ? panel->localCanvas->sortingOrder : 0;
    });
    std::vector<std::string> names;
    for (const auto panel : panels) names.push_back(ClassName(*panel));
    return names;
}

bool ScreenReader::IsOpen(std::string_view panelClass) { return std::ranges::count(Panels(), panelClass) > 0; }

// With a Screen::Height() of 720 and a viewport 1080 high, a letterSize of 20 gives 30.
float ScreenReader::LetterPixels(const UiItem& item) {
    return item.letterSize * Screen::Viewport().Height() / Screen::Height();
}

bool ScreenReader::IsTappable(std::string_view path) {
    const auto item = UiSystem::Find(path);
    return item && item->tappable;
}

UiItem ScreenReader::Item(std::string_view path) {
    if (const auto item = UiSystem::Find(path)) return *item;
    throw std::runtime_error(fmt::format("nothing visible matches '{}' (open: {})", path, fmt::join(Panels(), ", ")));
}

bool ScreenReader::Shows(std::string_view text) {
    return std::ranges::any_of(Items(), [&](const UiItem& item) { return item.text.find(text) != std::string::npos; });
}

}  // namespace bf
