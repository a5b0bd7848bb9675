#pragma once

#include <deque>
#include <optional>

#include "engine/skeleton/SkeletonData.h"
#include "support/event/Event.h"

namespace bf {

class Painter;
struct Paint;

/// Plays the clips of one skeleton on a single track; the world view and the UI view are both one of these. Advancing
/// only moves the clock and raises events: the pose is worked out when it is drawn. Without data, or given a name that
/// the data lacks, every call is harmless.
class Skeleton {
public:
    /// Multiplies the speed of every clip; 0 holds the pose.
    float timeScale = 1;
    /// Runs on real time, whatever the game's speed.
    bool unscaledTime = false;
    /// What Initialize plays, if the data has it.
    std::string startingClip;
    bool startingLoop = true;

    /// A clip has passed one of its named events, such as "attack". Handlers may play, queue and clear.
    Event<const std::string&> OnEvent;
    /// The named clip has reached its end; a looping one does so in every round.
    Event<const std::string&> OnComplete;

    const SkeletonData* Data() const { return data; }
    /// Swaps the skeleton and initialises it. Null shows nothing.
    void SetData(const SkeletonData* newData, std::string_view newSkin = "default");
    void SetData(std::string_view name, std::string_view newSkin = "default");
    /// Clears the track, then plays `startingClip`. Handlers and speeds stay.
    void Initialize();

    /// The name last asked for. A skin that the data lacks shows as its first.
    const std::string& Skin() const { return skinName; }
    /// Leaves the track as it is.
    void SetSkin(std::string_view name);

    bool HasClip(std::string_view clip) const { return data && data->HasClip(clip); }
    /// In seconds; 0 for a missing clip.
    float Duration(std::string_view clip) const { return data ? data->Duration(clip) : 0; }

    /// Starts a clip from its beginning and drops the queue. One that does not loop stays on its last frame.
    /// False, with nothing changed, when there is no such clip.
    bool Play(std::string_view clip, bool loop = false, float speed = 1);
    /// Plays a clip after those already on the track: `delay` seconds after the one before it began, or, with no delay,
    /// when that one next reaches its end. On an empty track it starts at once.
    bool Queue(std::string_view clip, bool loop = false, float delay = 0);
    /// Empties the track, which shows the setup pose.
    void ClearState();

    /// Empty while the track is.
    const std::string& CurrentClip() const;
    bool IsPlaying(std::string_view clip) const { return current.clip && current.clip->name == clip; }
    bool IsLooping() const { return current.loop; }
    /// True when the track is empty or rests at the end of a clip that does not loop.
    bool IsFinished() const;
    /// Seconds of the current clip played so far; it runs on past the clip's length.
    float TrackTime() const { return static_cast<float>(current.time); }
    /// Jumps, without raising the events in between.
    void SetTrackTime(float time);
    /// The track time wrapped or clamped to the clip's length.
    float ClipTime() const;
    /// For the current clip only, on top of `timeScale`.
    void SetClipSpeed(float speed) { current.speed = speed; }

    /// The views call this every frame.
    void Advance(float seconds);
    /// `transform` takes art units around the skeleton's origin to the painter's view. With `fill`, a rectangle of
    /// that view, each layer as wide or as tall as the figure at rest goes on in mirror images past the edges of the
    /// figure that it reaches, up to the rectangle's.
    void DrawPose(Painter& painter, const Affine& transform, const Paint& paint,
                  std::optional<Rect> fill = std::nullopt) const;

protected:
    /// Advances by this frame's game time or real time.
    void AdvanceFrame();

private:
    struct Entry {
        const SkeletonClip* clip = nullptr;
        bool loop = false;
        float speed = 1;
        float delay = 0;
        double time = 0;
        int round = 0;  // completed so far
        size_t nextEvent = 0;
    };

    void Start(const Entry& entry);
    double HandOverTime() const;
    bool RunTo(double time);

    const SkeletonData* data = nullptr;
    const SkeletonSkin* skin = nullptr;
    std::string skinName = "default";
    Entry current;
    std::deque<Entry> queue;
    unsigned revision = 0;  // tells Advance that a handler has changed the track under it
};

}  // namespace bf
