/*
 * Builds new casts from existing ones by copying handles in order: the source stays unchanged, the
 * actors are shared, and a range whose end precedes its start is empty.
 */
#include "preview/Cast.h"

#include "battle/units/unit/BaseUnit.h"

namespace bf::preview {

Cast Cast::Range(int first, int last) const {
    Cast part;
    for (int i = first; i <= last; ++i) part.Add(actors.at(i));
    return part;
}

Cast Cast::Standing() const {
    Cast standing = *this;
    std::erase_if(standing.actors, [](Actor actor) { return !actor->IsActiveSelf(); });
    return standing;
}

Cast Cast::operator+(const Cast& others) const {
    Cast both = *this;
    for (const Actor actor : others) both.Add(actor);
    return both;
}

}  // namespace bf::preview
