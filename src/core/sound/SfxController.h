#pragma once

#include <unordered_map>

#include "core/Singleton.h"
#include "engine/audio/AudioSource.h"
#include "support/record/Enum.h"

namespace bf {

/// The sources on its node's children, handed out in rotation so that a new play does not cut off the one before.
class AudioSourceArray : public Component {
public:
    /// Empty when there are no sources.
    Ref<AudioSource> GetAudioSource();

private:
    std::vector<Ref<AudioSource>> array;
    size_t index = 0;
};

/// The sound hub: the music and every effect, kept across scenes. Each sound of Sounds.inc is a method that gives a
/// source to play: `SfxController::Instance()->Sfx_Levelup()->Play()`.
class SfxController : public MySingletonDontDestroy<SfxController> {
public:
    BF_NESTED_ENUM(BGM, Normal = 0, Raid = 1);

    /// The click of any button.
    static void PlayButtonSound() { Instance()->Sfx_Button_Normal()->Play(); }

#define BF_SOUND(Name) \
    Ref<AudioSource> Name() { return Source(#Name, 1); }
#define BF_SOUND_POOL(Name) \
    Ref<AudioSource> Name() { return Source(#Name, kPoolSize); }
#include "core/sound/Sounds.inc"
#undef BF_SOUND
#undef BF_SOUND_POOL

    /// One of the three death cries, at random, for the caller to play.
    Ref<AudioSource> PlayEnemeyDieSfx();

    /// From the start; half as fast again in battle.
    void PlayBGM(BGM bgmType, bool isBattle);
    /// As PlayBGM, unless that music already plays at that speed: screens that follow each other go on under one tune.
    void KeepBGM(BGM bgmType, bool isBattle);
    void StopBgm();
    BGM CurrentBGM() const { return currentBGM; }

    void SetBgmMute(bool isMute);
    /// Leaves the music alone.
    void SetSfxMute(bool isMute);
    void SetVolume(float value);

    Ref<AudioSource> Bgm;

protected:
    void OnAttach() override;
    void OnCreate() override;

private:
    static constexpr int kPoolSize = 3;

    /// A sound's sources are made when it is first asked for.
    Ref<AudioSource> Source(std::string_view clip, int poolSize);

    std::unordered_map<std::string_view, Ref<AudioSourceArray>> pools;
    BGM currentBGM = BGM::Normal;
};

/// Selects a sound in a table: `Sound hit = &SfxController::Sfx_Unit01_Attack;`.
using Sound = Ref<AudioSource> (SfxController::*)();

/// Plays a sound of the hub; nothing for null.
void PlaySfx(Sound sound);

}  // namespace bf
