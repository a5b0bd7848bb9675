/*
 * Plays clips through three kinds of output: a real OpenAL device, a recorder that the test pulls
 * samples from, and no device at all. A device runs in real time, so its test sleeps, while the
 * recorder and the playing state advance with the frames that the test runs. Loudness is judged on
 * samples scaled to between -1 and 1, by RMS or by peak. The environment variables that choose the
 * device outlive a test, so they have to be set before each Open.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ranges>
#include <thread>

#include "engine/Frames.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Vorbis.h"
#include "platform/Files.h"
#include "platform/ScratchFolder.h"
#include "support/content/ContentPath.h"
#include "support/log/Log.h"

namespace bf {
namespace {

// At pitch 2 a clip lasts half its length. It must still play after 0.45 of the length and have
// ended by 0.55, which leaves a twentieth either way for the frame step.
void ExpectAClipToLastItsLengthOverItsPitch() {
    auto& source = scene::Root().AddChild().Add<AudioSource>("Sfx_Battle_Win");
    source.SetPitch(2);
    source.Play();
    RunFrames(source.ClipLength() * 0.45f);
    EXPECT_TRUE(source.IsPlaying());
    RunFrames(source.ClipLength() * 0.1f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(Audio, PlaysOnADevice) {
    // OpenAL Soft's null driver takes the sound and discards it, so the test runs on a machine
    // without a sound card.
    setenv("ALSOFT_DRIVERS", "null", 1);
    ASSERT_TRUE(audio::Open());
    ExpectAClipToLastItsLengthOverItsPitch();
    audio::Close();
}

/// The samples that a sound card which writes what it hears to a file wrote, while `play` ran: mono 16-bit.
std::vector<float> Recorded(const std::function<void()>& play) {
    const platform::ScratchFolder folder;
    platform::WriteFileAtomically(folder / "sound.conf",
                                  "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\n"
                                  "dither = false\n[wave]\nfile = " +
                                      (folder / "heard.wav").string() + "\n");
    setenv("ALSOFT_CONF", (folder / "sound.conf").c_str(), 1);
    // This variable would override the drivers line of the configuration, and other tests leave it
    // set.
    unsetenv("ALSOFT_DRIVERS");
    EXPECT_TRUE(audio::Open());
    play();
    // The recording is read only after Close, once the device has stopped writing to it.
    audio::Close();
    unsetenv("ALSOFT_CONF");
    const std::string file = *platform::ReadFileIfPresent(folder / "heard.wav");
    // The samples begin after the chunk's four-letter tag and its four-byte size. The tag is
    // searched for because the header before it may vary in length.
    const size_t data = file.find("data") + 8;
    std::vector<float> samples((file.size() - data) / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        int16_t sample = 0;
        std::memcpy(&sample, file.data() + data + 2 * i, 2);
        samples[i] = sample / 32768.f;
    }
    return samples;
}

// The sum is kept in double so that many small squares are not lost to rounding. An empty span
// gives 0 / 0, which fails any comparison made with it.
float Rms(std::span<const float> samples) {
    double sum = 0;
    for (float sample : samples) sum += sample * sample;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

TEST(Audio, MusicThatIsStoppedFadesOutInsteadOfBreakingOffWithAClick) {
    const auto samples = Recorded([] {
        auto& music = scene::Root().AddChild().Add<AudioSource>("Bgm_Normal");
        music.loop = true;
        music.Play();
        // The device mixes on its own clock, so the music needs real time to sound, and the fade
        // needs real time after Stop before the device is closed.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        music.Stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    });
    // Searching from the back skips the silence recorded after the fade. Anything up to a
    // thousandth of full scale counts as silence.
    const auto last =
        std::ranges::find_if(samples.rbegin(), samples.rend(), [](float sample) { return std::abs(sample) > 1e-3f; });
    ASSERT_NE(last, samples.rend()) << "nothing was heard";
    // The distance from a reverse iterator to rend is the index just past its sample: if the last
    // audible one is at index 6, end is 7.
    const size_t end = static_cast<size_t>(samples.rend() - last);
    // 2 ms at the end of the sound against 50 ms of the music before the fade.
    const std::span<const float> heard(samples);
    const float tail = Rms(heard.subspan(end - 88, 88));
    // At 44100 samples a second this stretch starts about 90 ms before the end and stops about 40
    // ms before it, clear of a short fade. It needs at least 4000 samples before end.
    const float playing = Rms(heard.subspan(end - 4000, 2200));
    // Music cut off at once would be about as loud in its last 2 ms as before, and so fail.
    EXPECT_LT(tail, playing / 5) << "the music ended at " << tail << " RMS, having played at " << playing;
}

/// What a recorder mixes over `seconds` of 60 Hz frames, each frame's share after that frame, as a game's device does.
std::vector<float> HeardOver(float seconds) {
    constexpr int kRate = 32000;
    std::vector<float> heard;
    // Rounding keeps a length such as 0.5 - 1/60 at exactly 29 frames despite float error.
    for (long frame = 0; frame < std::lround(seconds * 60); ++frame) {
        RunFrames();
        // The division is whole: 533 samples a frame, so half a second gives 30 * 533 = 15990.
        std::vector<float> share(kRate / 60);
        audio::Record(share);
        heard.insert(heard.end(), share.begin(), share.end());
    }
    return heard;
}

// Needs at least one sample, since the maximum of an empty range is undefined.
float Peak(std::span<const float> samples) {
    return std::ranges::max(samples | std::views::transform([](float sample) { return std::abs(sample); }));
}

TEST(Audio, ASoundThatSeveralStartInOneFrameIsHeardOnceAndOneAFrameLaterOnItsOwn) {
    // Three archers of a pool loose together: played in step, three arrows would sound as one at three times the
    // loudness, past full scale.
    ASSERT_TRUE(audio::OpenRecorder(32000));
    std::vector<AudioSource*> archers;
    for (int i = 0; i < 3; ++i) archers.push_back(&scene::Root().AddChild().Add<AudioSource>("Sfx_Unit02_Attack_2"));
    archers[0]->Play();
    // The yardstick for both comparisons below: one arrow over 30 frames.
    const std::vector<float> alone = HeardOver(0.5f);
    for (AudioSource* archer : archers) archer->Play();
    // The sources whose sound is merged into another's still count as playing.
    for (const AudioSource* archer : archers) EXPECT_TRUE(archer->IsPlaying());
    const float together = Peak(HeardOver(0.5f));
    EXPECT_NEAR(together, Peak(alone), Peak(alone) / 100)
        << "three in one frame sounded at " << together / Peak(alone) << " times one";

    // One frame apart they are two arrows, and both are heard.
    archers[0]->Play();
    // Exactly one frame passes before the second arrow. With the 29 frames that follow, the
    // recording is as long as the one of a single arrow, so their RMS values compare.
    std::vector<float> two = HeardOver(1 / 60.f);
    archers[1]->Play();
    const std::vector<float> rest = HeardOver(0.5f - 1 / 60.f);
    two.insert(two.end(), rest.begin(), rest.end());
    // Two equal sounds that do not line up carry twice the energy, about 1.41 times the RMS. The
    // bound of 1.3 allows for some cancelling.
    EXPECT_GT(Rms(two), Rms(alone) * 1.3f);
    audio::Close();
}

// Code that waits for a clip to end must work on a machine where Open fails, so playing has to end
// by the clip's length alone.
TEST(Audio, BehavesTheSameWithoutADevice) {
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    ASSERT_FALSE(audio::Open());
    ExpectAClipToLastItsLengthOverItsPitch();
}

TEST(Audio, ASinglePlayEndsAtTheListenerVolumeItStartedWithWhileALoopFollowsAtOnce) {
    auto& single = scene::Root().AddChild().Add<AudioSource>("Sfx_Battle_Win");
    auto& looping = scene::Root().AddChild().Add<AudioSource>("Sfx_Battle_Win");
    looping.loop = true;
    single.SetVolume(0.5f);
    single.Play();
    looping.Play();
    AudioSource::SetListenerVolume(0);
    // The single play keeps 0.5 * 1 from its start, although the listener's volume is now 0.
    EXPECT_EQ(single.Gain(), 0.5f);
    EXPECT_EQ(looping.Gain(), 0);
    single.Play();
    EXPECT_EQ(single.Gain(), 0);
    // The volume is shared by all sources, so this also restores it for later tests. The single
    // play stays at the 0 it began with.
    AudioSource::SetListenerVolume(1);
    EXPECT_EQ(single.Gain(), 0);
    EXPECT_EQ(looping.Gain(), 1);
}

/// The WAV's 16-bit samples, past its header.
std::vector<float> WavSamples(const std::string& file) {
    const std::string bytes = *platform::ReadFileIfPresent(file);
    // Counts on the plain 44-byte WAV header, with no further chunks before the samples.
    std::vector<float> samples((bytes.size() - 44) / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        int16_t sample = 0;
        std::memcpy(&sample, bytes.data() + 44 + 2 * i, 2);
        samples[i] = sample / 32768.f;
    }
    return samples;
}

TEST(Audio, EveryClipsOggTwinSoundsLikeItsWav) {
    // Counted so that an empty or wrong folder cannot pass without checking anything.
    size_t clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ContentPath("audio"))) {
        if (entry.path().extension() != ".wav") continue;
        ++clips;
        const auto twin = platform::ReadFileIfPresent(std::filesystem::path(entry.path()).replace_extension(".ogg"));
        ASSERT_TRUE(twin) << entry.path() << " has no Ogg twin";
        const auto info = audio::vorbis::Open(*twin);
        ASSERT_TRUE(info) << entry.path();
        const std::vector<float> wav = WavSamples(entry.path());
        // WavSamples keeps the channels interleaved, so its size is frames times channels.
        EXPECT_EQ(info->frames * info->channels, wav.size()) << entry.path();
        // A tune and a short sound are decoded whole: what is heard differs from the WAV by far less than it sounds.
        const std::string name = entry.path().stem();
        if (name != "Bgm_Normal" && name != "Sfx_Battle_Win") continue;
        const std::vector<int16_t> decoded = audio::vorbis::Decode(*twin);
        // Must stop the test on a mismatch, because the loop below indexes both by the WAV's size.
        ASSERT_EQ(decoded.size(), wav.size()) << name;
        std::vector<float> difference(wav.size());
        for (size_t i = 0; i < wav.size(); ++i) difference[i] = decoded[i] / 32768.f - wav[i];
        // A tenth of the RMS puts the coding error at least 20 dB below the sound.
        EXPECT_LT(Rms(difference), Rms(wav) / 10) << name;
    }
    EXPECT_GT(clips, 100u);
}

TEST(Audio, AnUnknownClipIsAnError) {
    scene::Root().AddChild().Add<AudioSource>("Sfx_Nothing").Play();
    EXPECT_EQ(log::TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace bf
