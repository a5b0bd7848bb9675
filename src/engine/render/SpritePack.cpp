#include "engine/render/SpritePack.h"

#include <zlib.h>

#include <stdexcept>

#include "support/content/ContentPath.h"

namespace bf {
namespace {

Rect StoredPart(const sprite_pack::Entry& entry) {
    const Vec2 pixel{1.f / entry.fullWidth, 1.f / entry.fullHeight};
    const int bottom = entry.fullHeight - entry.trimY - entry.trimHeight;
    return {{entry.trimX * pixel.x, bottom * pixel.y},
            {(entry.trimX + entry.trimWidth) * pixel.x, (bottom + entry.trimHeight) * pixel.y}};
}

[[noreturn]] void FailToRead(const std::string& path) {
    throw std::runtime_error("the baked art is missing or damaged: " + path);
}

}  // namespace

SpritePack& SpritePack::Shared() {
    static SpritePack pack(ContentPath("sprites.pack"));
    return pack;
}

SpritePack::SpritePack(const std::string& path) : path(path), file(path, std::ios::binary) {
    sprite_pack::Header header;
    Read(&header, sizeof header);
    if (header.magic != sprite_pack::kMagic) FailToRead(path);
    std::vector<sprite_pack::Entry> entries(header.spriteCount);
    Read(entries.data(), entries.size() * sizeof(sprite_pack::Entry));
    std::string names(header.nameBytes, '\0');
    Read(names.data(), names.size());
    pixelsStart = file.tellg();
    for (uint32_t index = 0; const sprite_pack::Entry& entry : entries) {
        const std::string name = names.substr(entry.nameOffset, entry.nameLength);
        sprites.emplace(name, PackedSprite{entry, name, index++, StoredPart(entry)});
    }
}

void SpritePack::Read(void* destination, size_t bytes) {
    if (!file.read(static_cast<char*>(destination), static_cast<std::streamsize>(bytes))) FailToRead(path);
}

Bitmap SpritePack::ReadPixels(const PackedSprite& sprite) {
    std::vector<Bytef> compressed(sprite.dataLength);
    file.clear();
    file.seekg(pixelsStart + sprite.dataOffset);
    Read(compressed.data(), compressed.size());
    Bitmap bitmap(sprite.trimWidth, sprite.trimHeight);
    uLongf length = bitmap.pixels.size() * sizeof(Bitmap::Pixel);
    if (uncompress(bitmap.pixels.front().data(), &length, compressed.data(), compressed.size()) != Z_OK) {
        FailToRead(path);
    }
    return bitmap;
}

}  // namespace bf
