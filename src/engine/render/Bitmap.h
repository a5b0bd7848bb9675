#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace bf {

/// Premultiplied RGBA pixels in memory, top row first.
struct Bitmap {
    using Pixel = std::array<uint8_t, 4>;

    Bitmap(int width, int height, Pixel fill = {}) : width(width), height(height), pixels(width * height, fill) {}

    Pixel& At(int x, int y) { return pixels[y * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[y * width + x]; }

    /// Half the size, rounded up.
    Bitmap Halved() const;
    /// With one more pixel all round: a copy of the nearest edge or, when `wrap`, of the opposite one.
    Bitmap Padded(bool wrap) const;

    int width, height;
    std::vector<Pixel> pixels;
};

}  // namespace bf
