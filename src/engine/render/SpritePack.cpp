/*
 * Reads the index of the baked art into a map by name and fetches single pictures from the part
 * files. The constructor checks the header and each entry's part number, so ReadPixels can use
 * that number as an index. ReadPixels gets its stream from Part, which keeps a part open once it
 * has been opened, then seeks, reads and decompresses.
 */
#include "engine/render/SpritePack.h"

#include <zstd.h>

#include <stdexcept>

#include "support/content/ContentFile.h"

namespace bf {
namespace {

// The trim counts from the top and the result from the bottom. In a picture 200 pixels high, a
// trimY of 20 and a trimHeight of 120 leave 60 below, so the part spans 0.3 to 0.9 of the height.
Rect StoredPart(const sprite_pack::Entry& entry) {
    const Vec2 pixel{1.f / entry.fullWidth, 1.f / entry.fullHeight};
    const int bottom = entry.fullHeight - entry.trimY - entry.trimHeight;
    return {{entry.trimX * pixel.x, bottom * pixel.y},
            {(entry.trimX + entry.trimWidth) * pixel.x, (bottom + entry.trimHeight) * pixel.y}};
}

[[noreturn]] void FailToRead(const std::string& name) {
    throw DamagedContent(name, "it cannot be read as the baked art");
}

void Read(std::istream& stream, void* destination, size_t bytes, const std::string& name) {
    if (!stream.read(static_cast<char*>(destination), static_cast<std::streamsize>(bytes))) FailToRead(name);
}

}  // namespace

SpritePack& SpritePack::Shared() {
    // When the constructor throws, the static stays unset and the next call tries again.
    static SpritePack pack("sprites.pack");
    return pack;
}

SpritePack::SpritePack(std::string name) : name(std::move(name)) {
    const auto index = OpenContent(this->name);
    if (!index) throw DamagedContent::Missing(this->name);
    sprite_pack::Header header;
    Read(*index, &header, sizeof header, this->name);
    if (header.magic != sprite_pack::kMagic) FailToRead(this->name);
    std::vector<sprite_pack::Entry> entries(header.spriteCount);
    Read(*index, entries.data(), entries.size() * sizeof(sprite_pack::Entry), this->name);
    std::string names(header.nameBytes, '\0');
    Read(*index, names.data(), names.size(), this->name);
    std::string partList(header.partNameBytes, '\0');
    Read(*index, partList.data(), partList.size(), this->name);
    // Splits the list at its zero bytes: "a", zero, "b", zero gives two names. A name without its
    // closing zero is an error, and the check after the loop catches a list that ends too soon.
    for (size_t start = 0; start < partList.size() && partNames.size() < header.partCount;) {
        const size_t end = partList.find('\0', start);
        if (end == std::string::npos) FailToRead(this->name);
        partNames.push_back(partList.substr(start, end - start));
        start = end + 1;
    }
    if (partNames.size() != header.partCount) FailToRead(this->name);
    parts.resize(partNames.size());
    for (uint32_t number = 0; const sprite_pack::Entry& entry : entries) {
        if (entry.part >= header.partCount || entry.nameOffset + entry.nameLength > names.size()) {
            FailToRead(this->name);
        }
        const std::string sprite = names.substr(entry.nameOffset, entry.nameLength);
        // The number is the entry's place in the file, not in the sorted map. Of two entries with
        // one name, the first is kept.
        sprites.emplace(sprite, PackedSprite{entry, sprite, number++, StoredPart(entry)});
    }
    // The index gives the places of the sprites in the parts that stand beside it now: a later version's part, opened
    // once an upgrade has replaced it, holds other sprites at those places.
    if (ContentReplacedWhileRunning()) {
        for (uint32_t part = 0; part < parts.size(); ++part) Part(part);
    }
}

std::istream* SpritePack::Part(uint32_t part) {
    if (parts[part]) return parts[part].get();
    const std::string file = sprite_pack::PartFile(partNames[part]);
    // Nothing is stored while the part is on its way, so the next call asks again.
    if (ContentComing(file)) return nullptr;
    parts[part] = OpenContent(file);
    if (!parts[part]) throw DamagedContent::Missing(file);
    return parts[part].get();
}

std::optional<Bitmap> SpritePack::ReadPixels(const PackedSprite& sprite) {
    const std::string file = sprite_pack::PartFile(partNames[sprite.part]);
    std::istream* part = Part(sprite.part);
    if (!part) return std::nullopt;
    std::vector<char> compressed(sprite.dataLength);
    // A read that failed earlier leaves the stream in a failed state, in which seekg would do
    // nothing.
    part->clear();
    part->seekg(sprite.dataOffset);
    Read(*part, compressed.data(), compressed.size(), file);
    Bitmap bitmap(sprite.trimWidth, sprite.trimHeight);
    const size_t bytes = bitmap.pixels.size() * sizeof(Bitmap::Pixel);
    // On failure zstd returns an error code in place of a size, so this one comparison catches
    // both damaged data and a picture of the wrong length.
    if (ZSTD_decompress(bitmap.pixels.front().data(), bytes, compressed.data(), compressed.size()) != bytes) {
        FailToRead(file);
    }
    return bitmap;
}

}  // namespace bf
