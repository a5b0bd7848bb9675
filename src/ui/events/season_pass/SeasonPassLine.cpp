/*
 * Shows the steps of a pass and lets their rewards be claimed, and runs the buy buttons above the
 * tracks. A line holds just a pass and a step: its rewards and states are read from the config and
 * the archive whenever they are needed. After a claim or a purchase, control goes back to the
 * screen and the lobby icon, which redraw from the archive.
 */
#include "ui/events/season_pass/SeasonPassLine.h"

#include "config/passes/SeasonPassTypeConfig.h"
#include "core/localization/LocalizationManager.h"
#include "data/passes/SeasonPassDataArchive.h"
#include "services/analytics/PollenEventController.h"
#include "ui/events/passes/PassClaim.h"
#include "ui/events/season_pass/SeasonPassUIController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"

namespace bf {

namespace {

using Enums::SeasonPassType;
using Track = Enums::SeasonPassRewardType;
using State = PassRewardCell::State;

/// What a claim is reported as, by track.
constexpr std::array kClaimElements{"normal_reward_btn", "epic_reward_btn", "legendary_reward_btn"};

/// Whether the pass runs in the gold pass's tab rather than in the season pass's.
bool IsInGoldTab(SeasonPassType pass) { return pass == SeasonPassDataArchive::Instance()->CurrentGoldPassType; }

// Gives the archive's own record, not a copy, so that a claim made through it lasts. A step
// without a record throws.
SeasonPassDataArchive::SeasonPass& RecordOf(SeasonPassType pass, int step) {
    return SeasonPassDataArchive::Instance()->GetSeasonPassDict(pass)->at(step);
}

}  // namespace

SeasonPassProgress::SeasonPassProgress(SeasonPassType pass) {
    const auto passes = SeasonPassDataArchive::Instance();
    const auto& steps = SeasonPassConfig::SeasonPassDict.at(pass);
    const int lastStep = SeasonPassConfig::lastStepDict.at(pass);
    // With step 4 reached of 30 the next is 5; at step 30 it stays 30, so the target lookup below
    // finds a row.
    nextStep = std::min(passes->GetSeasonPassStep(pass) + 1, lastStep);
    points = std::min(passes->GetSeasonPassPoint(pass), steps.at(lastStep).step_point);
    target = steps.at(nextStep).step_point;
}

// 120 points towards 200 give 0.6. A target of 0 counts as full, which also avoids dividing by it.
float SeasonPassProgress::Share() const {
    return target > 0 ? std::clamp(static_cast<float>(points) / static_cast<float>(target), 0.f, 1.f) : 1;
}

// Whatever is not Epic gets the second product, so ask for bought tracks only.
Enums::ProductType SeasonPassProduct(SeasonPassType pass, Track track) {
    const auto* row = SeasonPassTypeConfig::SeasonPassTypeDict.Find(pass);
    if (!row) return Enums::ProductType::None;
    return static_cast<Enums::ProductType>(track == Track::Epic ? row->pass_1_purchase_id : row->pass_2_purchase_id);
}

std::string SeasonPassProductName(SeasonPassType pass, Track track) {
    const auto texts = LocalizationManager::Instance();
    return fmt::format("{} · {}", texts->GetText(IsInGoldTab(pass) ? "pass_gold_title" : "pass_season_title"),
                       texts->GetText(track == Track::Legendary ? "pass_track_legendary" : "pass_track_epic"));
}

// Taps are hooked once, though a line may be given another pass or step later: Claim reads both
// when the tap comes.
void SeasonPassLine::OnCreate() {
    for (const Track track : kSeasonPassTracks) {
        OnTap(rewards[static_cast<size_t>(track)]->button, this, [this, track] { Claim(track); });
    }
}

void SeasonPassLine::Initialize(SeasonPassType shownPass, int shownStep, Action onRefresh) {
    passType = shownPass;
    step = shownStep;
    OnSeasonPassUIRefresh = std::move(onRefresh);
    RefreshUI();
}

void SeasonPassLine::RefreshUI() {
    for (const Track track : kSeasonPassTracks) {
        PassRewardCell& cell = *rewards[static_cast<size_t>(track)];
        cell.Show(RewardOf(track), StateOf(track));
        // Comes after Show so that the button ends up off for a reward that cannot be taken.
        if (StateOf(track) != State::Claimable) cell.button->interactable = false;
    }
    stepBadge->Show(step, SeasonPassDataArchive::Instance()->GetSeasonPassStep(passType) >= step);
}

ItemCount SeasonPassLine::RewardOf(Track track) const {
    const auto& row = SeasonPassConfig::SeasonPassDict.at(passType).at(step);
    return std::array{row.normal_reward, row.epic_reward, row.legendary_reward}[static_cast<size_t>(track)];
}

State SeasonPassLine::StateOf(Track track) const {
    const bool isReached = SeasonPassDataArchive::Instance()->GetSeasonPassStep(passType) >= step;
    const bool isOwned = SeasonPassDataArchive::IsTrackOwned(passType, track);
    // A track that is not owned shows its lock, whatever its record says was taken.
    if (isReached && !isOwned) return State::Locked;
    return PassRewardCell::StateOf(isReached, isOwned, RecordOf(passType, step).IsReceived(track));
}

void SeasonPassLine::Claim(Track track) {
    // Asked again at the tap, because the state may have changed since the cell was drawn.
    if (StateOf(track) != State::Claimable) return;
    // Holds references to this call's values, so it must run before Claim returns.
    const auto grant = [&] {
        RecordOf(passType, step).ReceiveReward(passType, track);
        PollenEventController::TrackClick("season_pass_claim", kClaimElements[static_cast<size_t>(track)]);
    };
    // The refresh action is copied because running it initializes this very line again, which
    // replaces the member while the call is still going on.
    ClaimPassReward(this, RewardOf(track), grant, [refresh = OnSeasonPassUIRefresh] {
        MainMenuUIController::Instance()->RefreshSeasonPassIcon();
        refresh();
    });
}

void SeasonPassTrackOffer::OnCreate() {
    OneTimeSale::OnCreate();
    buyButton->OnClick.Add(this, [this] { ReportClick(); });
}

// The epic button in the gold tab reports "gold_pass_buy_track" with "epic_gold_pass_buy_btn".
void SeasonPassTrackOffer::ReportClick() const {
    const char* slot = IsInGoldTab(passType) ? "gold_pass" : "season_pass";
    const char* level = track == Track::Legendary ? "legendary" : "epic";
    PollenEventController::TrackClick(fmt::format("{}_buy_track", slot), fmt::format("{}_{}_buy_btn", level, slot));
}

// The pass is stored first, as the name of the bought product is made from it; the buttons are
// refreshed last, once the product on sale is set.
void SeasonPassTrackOffer::Show(SeasonPassType pass) {
    passType = pass;
    Sell(SeasonPassProduct(pass, track));
    RefreshUI();
}

void SeasonPassTrackOffer::RefreshUI() {
    buyButton->SetActive(CanBuy());
    ownedObject->SetActive(!CanBuy());
}

void SeasonPassTrackOffer::ShowPurchase(const RewardList&) { SeasonPassUIController::Instance()->ShowPurchase(); }

}  // namespace bf
