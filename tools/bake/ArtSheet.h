#pragma once

#include "Files.h"
#include "engine/render/SpritePackFormat.h"

namespace bf::bake {

/// One sprite of a sheet, cut out as an SVG document that stands alone.
struct SpriteSource {
    std::string name;  // "sheet/id"
    fs::path file;
    int line = 0;
    std::string document;
    sprite_pack::Entry entry;  // all that is known before drawing
};

/// Reads every sheet in the folders. Each may use the definitions of the first folder's shared.svg.
std::vector<SpriteSource> ReadArt(const std::vector<fs::path>& folders);

}  // namespace bf::bake
