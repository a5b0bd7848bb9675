#pragma once

#include <cstdint>
#include <string>

/// The files that the baker writes and the game reads. The index, "sprites.pack", is a Header, one Entry per sprite,
/// the sprites' names and then the parts' names. Each sprite's pixels lie in one part, "sprites/<part>.pack", as a zstd
/// frame of premultiplied RGBA rows, top row first. A part holds what is needed together (a sheet, or what one figure
/// or one portrait is drawn from), so that a game that fetches its content reads a part only when it first draws from
/// it.
namespace bf::sprite_pack {

inline constexpr uint32_t kMagic = 0x33534642;  // "BFS3"
inline constexpr int kMaxSide = 2560;           // pixels

struct Header {
    uint32_t magic = kMagic;
    uint32_t spriteCount = 0;
    uint32_t nameBytes = 0;
    uint32_t partCount = 0;
    uint32_t partNameBytes = 0;  // each part's name ends with a zero byte
};

struct Entry {
    uint32_t nameOffset = 0, nameLength = 0;  // within the names
    uint32_t part = 0;
    uint32_t dataOffset = 0, dataLength = 0;                                 // within the part
    float width = 0, height = 0;                                             // art units
    float pivotX = 0.5f, pivotY = 0.5f;                                      // 0 to 1, from the bottom left
    float borderLeft = 0, borderTop = 0, borderRight = 0, borderBottom = 0;  // art units
    uint32_t tiles = 0;
    int32_t fullWidth = 0, fullHeight = 0;                        // pixels, before the empty margin was trimmed
    int32_t trimX = 0, trimY = 0, trimWidth = 0, trimHeight = 0;  // the stored pixels, from the top left
};

/// The content file that holds a part's pixels.
inline std::string PartFile(const std::string& part) { return "sprites/" + part + ".pack"; }

}  // namespace bf::sprite_pack
