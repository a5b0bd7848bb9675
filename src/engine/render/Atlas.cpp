/*
 * Packs pictures, each with a border one pixel wide, into one square texture and hands out their
 * texture coordinates. A lookup that misses uploads the picture. When no slot is left, the
 * callback draws what is pending, everything is emptied and the generation moves on, which makes
 * earlier regions stale.
 */
#include "engine/render/Atlas.h"

#include <GLES3/gl3.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include "engine/render/Gpu.h"
#include "engine/render/SpritePack.h"
#include "engine/time/Time.h"

namespace bf {
namespace {

constexpr int kFirstSide = 2048, kSideStep = 1024, kLargestSide = 4096;  // pixels: 16, 36 or 64 MB
/// Filling up again within this many frames means that what is on screen does not fit.
constexpr int kCrowdedFrames = 30;
constexpr int kMaxHalvings = 3;
/// Bilinear filtering skips pixels, and so flickers, when a picture is drawn at half its size or less.
constexpr float kMaxTexelsPerPixel = 1.75f;

// Upload tries until the picture fits, so one too large for an empty atlas would loop for good.
// The 8 covers the border's 2 pixels and the 4 of the white and clear slots.
static_assert(kLargestSide > sprite_pack::kMaxSide + 8, "the largest sprite must fit an empty atlas");

Vec2 SizeOf(const Bitmap& bitmap) { return {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)}; }

}  // namespace

struct Atlas::Packer {
    stbrp_context context;
    std::array<stbrp_node, kLargestSide> nodes;
};

Atlas::Atlas(std::function<void()> beforeClear)
    : beforeClear(std::move(beforeClear)),
      packer(std::make_unique<Packer>()),
      texture(Gpu::CreateTexture(kFirstSide, kFirstSide)),
      side(kFirstSide) {
    Clear();
}

Atlas::~Atlas() { glDeleteTextures(1, &texture); }

void Atlas::Clear() {
    ++generation;
    regions.clear();
    spriteRegions.assign(spriteRegions.size(), std::nullopt);
    stbrp_init_target(&packer->context, side, side, packer->nodes.data(), side);
    white.uv = Upload(Bitmap(2, 2, {255, 255, 255, 255}), {2, 2}, false);
    clear = {Upload(Bitmap(2, 2, {0, 0, 0, 0}), {2, 2}, false), {}, true};
}

// Filled at frame 100 and again at 120, the atlas grows from 2048 to 3072; at 130 it would merely
// be emptied. The callback comes first, as pending vertices point at pixels about to be lost.
void Atlas::MakeRoom() {
    beforeClear();
    if (filledAtFrame && Time::Frame() - *filledAtFrame < kCrowdedFrames && side < kLargestSide) {
        side += kSideStep;
        Gpu::ResizeTexture(texture, side, side);
    }
    filledAtFrame = Time::Frame();
    Clear();
}

Rect Atlas::Upload(const Bitmap& bitmap, Vec2 extent, bool wrap) {
    const Bitmap padded = bitmap.Padded(wrap);
    stbrp_rect slot{};
    slot.w = padded.width;
    slot.h = padded.height;
    while (!stbrp_pack_rects(&packer->context, &slot, 1)) MakeRoom();
    // Bound after the packing, since making room can bind other textures and change the side used
    // below.
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x, slot.y, slot.w, slot.h, GL_RGBA, GL_UNSIGNED_BYTE, padded.pixels.data());
    const Vec2 topLeft{slot.x + 1.f, slot.y + 1.f};
    // Rows run down from the top, so the bottom edge has the larger y: white in a slot at (0, 0)
    // gets min (1, 3) / side and max (3, 1) / side.
    return {(topLeft + Vec2{0, extent.y}) / side, (topLeft + Vec2{extent.x, 0}) / side};
}

// Sprite 5 at 4 texels to a pixel is halved twice, 4 to 2 to 1, and gets key 5 * 4 + 2 = 22.
size_t Atlas::KeyOf(const PackedSprite& sprite, float texelsPerPixel) {
    int halvings = 0;
    for (; halvings < kMaxHalvings && texelsPerPixel > kMaxTexelsPerPixel; ++halvings) texelsPerPixel /= 2;
    return size_t{sprite.index} * (kMaxHalvings + 1) + halvings;
}

const AtlasRegion& Atlas::RegionAt(const PackedSprite& sprite, size_t key) {
    if (key < spriteRegions.size() && spriteRegions[key]) return *spriteRegions[key];
    return AddSprite(sprite, key);
}

const AtlasRegion& Atlas::AddSprite(const PackedSprite& sprite, size_t key) {
    const int halvings = static_cast<int>(key % (kMaxHalvings + 1));
    std::optional<Bitmap> pixels = SpritePack::Shared().ReadPixels(sprite);
    // Not stored under the key, so the next lookup asks for the pixels again.
    if (!pixels) return clear;
    Bitmap bitmap = std::move(*pixels);
    const Vec2 exactSize = SizeOf(bitmap) / static_cast<float>(1 << halvings);
    for (int i = 0; i < halvings; ++i) bitmap = bitmap.Halved();
    const AtlasRegion region{Upload(bitmap, sprite.tiles ? SizeOf(bitmap) : exactSize, sprite.tiles), {}};
    // Stored after the upload, which may have cleared the atlas and every region in it.
    if (key >= spriteRegions.size()) spriteRegions.resize(key + 1);
    return *(spriteRegions[key] = region);
}

const AtlasRegion* Atlas::Find(uint64_t key) const {
    const auto found = regions.find(key);
    return found == regions.end() ? nullptr : &found->second;
}

AtlasRegion Atlas::Add(uint64_t key, const Bitmap& bitmap, const Rect& place) {
    const AtlasRegion region{Upload(bitmap, SizeOf(bitmap), false), place};
    return regions[key] = region;
}

}  // namespace bf
