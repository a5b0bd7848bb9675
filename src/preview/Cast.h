#pragma once

#include <vector>

#include "support/math/Geometry.h"
#include "support/object/Ref.h"

namespace bf {

class BaseUnit;

namespace preview {

using Actor = Ref<BaseUnit>;
/// Points of the world on which actors stand.
using Marks = std::vector<Vec2>;

/// The actors of one role, in the order of their marks. A single actor converts to it, so that every step of a script
/// takes either one or many.
class Cast {
public:
    Cast() = default;
    Cast(Actor actor) : actors{actor} {}
    Cast(std::initializer_list<Actor> list) : actors(list) {}

    void Add(Actor actor) { actors.push_back(actor); }
    Actor operator[](int index) const { return actors.at(index); }
    int Size() const { return static_cast<int>(actors.size()); }
    auto begin() const { return actors.begin(); }
    auto end() const { return actors.end(); }

    /// Both ends included.
    Cast Range(int first, int last) const;
    Cast From(int first) const { return Range(first, Size() - 1); }
    /// Those that have not died.
    Cast Standing() const;
    Cast operator+(const Cast& others) const;

private:
    std::vector<Actor> actors;
};

}  // namespace preview
}  // namespace bf
