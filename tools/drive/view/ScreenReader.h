#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiSystem.h"

namespace bf {

/// Tells what a player sees. A path is an item's last name and any of the names before it, in order ("Shop/buy",
/// "Shop/buy#2"), as `UiSystem::Find` reads it.
class ScreenReader {
public:
    /// The class names of the open panels, bottom first.
    static std::vector<std::string> Panels();
    static bool IsOpen(std::string_view panelClass);

    /// Every visible text and control, bottom first.
    static std::vector<UiItem> Items() { return UiSystem::List(); }
    /// A text's letters, their em as drawn, in window pixels; 0 for a control.
    static float LetterPixels(const UiItem& item);
    static bool IsVisible(std::string_view path) { return UiSystem::Find(path).has_value(); }
    static bool IsTappable(std::string_view path);
    /// Throws when nothing visible matches.
    static UiItem Item(std::string_view path);
    static std::string Text(std::string_view path) { return Item(path).text; }
    /// True when any visible text contains this.
    static bool Shows(std::string_view text);
};

}  // namespace bf
