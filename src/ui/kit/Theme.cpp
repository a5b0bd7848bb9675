/*
 * Turns a Hue into a colour or a sprite path through one table, and sets the limits within which a
 * text may shrink. Green with the shape "button" gives "kit/button_green".
 */
#include "ui/kit/Theme.h"

#include <algorithm>

namespace bf::kit {
namespace {

constexpr float kSmallestShrink = 0.5f;

struct HueRow {
    const char* name;
    uint32_t rgb;
};

// Indexed by the enum's value with no check, so the rows must keep the order of Hue, and a new hue
// needs its row here.
constexpr HueRow kHues[] = {{"yellow", 0xffc933}, {"green", 0x62d85b},  {"blue", 0x4ea8ff},
                            {"red", 0xff5f5a},    {"purple", 0xb877ff}, {"violet", 0x7a6dc6},
                            {"grey", 0xaab6cc},   {"orange", 0xff9440}, {"teal", 0x3fd9cb}};

const HueRow& RowOf(Hue hue) { return kHues[static_cast<int>(hue)]; }
Sprite InHue(const std::string& shape, Hue hue) { return "kit/" + shape + "_" + RowOf(hue).name; }

}  // namespace

Hue HueOf(Enums::Tier tier) {
    return tier == Enums::Tier::Epic ? Hue::Purple : tier == Enums::Tier::Rare ? Hue::Blue : Hue::Grey;
}

Color ColorOf(Hue hue) { return Color::Hex(RowOf(hue).rgb); }

TextFormat Sized(TextFormat format, float size) {
    format.size = std::max(size, kLeastTextSize);
    // Size 66 may shrink to 33, but 42 only to 30, since its half, 21, is under the least.
    format.minSize = std::max(format.size * kSmallestShrink, kLeastTextSize);
    return format;
}

Sprite ButtonSprite(Hue hue) { return InHue("button", hue); }
Sprite RoundSprite(Hue hue) { return InHue("round", hue); }
Sprite CardSprite(Hue hue) { return InHue("card", hue); }
Sprite CellSprite(Hue hue) { return InHue("cell", hue); }
Sprite RibbonSprite(Hue hue) { return InHue("ribbon", hue); }
Sprite BadgeSprite(Hue hue) { return InHue("badge", hue); }
Sprite FillSprite(Hue hue) { return InHue("fill", hue); }

}  // namespace bf::kit
