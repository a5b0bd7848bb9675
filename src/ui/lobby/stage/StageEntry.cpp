/*
 * Checks, offers and spends the energy for a normal stage and starts the battle. Callers ask
 * CanAfford first, because PayAndStart does not check the balance again. The stage to play must
 * already be selected, since the reward is read from it.
 */
#include "ui/lobby/stage/StageEntry.h"

#include "battle/flow/GameManager.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/flow/modes/NormalMode.h"
#include "core/Constants.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "ui/shop/energy/EnergyRefillUIController.h"

namespace bf::StageEntry {
namespace {

using BFR::Constants::energy_per_stage_enter;

WealthController& Energy() { return WalletDataArchive::Of(Enums::ItemIndex::Energy); }

RewardList RepeatReward() {
    const bool isVip = PurchaseDataArchive::Instance()->IsPurchased(Enums::ProductType::Monthly_Vip);
    const auto* stage = StageDataArchive::Instance()->GetStageData(GameManager::Instance()->CurrentStage());
    return stage->GetRepetitionReward(isVip ? BFR::Constants::VIP_Stage_Reward_Multiple : 1);
}

// The mode and its reward are set before the state turns to Play, so the battle begins with both
// in place.
void Start(const RewardList& repeatReward) {
    const auto modes = GameModeManager::Instance();
    modes->ChangeGameMode(Enums::GameMode::NormalMode);
    modes->GetNormalModeController()->SetDefaultReward(repeatReward);
    GameManager::Instance()->SetGameState(Enums::GameState::Play);
}

}  // namespace

bool CanAfford() { return Energy().Value() >= energy_per_stage_enter; }

void OfferEnergy(bool isAuto) { EnergyRefillUIController::Instance()->SetOnUI(isAuto); }

void PayAndStart(Owner owner) {
    const RewardList repeatReward = RepeatReward();
    Energy().Add(-energy_per_stage_enter, "stage_enter");
    Energy().Refresh();
    // The start is handed to the save as its callback, after the energy is deducted. The reward is
    // captured by value because the local list may be gone by then.
    BFNetworkManager::Instance()->SaveData(
        owner, [repeatReward] { Start(repeatReward); }, true);
}

}  // namespace bf::StageEntry
