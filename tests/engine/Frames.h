#pragma once

#include <cmath>

#include "engine/scene/Scene.h"

namespace bf {

/// Runs the bare engine for so many real seconds of 60 Hz frames, and for one frame at least.
inline void RunFrames(float seconds = 0) {
    for (long left = std::max(1L, std::lround(seconds * 60)); left > 0; --left) scene::RunFrame(1.f / 60);
}

}  // namespace bf
