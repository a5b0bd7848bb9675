#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/render/Bitmap.h"
#include "support/math/Color.h"
#include "support/math/Geometry.h"

namespace bf {

class RenderTexture;

struct Vertex {
    Vec2 position;  // -1 to 1 across the target
    Vec2 uv;
    Bitmap::Pixel color;   // premultiplied; an alpha of 0 adds the colour to what is there
    Bitmap::Pixel effect;  // what black becomes, and the grey-out strength
};

/// A nine-sliced sprite as the shader reads it. Its own space runs from 0 to 1 across the masking rectangle.
struct GpuMask {
    Affine fromTarget;
    Rect middle;        // the stretched middle, in the mask's space
    Rect sourceMiddle;  // the same in the sprite, from 0 to 1
    Rect stored;        // the part of the sprite that `uv` covers
    Rect uv;
    bool cutOut = false;
};

/// What a batch gathers. Cleared, it keeps its storage and what it held, so that the painter writes each new element
/// once rather than after it has been zeroed.
template <class T>
class BatchList {
public:
    /// Room for `count` more, which the caller fills.
    T* Append(size_t count) {
        if (used + count > items.size()) items.resize(std::max(used + count, 2 * items.size()));
        T* added = items.data() + used;
        used += count;
        return added;
    }
    void clear() { used = 0; }
    bool empty() const { return used == 0; }
    size_t size() const { return used; }
    const T* data() const { return items.data(); }

private:
    std::vector<T> items;
    size_t used = 0;
};

/// Triangles that one draw call can draw.
struct Batch {
    /// Indices of 16 bits halve their upload; a batch that would outgrow them is drawn and started afresh.
    static constexpr size_t kMostVertices = size_t{1} << 16;

    BatchList<Vertex> vertices;
    BatchList<uint16_t> indices;
    unsigned texture = 0;
    bool hasEffects = false;
    std::optional<GpuMask> mask;
};

/// The painter's OpenGL ES side: targets, shaders and buffers. One shader source is compiled with and without effects
/// and mask, because a software renderer pays for every line on every pixel.
class Gpu {
public:
    Gpu();
    Gpu(const Gpu&) = delete;
    ~Gpu();

    static unsigned CreateTexture(int width, int height);
    /// Binds the texture and discards its pixels.
    static void ResizeTexture(unsigned texture, int width, int height);
    /// Clears the window to the letterbox colour and the viewport to `background`.
    static void TargetWindow(const Rect& viewport, Color background);
    static void TargetTexture(RenderTexture& target, int width, int height, Color background);
    static Bitmap ReadWindow(int width, int height);

    void Draw(const Batch& batch, unsigned maskTexture);

private:
    unsigned Program(bool effects, bool mask);

    unsigned programs[2][2] = {};
    unsigned vertexArray = 0;
    unsigned buffers[2] = {};
};

}  // namespace bf
