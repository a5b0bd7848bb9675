/*
 * Turns baked JSON rigs into SkeletonData, keeps them in memory by name, and answers lookups and
 * key interpolation on them. The first request for a name goes from Find through Load to Read,
 * which builds bones, skins and clips with the small Read helpers; later requests get the same
 * pointer from one static map. ValueAt samples a track, shaping the way between two keys with
 * Eased.
 */
#include "engine/skeleton/SkeletonData.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "support/content/ContentFile.h"
#include "support/content/ContentPath.h"
#include "support/record/Json.h"

namespace bf {
namespace {

// Takes the lowest of four parabolas, which cross at height 1 where t is 1/2.75, 2/2.75 and
// 2.5/2.75. Midway through the first rebound, at t = 1.5/2.75, the value dips to 0.75; t = 1 gives
// 1.
float Bounce(float t) {
    const auto arc = [at = t * 2.75f](float middle, float floor) { return (at - middle) * (at - middle) + floor; };
    return std::min({arc(0, 0), arc(1.5f, 0.75f), arc(2.25f, 0.9375f), arc(2.625f, 0.984375f)});
}

// Every ease but Step takes 0 to 0 and 1 to 1. Back overshoots on the way: t = 0.5 gives about
// 1.09.
float Eased(KeyEase ease, float t) {
    switch (ease) {
        case KeyEase::Smooth: return t * t * (3 - 2 * t);
        case KeyEase::Linear: return t;
        case KeyEase::In: return t * t;
        case KeyEase::Out: return t * (2 - t);
        case KeyEase::Back: return 1 + (t - 1) * (t - 1) * (2.70158f * (t - 1) + 1.70158f);
        case KeyEase::Bounce: return Bounce(t);
        // A constant 0 holds the earlier key's value until the next key's time, when ValueAt moves
        // on to that key.
        case KeyEase::Step: break;
    }
    return 0;
}

template <class Item>
const Item* FindNamed(const std::vector<Item>& items, std::string_view name) {
    const auto found = std::ranges::find(items, name, &Item::name);
    return found == items.end() ? nullptr : &*found;
}

std::filesystem::path Folder() { return ContentPath("skeletons"); }

SkeletonBone ReadBone(const Json& json, size_t index) {
    SkeletonBone bone{json.at("name"), json.at("parent"), json.at("additive"), {}};
    const Json& setup = json.at("setup");
    for (size_t channel = 0; channel < setup.size(); ++channel) bone.setup.values.at(channel) = setup[channel];
    // Replaces whatever the file gave: at rest, bone n shows sprite n, as a skin lists one sprite
    // for each bone first.
    bone.setup[Channel::Sprite] = static_cast<float>(index);
    return bone;
}

SkeletonSkin ReadSkin(const Json& json) {
    SkeletonSkin skin{json.at("name"), {}};
    for (const Json& sprite : json.at("sprites")) skin.sprites.emplace_back(sprite.get<std::string>());
    return skin;
}

ClipTrack ReadTrack(const Json& json) {
    // The file stores channels and eases as enum positions, so reordering Channel or KeyEase would
    // change what baked tracks mean.
    ClipTrack track{json.at("bone"), static_cast<Channel>(json.at("channel").get<int>()), {}};
    for (const Json& key : json.at("keys"))
        track.keys.push_back({key.at(0), key.at(1), static_cast<KeyEase>(key.at(2).get<int>())});
    return track;
}

SkeletonClip ReadClip(const Json& json) {
    SkeletonClip clip{json.at("name"), json.at("length"), {}, json.at("hidden").get<std::vector<int>>(), {}};
    for (const Json& event : json.at("events")) clip.events.push_back({event.at(0), event.at(1)});
    for (const Json& track : json.at("tracks")) clip.tracks.push_back(ReadTrack(track));
    return clip;
}

std::unique_ptr<SkeletonData> Read(std::string_view name, std::istream& file) {
    const Json json = Json::parse(file);
    const Json &scale = json.at("scale"), &bounds = json.at("bounds");
    auto data = std::make_unique<SkeletonData>();
    data->name = name;
    data->scale = {scale.at(0), scale.at(1)};
    data->bounds = {{bounds.at(0), bounds.at(1)}, {bounds.at(2), bounds.at(3)}};
    json.at("drawOrder").get_to(data->drawOrder);
    json.at("hidden").get_to(data->hiddenBones);
    for (const Json& bone : json.at("bones")) data->bones.push_back(ReadBone(bone, data->bones.size()));
    for (const Json& skin : json.at("skins")) data->skins.push_back(ReadSkin(skin));
    for (const Json& clip : json.at("clips")) data->clips.push_back(ReadClip(clip));
    return data;
}

std::string FileOf(std::string_view name) { return "skeletons/" + std::string(name) + ".json"; }

/// Null when there is no such skeleton.
std::unique_ptr<SkeletonData> Load(std::string_view name) {
    const std::string file = FileOf(name);
    std::ifstream stream(ContentPath(file));
    if (!stream) return nullptr;
    try {
        return Read(name, stream);
    } catch (const Json::exception& error) {
        throw DamagedContent(file, error.what());
    }
}

}  // namespace

float ClipTrack::ValueAt(float time) const {
    // Needs at least one key, in order of time. A time exactly on a key counts as past it, so the
    // two times below always differ. With keys 0 at 0 s and 10 at 2 s, the second easing In, 1 s
    // gives t = 0.5, eased 0.25, value 2.5.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return next->value;
    const Key& last = *(next - 1);
    if (next == keys.end()) return last.value;
    return Lerp(last.value, next->value, Eased(next->ease, InverseLerp(last.time, next->time, time)));
}

bool SkeletonClip::HasEvent(std::string_view event) const { return FindNamed(events, event) != nullptr; }

const SkeletonData* SkeletonData::Find(std::string_view name) {
    static std::map<std::string, std::unique_ptr<SkeletonData>, std::less<>> loaded;
    auto found = loaded.find(name);
    // A missing skeleton is remembered as null, so its file is not tried again. If Load throws,
    // nothing is stored and the next call reads the file anew.
    if (found == loaded.end()) found = loaded.emplace(name, Load(name)).first;
    return found->second.get();
}

const SkeletonData* SkeletonData::Get(std::string_view name) {
    // What the game asks for by name is of its own content: without it, a figure or an effect would go unseen.
    const SkeletonData* data = Find(name);
    if (!data) throw DamagedContent::Missing(FileOf(name));
    return data;
}

std::vector<std::string> SkeletonData::Names(std::string_view prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".json" && name.starts_with(prefix)) names.push_back(name);
    }
    // Directory iteration has no guaranteed order.
    std::ranges::sort(names);
    return names;
}

const SkeletonClip* SkeletonData::FindClip(std::string_view clip) const { return FindNamed(clips, clip); }

const SkeletonSkin* SkeletonData::FindSkin(std::string_view skin) const { return FindNamed(skins, skin); }

float SkeletonData::Duration(std::string_view clip) const {
    const SkeletonClip* found = FindClip(clip);
    return found ? found->length : 0;
}

}  // namespace bf
