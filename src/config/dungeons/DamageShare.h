#pragma once

#include <algorithm>

namespace bf {

/// How much of a target's HP is gone, from 0 to 1. The dungeons pay in proportion to it.
template <class Hp>
float DamageShare(Hp current, Hp maximum) {
    if (maximum <= 0) return 1;
    return std::clamp(static_cast<float>(maximum - current) / static_cast<float>(maximum), 0.f, 1.f);
}

}  // namespace bf
