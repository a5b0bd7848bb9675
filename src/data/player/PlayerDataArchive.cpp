// PlayerDataArchive: nickname, play counts, one-time flags and device preferences. The record is in PlayerRecord.cpp,
// whatever follows the clock in PlayerTimers.cpp, and the ads in PlayerAds.cpp.

#include "data/player/PlayerDataArchive.h"

#include "data/cloud/BFNetworkManager.h"
#include "platform/device/Preferences.h"

namespace bf {
namespace {

constexpr const char* kBgmMute = "BgmMute";
constexpr const char* kSfxMute = "SfxMute";
// Despite the key's wording, a stored 1 means muted.
constexpr const char* kHapticMute = "HapticFeedback";

// A key never written reads as 0, so sound and haptics start unmuted; a value other than 1 also
// counts as not muted.
bool ReadSwitch(const char* key) { return platform::Preferences::GetInt(key, 0) == 1; }
void WriteSwitch(const char* key, bool isSet) { platform::Preferences::SetInt(key, isSet ? 1 : 0); }

}  // namespace

// Static, so that the data structs can mark the record without reaching for the instance.
void PlayerDataArchive::MarkDirty() { BFNetworkManager::PrepareForSave(dbkey); }

void PlayerDataArchive::Raise(bool& flag) {
    flag = true;
    MarkDirty();
}

// Applies no limit; a caller with a daily maximum, such as `GetAdsHeroGem`, compares the count
// itself.
void PlayerDataArchive::CountOne(int& counter) {
    ++counter;
    MarkDirty();
}

void PlayerDataArchive::ChangeNickName(std::string nickname) {
    NickName = std::move(nickname);
    // The mark made here covers the new name as well.
    Raise(IsFreeNickNameChanged);
}

// Needs the mode's entry, which `LoadLevelCounts` creates, so `SetData` must have run. A fresh
// entry holds 1, and the first call makes it 2.
void PlayerDataArchive::AddLevelCount(Enums::GameMode mode) { CountOne(LevelCountDict.at(mode).level_count); }
void PlayerDataArchive::AddHardLevelCount() { CountOne(HardLevelCount); }
void PlayerDataArchive::AddDefeatCountBefore2Stage() { CountOne(DefeatCountBefore2Stage); }

void PlayerDataArchive::SetIsIntroShowed() { Raise(IsIntroShowed); }
void PlayerDataArchive::SetIsNewReviewPopup() { Raise(IsNewReviewPopup); }
void PlayerDataArchive::SetUseFreeTimerBoost() { Raise(UseFreeTimerBoost); }
// Grants nothing itself; it only records that the roll is used.
void PlayerDataArchive::GetFreeRandomReward() { Raise(IsFreeRandomReward); }
void PlayerDataArchive::SetIsSuggestAccountLinkedPurchased() { Raise(IsSuggestAccountLinked_Purchased); }
void PlayerDataArchive::SetIsFirstPatrolFree() { Raise(IsFirstPatrolFree); }
void PlayerDataArchive::SetReceivedFirstPatrolReward() { Raise(ReceivedFirstPatrolReward); }

// Takes a value instead of raising the flag, so it can also be turned off.
void PlayerDataArchive::SetDailyUnitUIShowed(bool isShowed) {
    isDailyUnitUIShowed = isShowed;
    MarkDirty();
}

// Stored as given, even when lower than the step before.
void PlayerDataArchive::SetUnitUnlockNotifyStep(int step) {
    UnitUnlockNotifyStep = step;
    MarkDirty();
}

void PlayerDataArchive::SetHeroUnlockNotifyStep(int step) {
    HeroUnlockNotifyStep = step;
    MarkDirty();
}

bool PlayerDataArchive::IsBgmMute() { return ReadSwitch(kBgmMute); }
void PlayerDataArchive::SetBgmMute(bool isMute) { WriteSwitch(kBgmMute, isMute); }
bool PlayerDataArchive::IsSfxMute() { return ReadSwitch(kSfxMute); }
void PlayerDataArchive::SetSfxMute(bool isMute) { WriteSwitch(kSfxMute, isMute); }
bool PlayerDataArchive::IsHapticMute() { return ReadSwitch(kHapticMute); }
void PlayerDataArchive::SetHapticMute(bool isMute) { WriteSwitch(kHapticMute, isMute); }

}  // namespace bf
