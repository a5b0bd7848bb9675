/*
 * Plays clips on a single track and draws the pose at the track's time. Advance carries the
 * current entry through its events and round ends, then hands the time left over to the next
 * queued entry. Event handlers may change the track in the middle of this, so Start and
 * SetTrackTime raise a revision that RunTo checks after each call. Drawing changes none of the
 * playback state: it places the bones from the clip time and passes the painter a list of parts.
 */
#include "engine/skeleton/Skeleton.h"

#include <limits>

#include "engine/render/MirrorImages.h"
#include "engine/render/Painter.h"
#include "engine/time/Time.h"

namespace bf {
namespace {

/// Art units short of the figure's edge that a picture may stand and still reach it, as a drifting band of cloud does.
constexpr float kEdgeReach = 64;

/// Whether the picture is a layer of the whole figure's width or height, as a sky or a meadow is; what stands in such a
/// layer, such as a castle at one side, is not.
bool SpansFigure(const Rect& shown, const Rect& figure, Vec2 reach) {
    // One axis is enough, but both its edges must be reached: with a figure from 0 to 1000 and a
    // reach of 64, a picture from 50 to 940 spans it, since 50 <= 64 and 940 >= 936.
    return (shown.min.x <= figure.min.x + reach.x && shown.max.x >= figure.max.x - reach.x) ||
           (shown.min.y <= figure.min.y + reach.y && shown.max.y >= figure.max.y - reach.y);
}

struct PlacedBone {
    BonePose pose;
    Affine transform;
    float alpha = 1;
    bool hidden = false;
};

void ApplyKey(BonePose& pose, Channel channel, float value) {
    // Relies on the order of the Channel values. A key of 5 on a setup Turn of 10 gives 15, a key
    // of 0.5 on a ScaleY of 2 gives 1, and later channels are replaced outright.
    if (channel <= Channel::Turn) {
        pose[channel] += value;
    } else if (channel <= Channel::ScaleY) {
        pose[channel] *= value;
    } else {
        pose[channel] = value;
    }
}

void PlaceBones(std::vector<PlacedBone>& placed, const SkeletonData& data, const SkeletonClip* clip, float time,
                const Affine& root) {
    // The caller reuses this list, so pose and hidden flag are reset here; transform and alpha are
    // overwritten in the last loop.
    placed.resize(data.bones.size());
    for (size_t index = 0; index < placed.size(); ++index) {
        placed[index].pose = data.bones[index].setup;
        placed[index].hidden = false;
    }
    // A clip's list of hidden bones replaces the data's list and does not add to it.
    for (const int bone : clip ? clip->hiddenBones : data.hiddenBones) placed[bone].hidden = true;
    if (clip) {
        for (const ClipTrack& track : clip->tracks)
            ApplyKey(placed[track.bone].pose, track.channel, track.ValueAt(time));
    }
    // Parents must stand before their children in the data, as each bone reads its parent's
    // finished result. Alpha multiplies down the tree, 0.5 below 0.5 giving 0.25, but the hidden
    // flag is not passed on.
    for (size_t index = 0; index < placed.size(); ++index) {
        const int parent = data.bones[index].parent;
        const BonePose& pose = placed[index].pose;
        const Affine own = Affine::From({pose[Channel::X], pose[Channel::Y]}, pose[Channel::Turn],
                                        {pose[Channel::ScaleX], pose[Channel::ScaleY]});
        placed[index].transform = (parent < 0 ? root : placed[parent].transform) * own;
        placed[index].alpha = (parent < 0 ? 1 : placed[parent].alpha) * Clamp01(pose[Channel::Alpha]);
    }
}

}  // namespace

void Skeleton::SetData(const SkeletonData* newData, std::string_view newSkin) {
    data = newData;
    SetSkin(newSkin);
    Initialize();
}

void Skeleton::SetData(std::string_view name, std::string_view newSkin) { SetData(SkeletonData::Get(name), newSkin); }

void Skeleton::Initialize() {
    // Cleared first, because Play leaves the track alone when it finds no clip, and the old entry
    // could still point into the former data.
    ClearState();
    Play(startingClip, startingLoop);
}

void Skeleton::SetSkin(std::string_view name) {
    skinName = name;
    skin = data ? data->FindSkin(skinName) : nullptr;
    // An unknown name falls back to the first skin, so the skin is null only without data or when
    // the data has no skins.
    if (!skin && data && !data->skins.empty()) skin = &data->skins.front();
}

bool Skeleton::Play(std::string_view clip, bool loop, float speed) {
    const SkeletonClip* found = data ? data->FindClip(clip) : nullptr;
    // A missing clip leaves the current one and the queue untouched.
    if (!found) return false;
    queue.clear();
    Start({.clip = found, .loop = loop, .speed = speed});
    return true;
}

bool Skeleton::Queue(std::string_view clip, bool loop, float delay) {
    // On an empty track the clip starts at once and the delay is ignored. A current clip implies
    // data, so the lookup below needs no test.
    if (!current.clip) return Play(clip, loop);
    const SkeletonClip* found = data->FindClip(clip);
    if (found) queue.push_back({.clip = found, .loop = loop, .delay = delay});
    return found != nullptr;
}

void Skeleton::ClearState() {
    queue.clear();
    Start({});
}

void Skeleton::Start(const Entry& entry) {
    current = entry;
    ++revision;
}

const std::string& Skeleton::CurrentClip() const {
    static const std::string kNone;
    return current.clip ? current.clip->name : kNone;
}

bool Skeleton::IsFinished() const { return !current.clip || (!current.loop && current.round > 0 && queue.empty()); }

void Skeleton::SetTrackTime(float time) {
    if (!current.clip) return;
    current.time = std::max(time, 0.f);
    // For a looping clip of length 1, time 2.5 is round 2 at clip time 0.5. Events before 0.5 are
    // passed over without being raised, while one at exactly 0.5 is still to come. Counting them
    // gives the next index only because events are ordered by time.
    current.round = current.loop ? static_cast<int>(current.time / current.clip->length) : 0;
    const float clipTime = ClipTime();
    current.nextEvent =
        std::ranges::count_if(current.clip->events, [&](const auto& cue) { return cue.time < clipTime; });
    ++revision;
}

float Skeleton::ClipTime() const {
    if (!current.clip) return 0;
    const double length = current.clip->length;
    // A loop wraps round, while a clip played once holds its last moment.
    return static_cast<float>(current.loop ? std::fmod(current.time, length) : std::min(current.time, length));
}

void Skeleton::AdvanceFrame() { Advance(unscaledTime ? Time::RealDelta() : Time::Delta()); }

void Skeleton::Advance(float seconds) {
    double left = seconds * timeScale;
    while (current.clip && left > 0 && current.speed > 0) {
        const double end = current.time + left * current.speed;
        const double handOver = HandOverTime();
        // Also ends the step when a handler changed the track, dropping the time left. Past this
        // line the hand-over time is finite, so the queue has a front.
        if (!RunTo(std::min(end, handOver)) || end < handOver) return;
        // Turns the excess back into seconds before speed: from 0 at speed 2, one second reaches
        // 2; with a hand-over at 1, the next clip gets 0.5.
        left = (end - handOver) / current.speed;
        Start(queue.front());
        queue.pop_front();
    }
}

/// The track time at which the next queued clip takes over.
double Skeleton::HandOverTime() const {
    if (queue.empty()) return std::numeric_limits<double>::infinity();
    const double nextEnd = double{current.clip->length} * (current.loop ? current.round + 1 : 1);
    // A positive delay is a time on the current track, counted from its start. Otherwise the
    // present round is played out: for a looping clip of length 2 in round 1, until 4. A moment
    // already past becomes now.
    return std::max(current.time, queue.front().delay > 0 ? queue.front().delay : nextEnd);
}

/// Raises what lies on the way, in order. False when a handler has put something else on the track.
bool Skeleton::RunTo(double time) {
    const SkeletonClip& clip = *current.clip;
    const unsigned revisionAtStart = revision;
    // Each round's end is due after its last event. With length 2, an event at 0.5 in round 1 is
    // due at 2.5.
    while (current.loop || current.round == 0) {
        const bool isEvent = current.nextEvent < clip.events.size();
        const double due =
            double{clip.length} * current.round + (isEvent ? clip.events[current.nextEvent].time : clip.length);
        if (due > time) break;
        current.time = std::max(current.time, due);
        if (isEvent) {
            // The index moves on before the handler runs, so a position the handler sets with
            // SetTrackTime is not disturbed afterwards.
            OnEvent(clip.events[current.nextEvent++].name);
        } else {
            ++current.round;
            current.nextEvent = 0;
            OnComplete(clip.name);
        }
        if (revision != revisionAtStart) return false;
    }
    // Time runs on past the end of a clip played once, so a queued delay longer than the clip is
    // still reached.
    current.time = time;
    return true;
}

void Skeleton::DrawPose(Painter& painter, const Affine& transform, const Paint& paint, std::optional<Rect> fill) const {
    // A skin is found only through data, so data is not null below this line.
    if (!skin) return;
    static std::vector<PlacedBone> placed;
    static std::vector<PaintedPart> parts;
    parts.clear();
    const Affine artToView = transform * Affine::From({}, 0, data->scale);
    PlaceBones(placed, *data, current.clip, ClipTime(), artToView);
    // Only a figure that fills the view is measured.
    const Rect figure = fill ? artToView.Bounds(data->bounds) : Rect{};
    // The reach is carried through the same transform as the figure, so both are compared in view
    // units.
    const Vec2 reach = fill ? artToView.Bounds(Rect::Around({}, {kEdgeReach, kEdgeReach})).Size() : Vec2{};
    for (const int index : data->drawOrder) {
        const PlacedBone& bone = placed[index];
        const Sprite sprite = skin->sprites[static_cast<size_t>(bone.pose[Channel::Sprite])];
        if (!sprite || bone.hidden || bone.alpha <= 0) continue;
        const Color color{bone.pose[Channel::Red], bone.pose[Channel::Green], bone.pose[Channel::Blue], bone.alpha};
        const bool additive = data->bones[index].additive;
        const Rect shown = fill ? bone.transform.Bounds(sprite.Bounds()) : Rect{};
        if (!fill || !SpansFigure(shown, figure, reach)) {
            parts.push_back({sprite, bone.transform, color, additive});
            continue;
        }
        const Rect area = CarryToEdges(shown, figure, *fill, reach);
        // The mirror is applied after the bone's transform, because the images are laid out in the
        // view and not in the picture's own space.
        for (const Affine& mirror : MirrorImages(shown, area))
            parts.push_back({sprite, mirror * bone.transform, color, additive});
    }
    painter.DrawParts(parts, paint);
}

}  // namespace bf
