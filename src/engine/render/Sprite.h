#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/math/Geometry.h"

namespace bf {

struct PackedSprite;

/// Art units in one world unit. In the UI an art unit is a canvas unit.
inline constexpr float kArtUnitsPerWorldUnit = 100;

/// The nine-slice borders of a sprite, in art units.
struct SpriteBorders {
    float left = 0, top = 0, right = 0, bottom = 0;
};

/// A baked picture, named "<sheet>/<id>". It is a cheap value that needs no graphics context; its pixels are read when
/// it is first drawn. An empty sprite tests false and has no size.
class Sprite {
public:
    Sprite() = default;
    /// An empty name gives the empty sprite; so does an unknown one, which is logged as an error.
    Sprite(std::string_view name);
    Sprite(const std::string& name) : Sprite(std::string_view(name)) {}
    Sprite(const char* name) : Sprite(std::string_view(name)) {}

    static bool Exists(std::string_view name);
    /// The empty sprite, with no error, when there is none of that name.
    static Sprite Find(std::string_view name);
    /// Sorted.
    static std::vector<std::string> Names(std::string_view prefix = "");

    explicit operator bool() const { return packed != nullptr; }
    bool operator==(const Sprite&) const = default;

    const std::string& Name() const;
    /// In art units.
    Vec2 Size() const;
    /// From 0 to 1, measured from the bottom left.
    Vec2 Pivot() const;
    /// The sprite's rectangle around its pivot, in art units.
    Rect Bounds() const;
    SpriteBorders Borders() const;
    bool IsSliced() const;
    bool IsTiled() const;

    const PackedSprite* Packed() const { return packed; }

private:
    const PackedSprite* packed = nullptr;
};

}  // namespace bf
