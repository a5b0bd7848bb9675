#pragma once

#include <cstdint>

/// The file that the baker writes and the game reads: a Header, one Entry per sprite, the names, and then each
/// sprite's pixels as a zlib stream of premultiplied RGBA rows, top row first.
namespace bf::sprite_pack {

inline constexpr uint32_t kMagic = 0x31534642;  // "BFS1"
inline constexpr int kMaxSide = 2560;           // pixels

struct Header {
    uint32_t magic = kMagic;
    uint32_t spriteCount = 0;
    uint32_t nameBytes = 0;
};

struct Entry {
    uint32_t nameOffset = 0, nameLength = 0;                                 // within the names
    uint32_t dataOffset = 0, dataLength = 0;                                 // within the pixel streams
    float width = 0, height = 0;                                             // art units
    float pivotX = 0.5f, pivotY = 0.5f;                                      // 0 to 1, from the bottom left
    float borderLeft = 0, borderTop = 0, borderRight = 0, borderBottom = 0;  // art units
    uint32_t tiles = 0;
    int32_t fullWidth = 0, fullHeight = 0;                        // pixels, before the empty margin was trimmed
    int32_t trimX = 0, trimY = 0, trimWidth = 0, trimHeight = 0;  // the stored pixels, from the top left
};

}  // namespace bf::sprite_pack
