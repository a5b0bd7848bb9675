#pragma once

#include "support/math/Geometry.h"

namespace bf {

/// A picture that a camera draws into and an image shows; the two share it by std::shared_ptr. It takes graphics
/// memory only from the first time it is drawn into.
class RenderTexture {
public:
    /// `size` is how large it is shown, in canvas units; its resolution follows the window's.
    explicit RenderTexture(Vec2 size) : size(size) {}
    RenderTexture(const RenderTexture&) = delete;
    ~RenderTexture();

    Vec2 Size() const { return size; }

private:
    friend class Gpu;
    friend class Painter;

    Vec2 size;
    int pixelWidth = 0, pixelHeight = 0;
    unsigned texture = 0, framebuffer = 0;
};

}  // namespace bf
