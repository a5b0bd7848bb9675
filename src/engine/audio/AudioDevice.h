#pragma once

#include <optional>
#include <span>
#include <string>

#include "support/object/Object.h"

/// The sound card and the baked clips. Until `Open` succeeds everything here works, silently.
namespace bf::audio {

/// Without a sound device, warns and answers false.
bool Open();
void Close();
/// Silences every voice where it stands, and lets them go on from there, for a game that the player has put away.
void Pause(bool paused);
/// For each frame of a window: a device that went away (unplugged, its sound server ended) is let go, the game plays
/// on silently, and another is looked for every few seconds; once one opens, the loops that were sounding (the music)
/// start again from their beginning.
void FollowDevice();

/// Opens, in place of the sound card, a mixer that mixes only when asked to, in one channel of floats at `rate`, with
/// no limiter: what a game on a virtual clock plays is heard as its frames go by. Without the sound library's
/// loopback, warns and answers false.
bool OpenRecorder(int rate);
/// The next `into.size()` samples of the recorder's mix, which may stand beyond ±1 where the voices add up past full
/// scale; silence without a recorder.
void Record(std::span<float> into);

/// Holds the sound card for as long as it lives: the game a player starts is heard, while the driver and most tests,
/// which never make one, play silently.
class SoundCard {
public:
    SoundCard() { Open(); }
    ~SoundCard() { Close(); }
    SoundCard(const SoundCard&) = delete;
    SoundCard& operator=(const SoundCard&) = delete;
};

/// Seconds; nothing when there is no such clip.
std::optional<float> ClipLength(const std::string& clip);
/// True while the clip's file is on its way (see `ContentComing`): on a platform that fetches its content, the sounds
/// but the few that the first screens and the battle's timing need come after the first frame.
bool ClipComing(const std::string& clip);

// A voice sounds for one source. When all are busy, the one that has played longest is taken over.
void StartVoice(ObjectId source, const std::string& clip, bool loop, float gain, float pitch);
void TuneVoice(ObjectId source, float gain, float pitch);
void StopVoice(ObjectId source);

}  // namespace bf::audio
