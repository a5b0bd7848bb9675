/*
 * Derives its numbers from a 64-bit state that each draw advances, so the same seed and the same
 * order of calls repeat the same results.
 */
#include "engine/time/Random.h"

namespace bf {
namespace {

constinit RandomGenerator game(1), draws(2), cosmetic(3);

}  // namespace

// SplitMix64.
uint64_t RandomGenerator::Next() {
    uint64_t mixed = state += 0x9e3779b97f4a7c15;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111eb;
    return mixed ^ (mixed >> 31);
}

int RandomGenerator::Range(int from, int to) {
    const int64_t span = int64_t{to} - from;
    if (span == 0) return from;
    const auto offset = static_cast<int64_t>(Next() % static_cast<uint64_t>(std::abs(span)));
    // Range(5, 2) has a span of -3 and offsets 0 to 2, so it gives 5, 4 or 3.
    return static_cast<int>(span > 0 ? from + offset : from - offset);
}

float RandomGenerator::Value() { return static_cast<float>(Next() >> 40) / ((1 << 24) - 1); }

Vec2 RandomGenerator::InsideUnitCircle() {
    // The root spreads the points evenly by area; a plain radius would crowd them at the centre.
    const float radius = std::sqrt(Value());
    return Vec2::FromAngle(Value() * 360) * radius;
}

void Random::Seed(uint64_t seed) {
    RandomGenerator seeds(seed);
    for (auto* stream : {&game, &draws, &cosmetic}) *stream = RandomGenerator(seeds.Next());
}

RandomGenerator& Random::Game() { return game; }
RandomGenerator& Random::Draws() { return draws; }
RandomGenerator& Random::Cosmetic() { return cosmetic; }

}  // namespace bf
