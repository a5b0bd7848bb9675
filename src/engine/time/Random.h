#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

#include "support/math/Geometry.h"

namespace bf {

/// A small generator that gives the same numbers on every platform.
class RandomGenerator {
public:
    explicit constexpr RandomGenerator(uint64_t seed = 0) : state(seed) {}

    uint64_t Next();
    /// From `from` towards `to`, which is left out; `from` when the two are equal.
    int Range(int from, int to);
    /// Both ends included.
    float Range(float from, float to) { return from + (to - from) * Value(); }
    /// 0 to 1, both included.
    float Value();
    Vec2 InsideUnitCircle();

    /// The list must not be empty.
    template <class List>
    auto& Pick(List& list) {
        return list.at(Range(0, static_cast<int>(std::size(list))));
    }

    template <class List>
    void Shuffle(List& list) {
        for (int i = static_cast<int>(std::size(list)) - 1; i > 0; --i) std::swap(list[i], list[Range(0, i + 1)]);
    }

private:
    uint64_t state;
};

/// The game's only source of chance. Its three streams come from one seed and do not disturb each other.
class Random {
public:
    static void Seed(uint64_t seed);

    /// The rules of play.
    static RandomGenerator& Game();
    /// Boxes, packs and roulettes.
    static RandomGenerator& Draws();
    /// What is only seen or heard.
    static RandomGenerator& Cosmetic();

    static int Range(int from, int to) { return Game().Range(from, to); }
    static float Range(float from, float to) { return Game().Range(from, to); }
    static float Value() { return Game().Value(); }
    static Vec2 InsideUnitCircle() { return Game().InsideUnitCircle(); }
};

}  // namespace bf
