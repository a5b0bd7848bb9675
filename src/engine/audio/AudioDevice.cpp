#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include <iterator>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/audio/Vorbis.h"
#include "engine/time/Time.h"
#include "support/content/ContentFile.h"
#include "support/log/Log.h"

namespace bf::audio {
namespace {

constexpr size_t kVoiceCount = 32;
/// How often a device that went away is looked for again.
constexpr std::chrono::seconds kLookAgain{3};

/// The start of a baked WAV clip: 16-bit samples with no optional chunks.
struct WavHeader {
    char riff[4];
    uint32_t fileBytes;
    char waveFormat[8];
    uint32_t formatBytes;
    uint16_t encoding;
    uint16_t channels;
    uint32_t rate;
    uint32_t bytesPerSecond;
    uint16_t frameBytes;
    uint16_t bits;
    char data[4];
    uint32_t sampleBytes;
};

/// A clip is baked as WAV, which plays at once, or as Ogg Vorbis, which is an eighth of the size but is decoded when
/// first played; the loader takes whichever the bake made.
struct Clip {
    std::string file;
    bool vorbis = false;
    int channels = 0;
    int rate = 0;
    uint64_t frames = 0;
    ALuint buffer = 0;
};

struct Voice {
    ALuint handle = 0;
    ObjectId source;
    uint64_t startedAs = 0;
    bool loops = false;
    const Clip* clip = nullptr;
    /// The frame that started it; the gain and pitch that it sounds at.
    int64_t frame = -1;
    float gain = 0, pitch = 1;
};

/// What a looping voice plays, for starting it again on a device that comes back.
struct Loop {
    ObjectId source;
    std::string clip;
    float gain = 1, pitch = 1;
};

struct State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    /// Set while the device is a recorder, which mixes only when asked.
    void (*render)(ALCdevice*, void*, ALCsizei) = nullptr;
    std::vector<Voice> voices;
    std::unordered_map<std::string, Clip> clips;
    uint64_t starts = 0;
    /// Kept while there is no device, too.
    std::vector<Loop> loops;
    /// Set while the device that was open is gone and another is looked for.
    bool lost = false;
    std::chrono::steady_clock::time_point nextLook;
};

State& TheState() {
    static auto& state = *new State;
    return state;
}

std::string ReadAll(std::istream& stream) { return {std::istreambuf_iterator<char>(stream), {}}; }

std::optional<Clip> ReadWav(const std::string& file) {
    const auto stream = OpenContent(file);
    WavHeader header{};
    if (!stream || !stream->read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
    if (std::string_view(header.data, 4) != "data" || header.frameBytes == 0 || header.bytesPerSecond == 0) {
        return std::nullopt;
    }
    return Clip{file, false, header.channels, static_cast<int>(header.rate), header.sampleBytes / header.frameBytes};
}

std::optional<Clip> ReadVorbis(const std::string& file) {
    const auto stream = OpenContent(file);
    if (!stream) return std::nullopt;
    const std::string bytes = ReadAll(*stream);
    std::optional<Clip> clip;
    if (const auto decoder = vorbis::Open(bytes))
        clip = Clip{file, true, decoder->channels, decoder->rate, decoder->frames};
    return clip;
}

Clip* FindClip(const std::string& name) {
    auto& clips = TheState().clips;
    if (auto known = clips.find(name); known != clips.end()) return &known->second;
    auto clip = ReadWav("audio/" + name + ".wav");
    if (!clip) clip = ReadVorbis("audio/" + name + ".ogg");
    if (!clip || clip->rate <= 0 || (clip->channels != 1 && clip->channels != 2)) return nullptr;
    return &(clips[name] = std::move(*clip));
}

/// 16-bit samples, the channels interleaved; empty when the file cannot be read.
std::vector<int16_t> SamplesOf(const Clip& clip) {
    const auto stream = OpenContent(clip.file);
    if (!stream) return {};
    if (clip.vorbis) return vorbis::Decode(ReadAll(*stream));
    std::vector<int16_t> samples(clip.frames * clip.channels);
    stream->seekg(sizeof(WavHeader)).read(reinterpret_cast<char*>(samples.data()), std::ssize(samples) * 2);
    return samples;
}

ALuint BufferOf(Clip& clip) {
    if (clip.buffer) return clip.buffer;
    const std::vector<int16_t> samples = SamplesOf(clip);
    if (samples.empty()) log::Error("the sound {} is damaged", clip.file);
    alGenBuffers(1, &clip.buffer);
    alBufferData(clip.buffer, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * 2), clip.rate);
    return clip.buffer;
}

Voice* VoiceOf(ObjectId source) {
    auto& voices = TheState().voices;
    const auto found = std::ranges::find(voices, source, &Voice::source);
    return found == voices.end() ? nullptr : &*found;
}

/// A voice that is cut off mid-play is silenced rather than stopped: the mixer takes its gain down over one mixing
/// period, where a stop would break the wave off with a click. It plays on unheard until it ends or is needed again.
void Release(Voice& voice) {
    alSourcef(voice.handle, AL_GAIN, 0);
    voice.source = {};
    voice.loops = false;
}

/// A voice that is free first, then one still fading out, then the one-shot that has played longest; a loop last.
Voice& SpareVoice() {
    auto claim = [](const Voice& voice) {
        ALint state = 0;
        alGetSourcei(voice.handle, AL_SOURCE_STATE, &state);
        const bool sounding = state == AL_PLAYING;
        const bool heard = sounding && voice.source != ObjectId{};
        return std::tuple(heard, sounding, voice.loops, voice.startedAs);
    };
    return *std::ranges::min_element(TheState().voices, {}, claim);
}

/// A single play of the clip that this frame has started already at the same pitch. Another start of it would play in
/// step with it, sample for sample, and the two would sound as one sound at twice the loudness: a volley of archers
/// that loose together would clip.
Voice* TwinOf(const Clip& clip, float pitch) {
    for (Voice& voice : TheState().voices) {
        if (voice.source != ObjectId{} && !voice.loops && voice.clip == &clip && voice.frame == Time::Frame() &&
            voice.pitch == pitch) {
            return &voice;
        }
    }
    return nullptr;
}

/// Sends what is written to the standard error to nowhere while it lives. The sound library and the system's sound
/// layers below it complain there of every card that they look for and miss; a game without one says so once, itself.
class Hush {
public:
    Hush() : kept(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    ~Hush() {
        std::fflush(stderr);
        dup2(kept, STDERR_FILENO);
        close(kept);
    }
    Hush(const Hush&) = delete;
    Hush& operator=(const Hush&) = delete;

private:
    int kept;
};

Loop* LoopOf(ObjectId source) {
    auto& loops = TheState().loops;
    const auto found = std::ranges::find(loops, source, &Loop::source);
    return found == loops.end() ? nullptr : &*found;
}

void ForgetLoop(ObjectId source) {
    std::erase_if(TheState().loops, [&](const Loop& loop) { return loop.source == source; });
}

/// Lets go of the device and all that was made on it; the loops stay known.
void LetGo() {
    auto& state = TheState();
    for (Voice& voice : state.voices) alDeleteSources(1, &voice.handle);
    for (auto& [name, clip] : state.clips) {
        if (clip.buffer) alDeleteBuffers(1, &clip.buffer);
    }
    if (state.context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(state.context);
    }
    if (state.device) alcCloseDevice(state.device);
    state.device = nullptr;
    state.context = nullptr;
    state.render = nullptr;
    state.voices.clear();
    state.clips.clear();
}

/// Makes the voices on the device that `state.device` holds, with the context's attributes.
bool Connect(const ALCint* attributes) {
    auto& state = TheState();
    state.context = state.device ? alcCreateContext(state.device, attributes) : nullptr;
    if (!state.context || !alcMakeContextCurrent(state.context)) {
        LetGo();
        return false;
    }
    state.voices.resize(kVoiceCount);
    for (Voice& voice : state.voices) alGenSources(1, &voice.handle);
    return true;
}

bool Connect() {
    {
        const Hush quiet;
        TheState().device = alcOpenDevice(nullptr);
    }
    return Connect(nullptr);
}

bool IsConnected(ALCdevice* device) {
    // The query of the disconnection extension, which not every sound library declares.
    constexpr ALCenum kConnected = 0x313;
    ALCint connected = ALC_TRUE;
    if (alcIsExtensionPresent(device, "ALC_EXT_disconnect")) alcGetIntegerv(device, kConnected, 1, &connected);
    return connected == ALC_TRUE;
}

}  // namespace

bool Open() {
    if (TheState().device) return true;
    if (Connect()) return true;
    log::Warn("no sound device: playing silently");
    return false;
}

bool OpenRecorder(int rate) {
    // The loopback extension's names, which not every sound library declares.
    constexpr ALCint kChannels = 0x1990, kType = 0x1991, kMono = 0x1500, kFloat = 0x1406, kLimiter = 0x199A;
    using OpenLoopback = ALCdevice* (*)(const ALCchar*);
    using Render = void (*)(ALCdevice*, void*, ALCsizei);
    Close();
    auto& state = TheState();
    const auto open = reinterpret_cast<OpenLoopback>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto render = reinterpret_cast<Render>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (open && render) state.device = open(nullptr);
    const ALCint attributes[] = {ALC_FREQUENCY, rate, kChannels, kMono, kType, kFloat, kLimiter, ALC_FALSE, 0};
    if (!Connect(attributes)) {
        log::Warn("the sound library cannot mix on request: nothing is recorded");
        return false;
    }
    state.render = render;
    return true;
}

void Record(std::span<float> into) {
    auto& state = TheState();
    if (!state.render) {
        std::ranges::fill(into, 0.f);
        return;
    }
    state.render(state.device, into.data(), static_cast<ALCsizei>(into.size()));
}

void Close() {
    LetGo();
    TheState() = {};
}

void FollowDevice() {
    auto& state = TheState();
    const auto now = std::chrono::steady_clock::now();
    if (state.device && !IsConnected(state.device)) {
        LetGo();
        state.lost = true;
        state.nextLook = now + kLookAgain;
        log::Warn("the sound device went away: playing silently until it is back");
    }
    if (!state.lost || now < state.nextLook) return;
    state.nextLook = now + kLookAgain;
    if (!Connect()) return;
    state.lost = false;
    log::Info("the sound device is back");
    for (const Loop& loop : std::vector(state.loops)) StartVoice(loop.source, loop.clip, true, loop.gain, loop.pitch);
}

void Pause(bool paused) {
    ALCdevice* device = TheState().device;
    if (!device || !alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) return;
    using Switch = void (*)(ALCdevice*);
    const auto change =
        reinterpret_cast<Switch>(alcGetProcAddress(device, paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
    if (change) change(device);
}

bool ClipComing(const std::string& name) {
    return !TheState().clips.contains(name) && ContentComing("audio/" + name + ".ogg");
}

std::optional<float> ClipLength(const std::string& name) {
    const Clip* clip = FindClip(name);
    if (!clip) return std::nullopt;
    return static_cast<float>(clip->frames) / static_cast<float>(clip->rate);
}

void StartVoice(ObjectId source, const std::string& name, bool loop, float gain, float pitch) {
    auto& state = TheState();
    ForgetLoop(source);
    if (loop) state.loops.push_back({source, name, gain, pitch});
    Clip* clip = state.voices.empty() ? nullptr : FindClip(name);
    if (!clip) return;
    if (Voice* own = VoiceOf(source)) Release(*own);
    // The twin sounds for both, at the louder of their gains.
    if (Voice* twin = loop ? nullptr : TwinOf(*clip, pitch)) {
        if (gain > twin->gain) TuneVoice(twin->source, gain, pitch);
        return;
    }
    Voice& voice = SpareVoice();
    // A loop whose voice is taken over has ended.
    if (voice.loops) ForgetLoop(voice.source);
    voice = {voice.handle, source, ++state.starts, loop, clip, Time::Frame()};
    alSourceStop(voice.handle);
    alSourcei(voice.handle, AL_BUFFER, static_cast<ALint>(BufferOf(*clip)));
    alSourcei(voice.handle, AL_LOOPING, loop);
    TuneVoice(source, gain, pitch);
    alSourcePlay(voice.handle);
}

void TuneVoice(ObjectId source, float gain, float pitch) {
    if (Loop* loop = LoopOf(source)) loop->gain = gain, loop->pitch = pitch;
    if (Voice* voice = VoiceOf(source)) {
        voice->gain = gain, voice->pitch = pitch;
        alSourcef(voice->handle, AL_GAIN, gain);
        alSourcef(voice->handle, AL_PITCH, pitch);
    }
}

void StopVoice(ObjectId source) {
    ForgetLoop(source);
    if (Voice* voice = VoiceOf(source)) Release(*voice);
}

}  // namespace bf::audio
