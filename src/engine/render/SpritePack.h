#pragma once

#include <fstream>
#include <map>
#include <string>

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

/// The baked file of all sprites. Its index is kept in memory; pixels are read on request.
class SpritePack {
public:
    using Index = std::map<std::string, PackedSprite, std::less<>>;

    /// Opens the pack on first use, and throws when it is missing or damaged.
    static SpritePack& Shared();

    const Index& Sprites() const { return sprites; }
    Bitmap ReadPixels(const PackedSprite& sprite);

private:
    explicit SpritePack(const std::string& path);
    void Read(void* destination, size_t bytes);

    std::string path;
    std::ifstream file;
    std::streamoff pixelsStart = 0;
    Index sprites;
};

}  // namespace bf
