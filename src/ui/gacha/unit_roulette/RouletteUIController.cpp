/*
 * Runs the unit roulette from payment to reward window. RefreshUI picks the drop type, fills the
 * slots with the jackpot first, and sets the buttons and the guarantee count. A spin by token or
 * ad goes through SpinProcess, which draws and grants the rewards, picks the slot to stop at and
 * commits; then Spin turns the wheel and FinishSpin shows what was granted. The animation thus
 * decides nothing. `touchBlock` doubles as the spinning flag: while it is active, new spins and
 * redraws are refused.
 */
#include "ui/gacha/unit_roulette/RouletteUIController.h"
#include <cmath>
#include "config/rewards/RouletteConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "core/panel/Controls.h"
#include "core/rewards/InstantRewardUIController.h"
#include "core/widgets/ColorChangeController.h"
#include "data/drop/GuaranteedDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/roulette/RouletteDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/gacha/odds/DropOdds.h"
#include "ui/gacha/odds/ProbabilityPopups.h"
#include "ui/gacha/unit_roulette/TokenUIController.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/progression/units/UnitInfoUIController_New.h"
#include "ui/progression/widgets/Progression.h"
#include "ui/shop/purchase/Countdown.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {

namespace {

using Enums::ItemIndex;
using RotationType = RouletteRewardItem::RotationType;

constexpr auto kAdSpin = Enums::ProductType::Spin_Token_Ads;
constexpr auto kPlacement = purchase::AdPlacement::ad_rewarded_epic_roulette_ads;
constexpr int kJackpotRuleNumber = 1;
constexpr int kManySpins = 10;
constexpr float kFullTurn = 360;

const RouletteConfig::Roulette& CurrentRoulette() {
    return RouletteConfig::RouletteDict.at(RouletteConfig::CurrentRouletteDropType);
}

// Null for a roulette without such a rule, which callers must test.
const NewDropConfig::Guaranteed* JackpotRuleOf(Enums::DropType roulette) {
    return NewDropConfig::GuaranteedDict.Find(NewDropConfig::GetGuaranteedIndex(roulette, kJackpotRuleNumber));
}

/// The drop that the guarantee gives; 0 without one.
int GuaranteedDropOf(Enums::DropType roulette) {
    const auto* rule = JackpotRuleOf(roulette);
    const auto drops = NewDropConfig::DropsOf(rule && !rule->drop_group_idx.empty() ? rule->drop_group_idx.front() : 0);
    return drops.empty() ? 0 : drops.front().idx;
}

// One token is enough to withdraw the ad, even with ad spins left.
bool OffersAd() { return purchase::Balance(ItemIndex::Token) <= 0 && !purchase::IsBoughtOut(kAdSpin); }

void ShowOwnUnit(SkeletonGraphic& view, int unitId) {
    // This is also called for units not owned yet, so `CardDict` needs an entry for each unit on
    // the wheel.
    const auto& card = CardDataArchive::Instance()->CardDict.at(NewCardConfig::GetCardId(unitId));
    progression::ShowUnit(view, unitId, card.promotion_level.Value());
}

std::string CountText(int held, int needed) {
    return LocalizationManager::Instance()->Format("card_get_number", held, needed);
}

void ShowTokenPrice(Button& button, Label& price, int spins) {
    button.interactable = purchase::CanPay({ItemIndex::Token, spins});
    price.SetText(CountText(purchase::Balance(ItemIndex::Token), spins));
    price.GetNode().Get<ColorChangeController>()->SetColor(button.interactable);
}

}  // namespace

void RouletteRewardItem::OnCreate() { OnTap(unitInfoButton, this, &RouletteRewardItem::ShowUnitInfo); }

void RouletteRewardItem::SetReward(const ItemCount& reward) {
    const bool isUnit = reward.Kind() == ItemIndex::Unit_Piece;
    // For unit pieces the factor is the unit's id. Other rewards leave 0, and their info button is
    // hidden, so ShowUnitInfo is not reached by a tap with it.
    unitId = isUnit ? reward.factor : 0;
    unitInfoButton->SetActive(isUnit);
    rewardItem->SetActive(!isUnit);
    if (isUnit) return ShowOwnUnit(*unitSkeleton, unitId);
    rewardItem->SetReward(reward);
}

