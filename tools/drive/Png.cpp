/*
 * Writes bitmaps as PNG files through stb, whose implementation is compiled here and must be in
 * one source file only.
 */
#include "drive/Png.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <stdexcept>

#include "engine/render/Bitmap.h"

namespace bf {

void WritePng(const Bitmap& bitmap, const std::filesystem::path& file) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    // Four bytes a pixel; a stride of 0 means rows without padding.
    if (!stbi_write_png(file.c_str(), bitmap.width, bitmap.height, 4, bitmap.pixels.data(), 0)) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace bf
