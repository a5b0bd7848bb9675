#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace bf {

/// What a bone's keys can change. `Sprite` holds an index into a skin's sprites.
enum class Channel { X, Y, Turn, ScaleX, ScaleY, Alpha, Red, Green, Blue, Sprite, Count };
enum class KeyEase { Smooth, Linear, In, Out, Back, Bounce, Step };

/// One value of each channel.
struct BonePose {
    std::array<float, static_cast<size_t>(Channel::Count)> values{};

    float& operator[](Channel channel) { return values[static_cast<size_t>(channel)]; }
    float operator[](Channel channel) const { return values[static_cast<size_t>(channel)]; }
};

struct SkeletonBone {
    std::string name;
    int parent = -1;  // comes earlier in the list
    bool additive = false;
    BonePose setup;
};

struct SkeletonSkin {
    std::string name;
    std::vector<Sprite> sprites;  // one for each bone, then those that clips swap in
};

/// The keys of one channel of one bone.
struct ClipTrack {
    struct Key {
        float time = 0;
        float value = 0;
        KeyEase ease = KeyEase::Smooth;  // leads into this key
    };

    int bone = 0;
    Channel channel = Channel::X;
    std::vector<Key> keys;

    float ValueAt(float time) const;
};

struct SkeletonClip {
    struct Cue {
        float time = 0;
        std::string name;
    };

    std::string name;
    float length = 0;
    std::vector<Cue> events;  // in order of time
    std::vector<int> hiddenBones;
    std::vector<ClipTrack> tracks;

    bool HasEvent(std::string_view event) const;
};

/// The bones, skins and clips of one baked rig, shared by every view that shows it. Each is read from disk when first
/// asked for and then lives as long as the process. content/rigs/README.md lists the names.
struct SkeletonData {
    std::string name;
    Vec2 scale{1, 1};
    Rect bounds;  // of the figure at rest, in art units
    std::vector<SkeletonBone> bones;
    std::vector<int> drawOrder;
    std::vector<int> hiddenBones;  // while no clip plays
    std::vector<SkeletonSkin> skins;
    std::vector<SkeletonClip> clips;

    /// Null when there is none of that name.
    static const SkeletonData* Find(std::string_view name);
    /// As Find, for a skeleton that the game cannot do without: a missing one is damaged content.
    static const SkeletonData* Get(std::string_view name);
    /// Sorted.
    static std::vector<std::string> Names(std::string_view prefix = "");

    const SkeletonClip* FindClip(std::string_view clip) const;
    const SkeletonSkin* FindSkin(std::string_view skin) const;
    bool HasClip(std::string_view clip) const { return FindClip(clip) != nullptr; }
    /// In seconds; 0 for a clip that the skeleton lacks.
    float Duration(std::string_view clip) const;
    /// The figure at rest around its origin, in world units.
    Rect Bounds() const { return {bounds.min / kArtUnitsPerWorldUnit, bounds.max / kArtUnitsPerWorldUnit}; }
};

}  // namespace bf
