/*
 * Looks sprites up by name in the shared pack and answers for their measures. A sprite is only a
 * pointer into the pack's index, a map whose entries stay in place, so two sprites are equal when
 * they point at the same entry. The measures go through OrEmpty, which spares each getter its own
 * test for the empty sprite.
 */
#include "engine/render/Sprite.h"

#include "engine/render/SpritePack.h"
#include "support/log/Log.h"

namespace bf {
namespace {

/// What the empty sprite measures: a constant, since the sprites' sizes are asked for many times a frame.
constexpr sprite_pack::Entry kNoEntry{};

const sprite_pack::Entry& OrEmpty(const PackedSprite* packed) { return packed ? *packed : kNoEntry; }

}  // namespace

Sprite::Sprite(std::string_view name) {
    if (name.empty()) return;
    *this = Find(name);
    if (!packed) log::Error("There is no sprite named '{}'", name);
}

bool Sprite::Exists(std::string_view name) { return SpritePack::Shared().Sprites().contains(name); }

Sprite Sprite::Find(std::string_view name) {
    const auto& sprites = SpritePack::Shared().Sprites();
    Sprite sprite;
    if (const auto found = sprites.find(name); found != sprites.end()) sprite.packed = &found->second;
    return sprite;
}

// The index is a map sorted by name, so the names come out in order without a sort here.
std::vector<std::string> Sprite::Names(std::string_view prefix) {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : SpritePack::Shared().Sprites()) {
        if (name.starts_with(prefix)) names.push_back(name);
    }
    return names;
}

// It returns a reference, so the empty name must be a static that outlives the call.
const std::string& Sprite::Name() const {
    static const std::string kNone;
    return packed ? packed->name : kNone;
}

Vec2 Sprite::Size() const { return {OrEmpty(packed).width, OrEmpty(packed).height}; }

Vec2 Sprite::Pivot() const { return {OrEmpty(packed).pivotX, OrEmpty(packed).pivotY}; }

// A size of 100 by 50 with a pivot of (0.5, 0) gives a rectangle from (-50, 0) to (50, 50).
Rect Sprite::Bounds() const {
    const Vec2 size = Size(), corner = -size * Pivot();
    return {corner, corner + size};
}

SpriteBorders Sprite::Borders() const {
    const sprite_pack::Entry& entry = OrEmpty(packed);
    return {entry.borderLeft, entry.borderTop, entry.borderRight, entry.borderBottom};
}

bool Sprite::IsSliced() const {
    const auto [left, top, right, bottom] = Borders();
    return left + top + right + bottom > 0;
}

bool Sprite::IsTiled() const { return OrEmpty(packed).tiles != 0; }

}  // namespace bf
