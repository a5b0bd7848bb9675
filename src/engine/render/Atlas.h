#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/Bitmap.h"
#include "support/math/Geometry.h"

namespace bf {

struct PackedSprite;

/// Where a picture lies in the atlas.
struct AtlasRegion {
    Rect uv;               // min is the texture coordinate of the picture's bottom left corner, max of its top right
    Rect place;            // kept for whoever added the picture: a glyph's rectangle around its origin
    bool standIn = false;  // clear, in place of a sprite whose pixels are on their way
};

/// The one texture that everything is drawn from, so that a whole frame can be a single draw call. Sprites and glyphs
/// are packed into it as they are first drawn, at about the size they are drawn. When it is full it starts afresh,
/// which bounds its memory however much art there is; it grows only when one screen's pictures do not fit.
class Atlas {
public:
    /// Keys with this bit belong to the callers of Add; the others are sprites'.
    static constexpr uint64_t kCustomKey = uint64_t{1} << 63;

    /// `beforeClear` must draw all that still refers to the regions given out.
    explicit Atlas(std::function<void()> beforeClear);
    ~Atlas();

    unsigned Texture() const { return texture; }
    /// Counts the fresh starts: a region is good while this stays the same.
    int Generation() const { return generation; }

    AtlasRegion White() const { return white; }
    /// The sprite's stored pixels, halved until about one is left for each `texelsPerPixel` of them. While they are
    /// on their way, a clear region that draws nothing; the sprite is looked up again when it is next drawn.
    /// The region stays as given until the next call of RegionOf or Add.
    const AtlasRegion& RegionOf(const PackedSprite& sprite, float texelsPerPixel) {
        return RegionAt(sprite, KeyOf(sprite, texelsPerPixel));
    }
    /// Names the halvings of the sprite that RegionOf gives for so many texels to a pixel: of all the sprites and
    /// their halvings, numbered from 0.
    static size_t KeyOf(const PackedSprite& sprite, float texelsPerPixel);
    /// As RegionOf, by the key that KeyOf gives.
    const AtlasRegion& RegionAt(const PackedSprite& sprite, size_t key);

    const AtlasRegion* Find(uint64_t key) const;
    AtlasRegion Add(uint64_t key, const Bitmap& bitmap, const Rect& place);

private:
    struct Packer;

    void Clear();
    /// Puts a sprite that is not yet in the atlas there.
    const AtlasRegion& AddSprite(const PackedSprite& sprite, size_t key);
    void MakeRoom();
    /// `extent` is how many of the bitmap's pixels the picture covers; halving can leave a fraction over.
    Rect Upload(const Bitmap& bitmap, Vec2 extent, bool wrap);

    std::function<void()> beforeClear;
    std::unique_ptr<Packer> packer;
    std::unordered_map<uint64_t, AtlasRegion> regions;
    /// The sprites' regions by key, which is a sprite's index and its halvings: every drawn sprite is looked up in
    /// every frame, and the sprites are numbered from 0.
    std::vector<std::optional<AtlasRegion>> spriteRegions;
    AtlasRegion white, clear;
    unsigned texture = 0;
    int side = 0;
    std::optional<int64_t> filledAtFrame;
    int generation = 0;
};

}  // namespace bf
