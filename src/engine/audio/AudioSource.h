#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace bf {

/// Plays one named clip at a time, in real time. Whether it is playing follows the frame clock, so that a game behaves
/// the same with and without a sound device.
class AudioSource : public Component {
public:
    explicit AudioSource(std::string clip = {}) : clip(std::move(clip)) {}
    ~AudioSource() override;

    /// Takes effect at the next `Play`, as does `loop`.
    std::string clip;
    bool loop = false;

    /// From the start, cutting off what this source was playing. An unknown clip logs an error. A clip on its way is
    /// played from its start once it has come, unless the source has been stopped or played again by then, or unless it
    /// came too late for a single play, which is then dropped (the clip is here for the next).
    void Play();
    void Stop();
    bool IsPlaying() const;
    /// Seconds, at pitch 1.
    float ClipLength() const;

    float Volume() const { return volume; }
    void SetVolume(float value);
    float Pitch() const { return pitch; }
    void SetPitch(float value);
    bool IsMuted() const { return muted; }
    void SetMute(bool value);
    void SetIgnoreListenerVolume(bool value);

    /// What it sounds at now, from 0, with the listener volume that applies to it.
    float Gain() const;

    /// The volume of every source that does not ignore it. A looping play follows a change at once; a single play
    /// ends at the volume it started with, so that the click of a control that mutes the sound is still heard.
    static float ListenerVolume();
    static void SetListenerVolume(float value);

protected:
    void OnDisable() override { Stop(); }

private:
    bool IsLooping() const;
    void Apply() const;

    /// Until the clip has come, then plays it.
    RoutineHandle awaitingClip;
    float volume = 1;
    float pitch = 1;
    bool muted = false;
    bool ignoresListener = false;
    double endsAt = 0;
    /// The listener volume when the current play started.
    float startListenerVolume = 1;
};

}  // namespace bf
