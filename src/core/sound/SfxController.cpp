/*
 * Makes audio sources on demand and steers the music apart from the effects. A sound method passes
 * its own name to Source, which builds a pool under the hub's node the first time and then returns
 * the pool's next source for the caller to play. Music has a single looping source, Bgm, which has
 * to exist before any of the music methods run.
 */
#include "core/sound/SfxController.h"

#include "data/player/PlayerDataArchive.h"
#include "engine/time/Random.h"

namespace bf {
namespace {

constexpr float kBattlePitch = 1.5f;

float PitchOf(bool isBattle) { return isBattle ? kBattlePitch : 1; }
/// In the order of `BGM`.
constexpr const char* bgmArray[] = {"Bgm_Normal", "Bgm_Raid"};

}  // namespace

Ref<AudioSource> AudioSourceArray::GetAudioSource() {
    if (array.empty()) array = GetNode().GetAllInChildren<AudioSource>();
    if (array.empty()) return {};
    // The index moves before it is used: three sources come out in the order 1, 2, 0, 1.
    index = (index + 1) % array.size();
    return array[index];
}

void SfxController::OnAttach() {
    Bgm = GetNode().AddChild("Bgm").Add<AudioSource>();
    Bgm->loop = true;
    Bgm->SetIgnoreListenerVolume(true);
}

void SfxController::OnCreate() {
    MySingletonDontDestroy::OnCreate();
    if (!IsRegistered()) return GetNode().Destroy();
    SetBgmMute(PlayerDataArchive::IsBgmMute());
    SetSfxMute(PlayerDataArchive::IsSfxMute());
}

Ref<AudioSource> SfxController::Source(std::string_view clip, int poolSize) {
    // The map keeps a view of the name, not a copy, so `clip` must outlive the hub; the sound
    // methods pass string literals.
    auto& pool = pools[clip];
    if (!pool) {
        scene::BuildApart([&] {
            Node& node = GetNode().AddChild(std::string(clip));
            for (int i = 0; i < poolSize; ++i) node.AddChild().Add<AudioSource>(node.name);
            pool = node.Add<AudioSourceArray>();
        });
    }
    return pool->GetAudioSource();
}

Ref<AudioSource> SfxController::PlayEnemeyDieSfx() {
    switch (Random::Cosmetic().Range(1, 4)) {
        case 1: return Sfx_Enemy_die_1();
        case 2: return Sfx_Enemy_die_2();
        default: return Sfx_Enemy_die_3();
    }
}

void SfxController::PlayBGM(BGM bgmType, bool isBattle) {
    currentBGM = bgmType;
    Bgm->clip = bgmArray[ToInt(bgmType)];
    Bgm->SetPitch(PitchOf(isBattle));
    Bgm->Play();
}

void SfxController::KeepBGM(BGM bgmType, bool isBattle) {
    if (Bgm->IsPlaying() && currentBGM == bgmType && Bgm->Pitch() == PitchOf(isBattle)) return;
    PlayBGM(bgmType, isBattle);
}

void SfxController::StopBgm() { Bgm->Stop(); }

void SfxController::SetBgmMute(bool isMute) { Bgm->SetMute(isMute); }

void SfxController::SetSfxMute(bool isMute) { AudioSource::SetListenerVolume(isMute ? 0 : 1); }

void SfxController::SetVolume(float value) {
    AudioSource::SetListenerVolume(value);
    // Bgm ignores the listener's volume, so it has to be given the value itself.
    Bgm->SetVolume(value);
}

void PlaySfx(Sound sound) {
    if (sound) std::invoke(sound, *SfxController::Instance())->Play();
}

}  // namespace bf
