#pragma once

#include <cairo.h>

#include "ArtSheet.h"

namespace bf::bake {

/// Draws the sprite into a rectangle at the context's origin.
void DrawSprite(cairo_t* context, const SpriteSource& source, double width, double height);

/// Writes the sprite pack: its index to `packFile`, its parts beside it. Only sprites whose source is not yet in
/// `cacheFolder` are drawn; several bakers may share that folder. The skeletons, when
/// given, say which sprites each figure uses.
void BakeArt(const std::vector<SpriteSource>& sources, const fs::path& cacheFolder, const fs::path& packFile,
             const fs::path& skeletonFolder);

/// Writes a PNG of the sprites, each scaled to a square cell and labelled.
void WriteContactSheet(const std::vector<SpriteSource>& sources, int cellSize, const fs::path& pngFile);

/// Writes the sprite into an icon theme's folder as the application icon `name`: its document as the scalable icon,
/// and a square PNG of each size in pixels.
void WriteIcon(const SpriteSource& source, const std::string& name, const std::vector<int>& sizes,
               const fs::path& themeFolder);

}  // namespace bf::bake
