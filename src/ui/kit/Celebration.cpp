/*
 * Builds two effects out of kit pictures and particle systems, each around a node of 1 by 1
 * centred on the parent, so that they spread from its middle. Emit adds one particle system per
 * call, and the lengths and speeds follow the size or radius passed in.
 */
#include "ui/kit/Celebration.h"

#include "engine/particles/ParticleSystem.h"

namespace bf::kit {
namespace {

void Emit(const Box& parent, ParticleSettings settings) {
    ParticleSystem::AddToUI(parent.Group().Size(1, 1).Over(kCenter), std::move(settings)).SetRealTime(true);
}

}  // namespace

Box Celebration(Box parent, Color color, float size) {
    Box effect = parent.Group("celebration").Size(1, 1).Over(kCenter);
    // Rays and glow come before the particles so that they stay behind them.
    effect.Rays(size, color);
    effect.Glow(size * 0.75f, color);
    // The confetti is a single burst; the twinkles below loop until the node is hidden. At size
    // 1000 the confetti starts at speeds from 700 to 1700, and the twinkles appear 200 to 420 from
    // the middle.
    Emit(effect, {.sprites = {"kit/rounded", "kit/circle", "kit/star"},
                  .burst = 46,
                  .life = {1.2f, 2},
                  .speed = {size * 0.7f, size * 1.7f},
                  .gravity = {0, -700},
                  .drag = 2.4f,
                  .size = {20, 38},
                  .spin = {-360, 360},
                  .colors = {kGold, kSky, kGood, kBad, kWhite},
                  .alphaOverLife = {1, 1, 1, 0}});
    Emit(effect, {.sprites = {"kit/sparkle"},
                  .rate = 9,
                  .loop = true,
                  .life = {0.7f, 1.1f},
                  .radius = {size * 0.2f, size * 0.42f},
                  .size = {36, 76},
                  .sizeOverLife = {0, 1, 0}});
    // Has to come last, since it marks the graphics already inside the effect.
    return effect.Overhang();
}

Box Sparks(Box parent, float radius) {
    Box effect = parent.Group("sparks").Size(1, 1).Over(kCenter).Hidden();
    // With a radius of 150 the ring is 390 in size and the sparks fly at 300 to 750.
    Emit(effect, {.sprites = {"kit/ring"},
                  .burst = 1,
                  .life = 0.5f,
                  .size = radius * 2.6f,
                  .sizeOverLife = {0.3f, 0.85f, 1},
                  .colors = {kGold},
                  .alphaOverLife = {1, 0.8f, 0}});
    Emit(effect, {.sprites = {"kit/sparkle"},
                  .burst = 18,
                  .life = {0.5f, 0.9f},
                  .speed = {radius * 2, radius * 5},
                  .drag = 3,
                  .size = {40, 76},
                  .sizeOverLife = {1, 1, 0},
                  .colors = {kGold, kWhite}});
    return effect;
}

}  // namespace bf::kit
