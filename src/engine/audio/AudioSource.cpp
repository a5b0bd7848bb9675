/*
 * Keeps a source's play state on the real-time clock and passes the sound itself to the audio
 * device as a voice keyed by the source's id. One number, `endsAt`, says whether a play is under
 * way: 0 once stopped, infinity for a loop, otherwise the time at which a single play runs out.
 * The setters store a value and retune the voice through `Apply`, which hands over the result of
 * `Gain`.
 */
#include "engine/audio/AudioSource.h"

#include <limits>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "support/log/Log.h"

namespace bf {
namespace {

float listenerVolume = 1;
/// Seconds that a single play may come late while its clip is on its way; later, it would be heard apart from what it
/// belongs to, which is worse than not at all. A loop (the music) starts whenever its clip comes.
constexpr double kStillTimely = 0.25;

}  // namespace

AudioSource::~AudioSource() { Stop(); }

void AudioSource::Play() {
    awaitingClip.Stop();
    if (audio::ClipComing(clip)) {
        audio::StopVoice(Id());
        awaitingClip = StartRoutine([this, asked = Time::RealElapsed()]() -> Routine {
            co_await WaitWhile([this] { return audio::ClipComing(clip); });
            if (loop || Time::RealElapsed() - asked <= kStillTimely) Play();
        });
        return;
    }
    const auto length = audio::ClipLength(clip);
    if (!length) return log::Error("{}: no sound named \"{}\"", Describe(), clip);
    // Set before `Gain` is called below, which reads both fields to choose its listener volume. A
    // 3 second clip at pitch 1.5 ends 2 seconds from now.
    endsAt = loop ? std::numeric_limits<double>::infinity() : Time::RealElapsed() + *length / pitch;
    startListenerVolume = listenerVolume;
    audio::StartVoice(Id(), clip, loop, Gain(), pitch);
}

void AudioSource::Stop() {
    awaitingClip.Stop();
    endsAt = 0;
    audio::StopVoice(Id());
}

bool AudioSource::IsPlaying() const { return Time::RealElapsed() < endsAt; }

float AudioSource::ClipLength() const { return audio::ClipLength(clip).value_or(0); }

void AudioSource::SetVolume(float value) {
    volume = value;
    Apply();
}

void AudioSource::SetPitch(float value) {
    pitch = value;
    Apply();
}

void AudioSource::SetMute(bool value) {
    muted = value;
    Apply();
}

void AudioSource::SetIgnoreListenerVolume(bool value) {
    ignoresListener = value;
    Apply();
}

float AudioSource::ListenerVolume() { return listenerVolume; }

void AudioSource::SetListenerVolume(float value) {
    listenerVolume = value;
    for (Node* root : {&scene::Root(), &scene::Kept()}) {
        for (const auto& source : root->GetAllInChildren<AudioSource>()) source->Apply();
    }
}

float AudioSource::Gain() const {
    if (muted) return 0;
    if (ignoresListener) return volume;
    return volume * (IsPlaying() && !IsLooping() ? startListenerVolume : listenerVolume);
}

// Tells of the current play, whatever `loop` has been set to since.
bool AudioSource::IsLooping() const { return endsAt == std::numeric_limits<double>::infinity(); }

void AudioSource::Apply() const { audio::TuneVoice(Id(), Gain(), pitch); }

}  // namespace bf