void RouletteRewardItem::SetRotation(RotationType type) {
    Node& slot = GetNode();
    // A tween still setting the slot upright would work against the rotation set next.
    tween::Kill(slot);
    if (type == RotationType::Play) return slot.SetRotation(originalRotation);
    // The slot's tilt on screen is its own angle plus the wheel's, brought to between -180 and 180
    // so that it turns the short way. With the wheel at -1665 and the slot at -45, the sum is
    // -1710 and the tilt 90; the slot goes to -135, and -1665 - 135 is five whole turns, so it is
    // upright.
    const float tilt = std::remainder(slot.Parent()->Rotation() + slot.Rotation(), kFullTurn);
    tween::Rotate(slot, slot.Rotation() - tilt, 0.1f);
}

void RouletteRewardItem::ShowUnitInfo() const {
    UnitInfoUIController_New::Instance()->SetOnUI(NewCardConfig::GetCardId(unitId), true,
                                                  UnitInfoUIController_New::Tab::Preview);
}

int RouletteUIController::FeaturedUnitId() {
    const bool isDragonFighter = CurrentRoulette().roulette_type == Enums::RouletteType::DragonFighter;
    return UnitConfig::GetUnitId(isDragonFighter ? Enums::UnitType::DragonFighter : Enums::UnitType::Freischutz);
}

bool RouletteUIController::HasFreeToken() {
    return RouletteDataArchive::Instance()->RouletteData.GetFreeTokenCount < RouletteConfig::FreeTokenCount;
}

// The minimum date stands for a roulette with no reset, and the timer is hidden then.
bool RouletteUIController::IsRotating() { return RouletteConfig::resetTime != DateTime::Min(); }

void RouletteUIController::RefreshIfOpen() {
    // The panel may not exist yet, so the instance is tested before it is asked whether it is
    // open.
    if (const auto wheel = Instance(); wheel && wheel->IsOpen()) wheel->RefreshUI();
    if (const auto tokens = TokenUIController::Instance(); tokens && tokens->IsOpen()) tokens->RefreshUI();
}

void RouletteUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &RouletteUIController::CloseUI);
    // `dropType` is read at the tap, so the popup follows a roulette that changed after creation.
    OnTap(infoButton, this, [this] { informationUI->SetOnUI(dropType); });
    OnTap(ads_button, this, &RouletteUIController::SpinForAd);
    OnTap(spin_1_button, this, [this] { SpinForTokens(1); });
    OnTap(spin_10_button, this, [this] { SpinForTokens(kManySpins); });
    OnTap(tokenShopButton, this, [] { TokenUIController::Instance()->SetOnUI(); });
    PlayerDataArchive::Instance()->OnRemainUnitRouletteResetTime.Add(this, &RouletteUIController::RefreshTimer);
}

void RouletteUIController::SetOnUI() {
    PanelController::SetOnUI();
    TopUIController::Instance()->SetTopUI(TopUIController::TopState::Roulette);
    // The block must go before RefreshUI, which returns at once while it is active. The wheel is
    // likewise set to 0 before TurnSlots, which works out each slot's tilt from the wheel's angle.
    touchBlock->SetActive(false);
    rouletteRect->SetRotation(0);
    TurnSlots(RotationType::Ready);
    RefreshUI();
    if (OffersAd()) PollenEventController::RewardedOffer(kPlacement);
}

void RouletteUIController::CloseUI() {
    TopUIController::Instance()->SetTopUI(TopUIController::TopState::Main);
    PanelController::CloseUI();
}

void RouletteUIController::RefreshUI() {
    // The wheel keeps the slots that a spin was drawn from, and is refreshed when it stops.
    if (IsSpinning()) return;
    SetReward();
    SetButton();
    SetGuaranteed();
    timerObject->SetActive(IsRotating());
}

