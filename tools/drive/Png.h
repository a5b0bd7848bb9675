#pragma once

#include <filesystem>

namespace bf {

struct Bitmap;

/// Throws when the file cannot be written.
void WritePng(const Bitmap& bitmap, const std::filesystem::path& file);

}  // namespace bf
