#pragma once

#include <cstdint>
#include <string>

#include "data/player/PlayerDataArchive.h"

namespace bf {

/// The balance of one currency. `Add` changes it without redrawing anything; the screen that made the change calls
/// `Refresh` later, as a rule once its save has succeeded.
class WealthController : public Component {
public:
    Enums::ItemIndex ItemIndex = Enums::ItemIndex::Gold;
    /// Raised when a change is shown, for screens that display the currency outside the top bar.
    Event<> OnRefreshWealth;
    /// Raised each frame of the counting animation with the number that the top bar should show.
    Event<int> OnCounting;

    int Value() const { return current_wealth; }
    /// Adds a signed amount and reports it under the reason `param`, such as "stage_enter". There is no floor: the
    /// caller checks the balance before spending.
    void Add(int amount, const std::string& param);
    /// Shows the last change: counts up or down in the top bar if the currency does that, then raises the event.
    void Refresh();

private:
    friend class WalletDataArchive;

    void Load(Enums::ItemIndex kind, int balance);
    void CountSpending(int amount) const;
    Routine CountToBalance();

    int prev_wealth = 0;
    int current_wealth = 0;
    RoutineHandle coroutineCountingWealth;
};

/// The player's 23 currencies. It has no record of its own: the balances are fields of "player".
class WalletDataArchive : public DataArchive<WalletDataArchive> {
public:
    OrderedMap<Enums::ItemIndex, Ref<WealthController>> WalletDict;

    /// The controller of a currency, as in `WalletDataArchive::Of(ItemIndex::Gold).Value()`. Throws for other kinds.
    static WealthController& Of(Enums::ItemIndex currency);
    /// Whether the wallet holds this item kind; tickets, cards, pieces and the like live in other archives.
    static bool IsCurrency(Enums::ItemIndex kind);

    void SetData(const PlayerDataArchive::ResponsePlayerData& record);
    void WriteTo(PlayerDataArchive::ResponsePlayerData& record) const;

    /// Turns all master cards, a retired currency, into diamonds.
    void ExchangeMasterCard();
    /// Turns all hero gems, a retired currency, into diamonds. Rainbow gems stay.
    void ExchangeHeroShard();

private:
    /// The record keeps gold in 64 bits and the balance in 32: what a record holds beyond the largest balance is
    /// written back beside it, so that no save loses it.
    int64_t goldBeyondBalance = 0;
};

}  // namespace bf
