#include <gtest/gtest.h>

#include "engine/Frames.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "support/log/Log.h"

namespace bf {
namespace {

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
    setenv("ALSOFT_DRIVERS", "null", 1);
    ASSERT_TRUE(audio::Open());
    ExpectAClipToLastItsLengthOverItsPitch();
    audio::Close();
}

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
    EXPECT_EQ(single.Gain(), 0.5f);
    EXPECT_EQ(looping.Gain(), 0);
    single.Play();
    EXPECT_EQ(single.Gain(), 0);
    AudioSource::SetListenerVolume(1);
    EXPECT_EQ(single.Gain(), 0);
    EXPECT_EQ(looping.Gain(), 1);
}

TEST(Audio, AnUnknownClipIsAnError) {
    scene::Root().AddChild().Add<AudioSource>("Sfx_Nothing").Play();
    EXPECT_EQ(log::TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace bf