void RouletteUIController::SetReward() {
    const int unitId = FeaturedUnitId();
    const bool isOwned = UnitDataArchive::Instance()->IsUnlocked(unitId);
    // Owning the featured unit switches to another drop type. This comes first because the slots
    // below, the guarantee count and the spins all go by `dropType`.
    dropType = isOwned ? Enums::DropType(CurrentRoulette().roulette_change_best_num) : CurrentRoulette().drop_type;
    ShowOwnUnit(*featuredArtwork, unitId);
    featuredName->LocalizeByKey(fmt::format("unit_name_{}", unitId));

    const int jackpotDropIndex = RouletteConfig::RouletteDict.at(dropType).roulette_best_id;
    std::vector<DropOdds> drops = OddsOfGroup(WheelGroupOf(dropType));
    // The jackpot moves to the front and the others keep their order: A, B, jackpot, C becomes
    // jackpot, A, B, C. StopSlot relies on slot 0 being the jackpot.
    std::stable_partition(drops.begin(), drops.end(),
                          [&](const DropOdds& odds) { return odds.drop.idx == jackpotDropIndex; });
    // The shorter list sets the limit: drops beyond the last slot are not shown, and slots beyond
    // the last drop keep what they had.
    for (size_t slot = 0; slot < std::min(drops.size(), rewardItemList.size()); ++slot) {
        rewardItemList[slot]->dropIndex = drops[slot].drop.idx;
        rewardItemList[slot]->SetReward(drops[slot].drop.value);
    }
}

void RouletteUIController::SetButton() {
    ads_button->SetActive(OffersAd());
    // The ad button and the single spin take turns, so exactly one of them is active. The ten-spin
    // button stays and is merely disabled when tokens are short.
    spin_1_button->SetActive(!OffersAd());
    adsCount_TMP->SetText(CountText(purchase::Remaining(kAdSpin), purchase::Row(kAdSpin).purchase_max));
    ShowTokenPrice(*spin_1_button, *spin_1_TMP, 1);
    ShowTokenPrice(*spin_10_button, *spin_10_TMP, kManySpins);
    tokenShopNotiObject->SetActive(HasFreeToken());
}

void RouletteUIController::SetGuaranteed() {
    const auto* rule = JackpotRuleOf(dropType);
    guaranteedCount_TMP->SetActive(rule != nullptr);
    if (!rule) return;
    const int spins = GuaranteedDataArchive::Instance()->GuaranteedDict.ValueOr(rule->idx);
    // With a guarantee at 50 and 47 spins counted, this shows 3. It does not go below 1, as the
    // next spin is the soonest that can win.
    guaranteedCount_TMP->Localize("unit_roullete_guarantee_spin_num", std::max(1, rule->guaranteed_count - spins));
}

void RouletteUIController::RefreshTimer(TimeSpan remaining) { ShowCountdown(timerTMP, remaining); }

void RouletteUIController::SpinForTokens(int spins) {
    // The room check comes after the silent ones because it may show a toast, and payment comes
    // last so that a refused spin costs nothing.
    if (IsSpinning() || purchase::IsUnderWay() || !HasRoomFor(spins)) return;
    if (purchase::Pay({ItemIndex::Token, spins}, "roulette_spin")) SpinProcess(spins);
}

void RouletteUIController::SpinForAd() {
    if (IsSpinning() || purchase::IsUnderWay() || !OffersAd() || !HasRoomFor(1)) return;
    // The ad spin is recorded in the callback, together with the spin it pays for, and not when
    // the button is tapped.
    purchase::WatchAd(this, kPlacement, ads_button, [this] {
        purchase::Record(kAdSpin).BuyPackage();
        SpinProcess(1);
    });
}

bool RouletteUIController::HasRoomFor(int spins) const {
    // The room is measured against the most that the spins could win, since the draw happens only
    // after payment.
    return purchase::HasRoomFor(NewDropConfig::MostOf(dropType, spins));
}

