/*
 * Grants a pass reward, starts the save and announces the reward without waiting for it. The save
 * and the announcement meet in one shared flag: the save's callback raises it, and a later check
 * opens the loading popup if it is still down.
 */
#include "ui/events/passes/PassClaim.h"

#include "config/units/UnitConfig.h"
#include "core/popups/LoadingPopup.h"
#include "core/rewards/InstantRewardUIController.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/roster/UnitDataArchive.h"
#include "engine/tween/Tween.h"
#include "ui/events/passes/AlreadyCollectedUIController.h"
#include "ui/progression/unlock/UnitUnlockUIController.h"

namespace bf {

namespace {

using Enums::ItemIndex;

/// Real seconds from an announcement to the look at the save.
constexpr float kSaveCheckDelay = 0.25f;

void AnnounceCharacter(const ItemCount& reward, bool wasOwned) {
    // For heroes and units `cnt` says which one it is, not how many. Only units can take the
    // duplicate path.
    if (reward.Kind() == ItemIndex::Hero) {
        UnitUnlockUIController::Instance()->SetOnUI(static_cast<Enums::HeroType>(reward.cnt));
    } else if (wasOwned) {
        AlreadyCollectedUIController::Instance()->SetOnUI(UnitConfig::GetUnitType(reward.cnt));
    } else {
        UnitUnlockUIController::Instance()->SetOnUI(UnitConfig::GetUnitType(reward.cnt));
    }
}

}  // namespace

void ClaimPassReward(Owner owner, const ItemCount& reward, const Action& grant, Action onSaved) {
    const bool isUnit = reward.Kind() == ItemIndex::Unit;
    // Must be read before the grant, which may itself unlock the unit and make every unit look
    // like a duplicate.
    const bool wasOwned = isUnit && UnitDataArchive::Instance()->IsUnlocked(reward.cnt);
    grant();

    // Shared because both callbacks can run after this function has returned.
    const auto isSaved = std::make_shared<bool>(false);
    const auto finish = [isSaved, onSaved = std::move(onSaved)] {
        *isSaved = true;
        onSaved();
    };
    BFNetworkManager::Instance()->SaveData(owner, finish, false);

    // The end of the save closes the loading popup.
    const auto checkSave = [isSaved] {
        if (!*isSaved) LoadingPopup::Instance()->SetOnUI_CustomSortingOrder();
    };
    // The character popups are given no callback, so a timer makes the check for them; the item
    // popup takes the check itself.
    if (isUnit || reward.Kind() == ItemIndex::Hero) {
        AnnounceCharacter(reward, wasOwned);
        tween::Delay(owner, kSaveCheckDelay, checkSave).RealTime();
    } else {
        InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, checkSave, {reward});
    }
}

}  // namespace bf
