#pragma once

#include "core/Enums.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextLayout.h"
#include "support/math/Color.h"

/// The game's colours, sizes, text styles and tinted pictures, each named once.
namespace bf::kit {

/// The colours that buttons, cards, cells, ribbons, badges and gauges come in. Yellow is the main action, green buys
/// and claims, blue is secondary and ads, red is danger, violet is neutral and grey is unavailable.
enum class Hue { Yellow, Green, Blue, Red, Purple, Violet, Grey, Orange, Teal };

/// Grey, blue and purple, from normal to epic.
Hue HueOf(Enums::Tier tier);
Color ColorOf(Hue hue);

Sprite ButtonSprite(Hue hue);
Sprite RoundSprite(Hue hue);
Sprite CardSprite(Hue hue);
Sprite CellSprite(Hue hue);
Sprite RibbonSprite(Hue hue);
Sprite BadgeSprite(Hue hue);
Sprite FillSprite(Hue hue);

inline constexpr Color kWhite = Color::White();
inline constexpr Color kInk = Color::Hex(0x2b1d3a);
inline constexpr Color kNight = Color::Hex(0x352a55);
inline constexpr Color kCream = Color::Hex(0xfff6e0);
inline constexpr Color kMuted = Color::Hex(0xc9c1f2);
inline constexpr Color kGold = Color::Hex(0xffd23f);
inline constexpr Color kGood = Color::Hex(0x8df06e);
inline constexpr Color kBad = Color::Hex(0xff6b66);
inline constexpr Color kSky = Color::Hex(0x8fdcff);
/// Laid over what is behind a popup.
inline constexpr Color kDim = Color::Hex(0x180f33, 0.86f);

inline constexpr float kGap = 20;
/// Between a page's content and the sides of the screen.
inline constexpr float kMargin = 32;
/// What the lobby's currency bar and tab bar take.
inline constexpr float kTopBarHeight = 160;
inline constexpr float kBottomBarHeight = 200;
inline constexpr float kPopupWidth = 940;
inline constexpr float kCellSize = 160;
inline constexpr Vec2 kButtonSize{360, 124};
/// What a price button's caption adds to its height.
inline constexpr float kButtonCaption = 26;
inline constexpr Vec2 kSmallButton{230, 96};
inline constexpr Vec2 kBigButton{500, 170};

/// The least em of any text, in canvas units: 10 pixels on a 360-wide phone, which draws the 1080 units at a third.
inline constexpr float kLeastTextSize = 30;

/// Every text shrinks, to half its size at most and never below the least, before it overflows.
struct TextStyle {
    float size = 42;
    Color color = kWhite;
    bool outlined = true;
    bool wrap = false;
};

/// The format at this em, held to the least, with the shrinking that every text has.
TextFormat Sized(TextFormat format, float size);

// One outlined line.
inline constexpr TextStyle kHuge{.size = 96};
inline constexpr TextStyle kTitle{.size = 66};
inline constexpr TextStyle kHeading{.size = 52};
inline constexpr TextStyle kLabel{.size = 42};
inline constexpr TextStyle kSmall{.size = 33};
// Wrapping, on dark surfaces.
inline constexpr TextStyle kBody{.size = 42, .outlined = false, .wrap = true};
inline constexpr TextStyle kNote{.size = 33, .color = kMuted, .outlined = false, .wrap = true};
// Wrapping, on paper and in bubbles.
inline constexpr TextStyle kPrint{.size = 40, .color = kInk, .outlined = false, .wrap = true};

}  // namespace bf::kit
