/*
 * Keeps the player's balances in memory between loading the player record and writing it back. One
 * table of currencies drives this: it gives the record field of a balance, the analytics senders
 * for gains and losses, and whether a change is counted out on screen. SetData has to run first,
 * since it creates the controllers that Of, WriteTo and the exchanges look up. From then on Add
 * changes a balance at once, and Refresh shows the change later from the previous and current
 * balance.
 */
#include "data/wallet/WalletDataArchive.h"

#include <algorithm>

#include "data/collection/CollectionDataArchive.h"
#include "data/player/ResponsePlayerData.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/quests/DailyChallengeDataArchive.h"
#include "data/quests/WeeklyChallengeDataArchive.h"
#include "services/analytics/PollenEventController.h"
#include "support/math/Counts.h"

namespace bf {
namespace {

using Analytics = PollenEventController;
using Item = Enums::ItemIndex;
using PlayerRecord = PlayerDataArchive::ResponsePlayerData;
using Sender = std::function<void(int amount, int balanceBefore, const std::string& reason)>;

constexpr int kCountingSteps = 10;

// One row of the table below. A currency needs its row to be loaded, saved, changed or shown,
// because all of these go through the table.
struct Currency {
    Item kind;
    const char* nodeName;
    int PlayerRecord::*field;  ///< Null for gold, whose field is wider.
    // An empty sender means that the change goes unreported, as with rainbow gems and master
    // cards.
    Sender reportGain = nullptr;
    Sender reportLoss = nullptr;
    bool isCounted = false;  ///< A change is shown by counting to the new balance.
};

// clang-format off
const Currency kCurrencies[] = {
    {Item::Gold, "Coin", nullptr, Analytics::SoftIncome, Analytics::SoftOutcome, true},
    {Item::TraitPoint, "TraitPoint", &PlayerRecord::trait_point, Analytics::GreenTraitIncome, Analytics::GreenTraitOutcome, true},
    {Item::High_TraitPoint, "HighTraitPoint", &PlayerRecord::high_trait_point, Analytics::PurpleTraitIncome, Analytics::PurpleTraitOutcome, true},
    {Item::Energy, "Energy", &PlayerRecord::energy, Analytics::HardIncome, Analytics::HardOutcome, true},
    {Item::Stone, "Stone", &PlayerRecord::stone, Analytics::StoneIncome, Analytics::StoneOutcome, true},
    {Item::Gem_Red, "Gem_Red", &PlayerRecord::gem_red, Analytics::RedGemIncome, Analytics::RedGemOutcome},
    {Item::Gem_Yellow, "Gem_Yellow", &PlayerRecord::gem_yellow, Analytics::YellowGemIncome, Analytics::YellowGemOutcome},
    {Item::Gem_Green, "Gem_Green", &PlayerRecord::gem_green, Analytics::GreenGemIncome, Analytics::GreenGemOutcome},
    {Item::Gem_Blue, "Gem_Blue", &PlayerRecord::gem_blue, Analytics::BlueGemIncome, Analytics::BlueGemOutcome},
    {Item::Gem_Purple, "Gem_Purple", &PlayerRecord::gem_purple, Analytics::PurpleGemIncome, Analytics::PurpleGemOutcome},
    {Item::Gem_Rainbow, "Gem_Rainbow", &PlayerRecord::gem_rainbow},
    {Item::Normal_Currency, "Normal_Currency", &PlayerRecord::normal_currency, Analytics::NormalCurrencyIncome, Analytics::NormalCurrencyOutcome},
    {Item::Rare_Currency, "Rare_Currency", &PlayerRecord::rare_currency, Analytics::RareCurrencyIncome, Analytics::RareCurrencyOutcome},
    {Item::Epic_Currency, "Epic_Currency", &PlayerRecord::epic_currency, Analytics::EpicCurrencyIncome, Analytics::EpicCurrencyOutcome},
    {Item::Normal_Master_Card, "Normal_Master_Card", &PlayerRecord::normal_master_card},
    {Item::Rare_Master_Card, "Rare_Master_Card", &PlayerRecord::rare_master_card},
    {Item::Epic_Master_Card, "Epic_Master_Card", &PlayerRecord::epic_master_card},
    {Item::Noads_Ticket, "Noads_Ticket", &PlayerRecord::noads_ticket, Analytics::NoadsTicketIncome, Analytics::NoadsTicketOutcome, true},
    {Item::Diamond, "Diamond", &PlayerRecord::diamond, Analytics::DiamondIncome, Analytics::DiamondOutcome, true},
    {Item::Silver_key, "Silver_Key", &PlayerRecord::silver_key, Analytics::SilverKeyIncome, Analytics::SilverKeyOutcome},
    {Item::Gold_Key, "Gold_Key", &PlayerRecord::gold_key, Analytics::GoldKeyIncome, Analytics::GoldKeyOutcome},
    {Item::Diamond_Key, "Diamond_Key", &PlayerRecord::diamond_key, Analytics::DiamondKeyIncome, Analytics::DiamondKeyOutcome, true},
    {Item::Token, "Token", &PlayerRecord::token, Analytics::TokenIncome, Analytics::TokenOutcome, true},
};
// clang-format on

const Currency* FindCurrency(Item kind) {
    const auto found = std::ranges::find(kCurrencies, kind, &Currency::kind);
    // Null stands for a kind outside the table. Add and Refresh use the result without a check, so
    // a controller must have been loaded with a kind from the table.
    return found != std::end(kCurrencies) ? found : nullptr;
}

struct ExchangeRate {
    Item kind;
    int diamondsEach;
};

// Empties each listed currency and pays for all of them in one gain. With rates of 9 and 27, 4 red
// and 2 blue gems give 36 + 54 = 90 diamonds. If there was nothing to exchange, the final Add gets
// 0 and returns before it reports anything.
void ExchangeForDiamonds(std::initializer_list<ExchangeRate> rates, const std::string& reason) {
    int64_t diamonds = 0;
    for (const auto& [kind, diamondsEach] : rates) {
        WealthController& currency = WalletDataArchive::Of(kind);
        const int balance = currency.Value();
        // A balance can be below zero, as Add has no floor; exchanging it would take diamonds
        // away.
        if (balance <= 0) continue;
        currency.Add(-balance, reason);
        // The product is figured in 64 bits and cut to a count only once, after the sum.
        diamonds += int64_t{balance} * diamondsEach;
    }
    WalletDataArchive::Of(Item::Diamond).Add(SaturatedCount(diamonds), reason);
}

/// The balance shown at one step of the count, figured as the top bar always has: in single precision and cut
/// towards zero, so that 25 spent shows 9 at the sixth step. The last step shows the balance itself, also where it is
/// too large for single precision.
int CountedBalance(int from, int to, int step) {
    if (step >= kCountingSteps) return to;
    const float t = std::clamp(static_cast<float>(step) / kCountingSteps, 0.0f, 1.0f);
    const float start = static_cast<float>(from);
    const float shown = start + (static_cast<float>(to) - start) * t;
    // Rounding to single precision can carry a huge balance past the largest count, so it is
    // clamped in double before the cast to int.
    return static_cast<int>(std::clamp<double>(shown, -kLargestCount, kLargestCount));
}

}  // namespace

// Starts the controller afresh for a record: listeners of OnRefreshWealth are dropped and have to
// subscribe again, and a negative balance is taken as 0. Both balances start equal, so there is no
// change to show yet.
void WealthController::Load(Item kind, int balance) {
    OnRefreshWealth.Clear();
    ItemIndex = kind;
    prev_wealth = current_wealth = std::max(balance, 0);
}

void WealthController::Add(int amount, const std::string& param) {
    if (amount == 0) return;
    // Only the latest change is remembered: from 100, spending 30 and then 20 before a Refresh
    // counts from 70 to 50.
    prev_wealth = current_wealth;
    current_wealth = AddToCount(current_wealth, amount);

    constexpr int kFull = BFR::Constants::AutoEnergyMax;
    // Only the spending that takes energy from full or above to below full resets the refill time.
    // Further spending below full leaves it alone.
    if (ItemIndex == Item::Energy && prev_wealth >= kFull && current_wealth < kFull) {
        PlayerDataArchive::Instance()->ResetLastEnergyRefillTime();
    }

    const Currency& currency = *FindCurrency(ItemIndex);
    // The amount is bounded first because std::abs has no valid result for the smallest int.
    const int size = std::abs(SaturatedCount(amount));
    // Senders get a positive size and the balance before the change: Add(-5) at 20 calls
    // reportLoss with 5 and 20.
    if (const Sender& report = amount > 0 ? currency.reportGain : currency.reportLoss) report(size, prev_wealth, param);
    if (amount < 0) CountSpending(size);
    PlayerDataArchive::MarkDirty();
}

// Passes a loss, as a positive amount, to the missions that count it. Energy and diamonds are the
// only currencies with such missions here.
void WealthController::CountSpending(int amount) const {
    if (ItemIndex == Item::Energy) {
        ChallengeDataArchive::Instance()->RenewalWithValue(Enums::ChallengeClearType::TotalEnergyConsumed, amount);
        DailyChallengeDataArchive::Instance()->RenewalDailyChallenge(Enums::DailyChallengeType::UseEnergy, amount);
        WeeklyChallengeDataArchive::Instance()->RenewalWeeklyChallenge(Enums::WeeklyChallengeType::UseEnergy, amount);
    } else if (ItemIndex == Item::Diamond) {
        CollectionDataArchive::Instance()->AddMissionCount(Enums::CollectionMission::UseDiamond, amount);
    }
}

void WealthController::Refresh() {
    if (!FindCurrency(ItemIndex)->isCounted) {
        OnRefreshWealth();
        return;
    }
    // A count still running is stopped first, or two would raise OnCounting in turn with different
    // numbers.
    coroutineCountingWealth.Stop();
    coroutineCountingWealth = StartRoutine(CountToBalance());
}

Routine WealthController::CountToBalance() {
    // Both ends are fixed for the whole count, so an Add in the middle does not bend it. From 200
    // to 100, step 0 shows 200, step 5 shows 150 and step 10 shows 100.
    const int from = prev_wealth;
    const int to = current_wealth;
    for (int step = 0; step <= kCountingSteps; ++step) {
        OnCounting(CountedBalance(from, to, step));
        co_await WaitFrame();
    }
    // With the two balances equal again, another Refresh without a new change stays at the balance
    // and does not replay the count.
    prev_wealth = current_wealth;
    OnRefreshWealth();
}

WealthController& WalletDataArchive::Of(Item currency) { return *Instance()->WalletDict.at(currency); }

bool WalletDataArchive::IsCurrency(Item kind) { return FindCurrency(kind) != nullptr; }

void WalletDataArchive::SetData(const PlayerRecord& record) {
    for (const Currency& currency : kCurrencies) {
        Ref<WealthController>& controller = WalletDict[currency.kind];
        // A controller is made once and reused by later loads, so references obtained from Of stay
        // valid when a new record arrives.
        if (!controller) controller = GetNode().AddChild(currency.nodeName).Add<WealthController>();
        controller->Load(currency.kind, currency.field ? record.*currency.field : SaturatedCount(record.coin));
    }
    // A record with 500 coins more than the largest count leaves 500 here. If 200 are then spent,
    // WriteTo stores the largest count less 200, plus these 500.
    goldBeyondBalance = std::max<int64_t>(record.coin - kLargestCount, 0);
}

// The reverse of SetData; record fields that belong to no currency are left as they are.
void WalletDataArchive::WriteTo(PlayerRecord& record) const {
    record.coin = WalletDict.at(Item::Gold)->Value() + goldBeyondBalance;
    for (const Currency& currency : kCurrencies) {
        if (currency.field) record.*currency.field = WalletDict.at(currency.kind)->Value();
    }
}

void WalletDataArchive::ExchangeMasterCard() {
    // 3 normal and 2 epic cards give 50 diamonds. The cards have no senders, so only the diamond
    // gain is reported under this reason.
    ExchangeForDiamonds({{Item::Normal_Master_Card, 10}, {Item::Rare_Master_Card, 10}, {Item::Epic_Master_Card, 10}},
                        "exchange_master_card");
}

// Calling it again is harmless: the gems are at 0 by then and are skipped.
void WalletDataArchive::ExchangeHeroShard() {
    ExchangeForDiamonds(
        {{Item::Gem_Red, 9}, {Item::Gem_Yellow, 9}, {Item::Gem_Green, 9}, {Item::Gem_Blue, 27}, {Item::Gem_Purple, 27}},
        "exchange_hero_shard");
}

}  // namespace bf
