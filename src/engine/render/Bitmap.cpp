/*
 * Derives new bitmaps from one that has at least one pixel each way: a half-size copy that
 * averages blocks of four, and a bordered copy whose edges can be filtered without picking up a
 * neighbour.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>

namespace bf {

Bitmap Bitmap::Halved() const {
    Bitmap half((width + 1) / 2, (height + 1) / 2);
    uint8_t* out = half.pixels.front().data();
    for (int y = 0; y < height; y += 2) {
        const uint8_t* upper = At(0, y).data();
        const uint8_t* lower = At(0, std::min(y + 1, height - 1)).data();
        for (int x = 0; x < width; x += 2) {
            // At the last column of an odd width the pixel is paired with itself: in a width of 5,
            // x = 4 has no right neighbour.
            const int next = x + 1 < width ? 4 : 0;
            for (int i = x * 4; i < x * 4 + 4; ++i) {
                *out++ = static_cast<uint8_t>((upper[i] + upper[i + next] + lower[i] + lower[i + next] + 2) / 4);
            }
        }
    }
    return half;
}

Bitmap Bitmap::Padded(bool wrap) const {
    // For a size of 8, -1 and 8 become 7 and 0 when wrapping, and 0 and 7 when not.
    const auto source = [wrap](int at, int size) { return wrap ? (at + size) % size : std::clamp(at, 0, size - 1); };
    Bitmap padded(width + 2, height + 2);
    for (int y = -1; y <= height; ++y) {
        const Pixel* row = &At(0, source(y, height));
        padded.At(0, y + 1) = row[source(-1, width)];
        std::copy_n(row, width, &padded.At(1, y + 1));
        padded.At(width + 1, y + 1) = row[source(width, width)];
    }
    return padded;
}

}  // namespace bf