void RouletteUIController::SpinProcess(int spins) {
    // From here IsSpinning is true, so RefreshUI leaves the slots alone until FinishSpin and their
    // drop indices still match the draw.
    touchBlock->SetActive(true);
    // The token balance is redrawn at once, as it was spent. Gold and diamonds wait for
    // FinishSpin, or the top bar would give away the win before the wheel stops.
    WalletDataArchive::Of(ItemIndex::Token).Refresh();

    RewardList drawn;
    std::vector<int> dropIndexList;
    for (int spin = 0; spin < spins; ++spin) {
        // Ten spins go through the box one at a time, and the groups are looked up afresh after
        // each step, so a guarantee can fall due in the middle of them.
        GuaranteedDataArchive::Instance()->UseDropBox(dropType, 1);
        const std::vector<int> groups = NewDropConfig::GetGuaranteedRandomGroupIndex(dropType, false);
        std::vector<int> drawnIds;
        std::ranges::copy(NewDropConfig::GetRandomReward(groups, {}, dropType, drawnIds), std::back_inserter(drawn));
        std::ranges::copy(drawnIds, std::back_inserter(dropIndexList));
    }
    DuplicateRewards duplicates;
    // What is granted can differ from what was drawn, because of duplicates. The reward window
    // shows the granted list, while the wheel stops by the drawn ids.
    const RewardList granted = NewDropConfig::ReceiveReward(dropType, drawn, duplicates);
    SetButton();
    // The slot is worked out now, as the lambda is made, and the wheel starts from the commit's
    // callback.
    purchase::Commit(this, [this, granted, slot = StopSlot(dropIndexList)] { Spin(slot, granted); });
}

/// The jackpot's slot if it was won, and else that of the highest drop won.
int RouletteUIController::StopSlot(const std::vector<int>& dropIndexList) const {
    const auto isWon = [&](int dropId) { return Contains(dropIndexList, dropId); };
    // The guaranteed drop may have another index than the jackpot on the wheel, so either of them
    // leads to slot 0.
    if (isWon(rewardItemList.front()->dropIndex) || isWon(GuaranteedDropOf(dropType))) return 0;
    // The search runs down from the last slot: with slots 2 and 5 won, it passes 7 and 6 and stops
    // at 5. It ends at slot 1 even without a match, so the wheel does not point at a jackpot that
    // was not won.
    int slot = Count(rewardItemList) - 1;
    while (slot > 1 && !isWon(rewardItemList[slot]->dropIndex)) --slot;
    return slot;
}

void RouletteUIController::Spin(int slot, const RewardList& totalRewardList) {
    // The target below is an absolute angle, so each spin has to start from 0 to make the same
    // number of turns.
    rouletteRect->SetRotation(0);
    TurnSlots(RotationType::Play);
    // Slot 3 of 8 gives 4 + 5/8 = 4.625 turns, or -1665 degrees, which brings it to the top. Slot
    // 0 gives five whole turns. The cast keeps the division from being cut to a whole number.
    const float turns = spinCount + static_cast<float>(kSlots - slot) / kSlots;
    tween::Rotate(rouletteRect, -turns * kFullTurn, duration)
        .SetEase(Ease::OutQuart)
        .OnComplete([this, totalRewardList] { FinishSpin(totalRewardList); });
}

void RouletteUIController::FinishSpin(const RewardList& totalRewardList) {
    // The flag is cleared before RefreshUI, which would otherwise return without redrawing. The
    // slots are set upright here because their tilt depends on where the wheel stopped.
    touchBlock->SetActive(false);
    TurnSlots(RotationType::Ready);
    for (const auto currency : {ItemIndex::Gold, ItemIndex::Diamond}) WalletDataArchive::Of(currency).Refresh();
    RefreshUI();
    InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, {}, totalRewardList);
}

void RouletteUIController::TurnSlots(RotationType type) {
    for (const auto& slot : rewardItemList) slot->SetRotation(type);
}

}  // namespace bf
