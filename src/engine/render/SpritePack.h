#pragma once

#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/SpritePackFormat.h"
#include "support/math/Geometry.h"

namespace bf {

struct PackedSprite : sprite_pack::Entry {
    std::string name;
    uint32_t index = 0;
    /// The part of the sprite that has stored pixels, from 0 to 1 and from the bottom left.
    Rect stored;
};

/// The baked sprites. The index is read at start and kept in memory; a part of the pixels is opened when a sprite in it
/// is first read (at the start, where an upgrade may replace the parts while the game runs), and a sprite's pixels are
/// read on request. Where content is fetched as it is needed, a part may not have come yet: its sprites then have no
/// pixels until it has.
class SpritePack {
public:
    using Index = std::map<std::string, PackedSprite, std::less<>>;

    /// Opens the pack on first use, and throws when it is missing or damaged.
    static SpritePack& Shared();

    const Index& Sprites() const { return sprites; }
    /// Nothing while the sprite's part is on its way; throws when the part is missing or damaged.
    std::optional<Bitmap> ReadPixels(const PackedSprite& sprite);

private:
    explicit SpritePack(std::string name);
    /// The part's file, opened on first use; null while it is on its way, and throws when it is missing.
    std::istream* Part(uint32_t part);

    std::string name;
    std::vector<std::string> partNames;
    std::vector<std::unique_ptr<std::istream>> parts;
    Index sprites;
};

}  // namespace bf
