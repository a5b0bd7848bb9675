/*
 * Runs the daily shop: its slots, which are drawn anew every eight hours, and its ad and gold
 * tickets, which are refilled once a day. SetData restores the record without drawing anything;
 * the two Refresh methods then compare the stored times with the calendar, renew what is due and
 * arm a timer for the next turn. BuyProduct hands out a slot's item, and CheckSlotData replaces
 * offers of pieces that the player no longer needs.
 */
#include "data/shop/DailyShopDataArchive.h"

#include "config/shop/AdsControllerConfig.h"
#include "config/shop/DailyShopConfig.h"
#include "core/Constants.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/quests/QuestBoard.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/time/Calendar.h"
#include "support/math/Counts.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {
namespace {

using Enums::ItemIndex;
using ShopSlot = DailyShopDataArchive::DailyShop;

// Rolls fall at 0, 8 and 16 o'clock.
constexpr int kHoursPerRoll = 8;

void MarkDirty() { BFNetworkManager::PrepareForSave(DailyShopDataArchive::dbkey); }

/// A draw that no purchase pays for is written at once: the offers that the player has seen are the ones that the
/// next start finds, however the game ends.
void SaveDraw() { BFNetworkManager::SaveWhatTheGameDid(); }

void Reroll(ShopSlot& slot) {
    const int product =
        DailyShopConfig::GetSlotItem(slot.slot_idx, StageDataArchive::Instance()->BestStageIndex_Normal);
    // Building the slot anew also clears its bought mark and its count of watched ads; only the
    // slot number is carried over.
    slot = {.slot_idx = slot.slot_idx, .product_idx = product};
    MarkDirty();
}

// Pieces serve to unlock their unit, skill or hero here, so they count as needless once it is
// owned. Other kinds are never needless.
bool OffersNeedlessPieces(const DailyShopConfig::DailyShop& product) {
    const int id = product.include_item.idx;
    switch (product.include_type) {
        case ItemIndex::Unit_Piece: return UnitDataArchive::Instance()->IsUnlocked(id);
        case ItemIndex::Skill_Piece: return SkillDataArchive::Instance()->IsUnlocked(Enums::Skill(id));
        case ItemIndex::Hero_Piece: return HeroDataArchive::Instance()->IsUnlocked(Enums::HeroType(id));
        default: return false;
    }
}

/// For the kinds that belong to a card, unit, skill or hero, the table holds that id in place of the kind.
ItemCount ItemOf(const DailyShopConfig::DailyShop& product) {
    switch (product.include_type) {
        case ItemIndex::Card:
        case ItemIndex::Unit_Piece:
        case ItemIndex::Skill_Piece:
        case ItemIndex::Skill_Exp:
        case ItemIndex::Hero_Piece: return {product.include_type, product.include_item.cnt, product.include_item.idx};
        default: return product.include_item;
    }
}

}  // namespace

std::optional<ItemCount> DailyShopDataArchive::DailyShop::Item() const {
    const auto* product = DailyShopConfig::DailyShopDict.Find(product_idx);
    return product ? std::optional(ItemOf(*product)) : std::nullopt;
}

void DailyShopDataArchive::DailyShop::BuyProduct() {
    const auto item = Item();
    // A slot already bought, or one whose product the table lacks, gives nothing and counts for
    // nothing.
    if (is_buy || !item) return;
    const bool isAdSlot = slot_idx == DailyShopAdsSlotIndex;
    // An ordinary slot is bought at once, and the short circuit leaves its ad count alone. The ad
    // slot closes only when the count reaches the limit: with a limit of 3, the first two calls
    // leave it open and the third marks it bought, and each of the three gives the item.
    is_buy = !isAdSlot ||
             ++watch_ad_count >= AdsControllerConfig::AdsControllerDict.at(Enums::AdsType::DailyShopAdsProduct).use;
    ChallengeDataArchive::Instance()->RenewalWithValue(Enums::ChallengeClearType::DailyShopPurchaseCount, 1);
    QuestBoard::AdvanceBoth(Enums::DailyChallengeType::BuyProduct, 1);
    ItemConfig::ReceiveReward(*item, isAdSlot ? "daily_shop_ads_product_" : "daily_shop_buy_product_");
    MarkDirty();
}

void DailyShopDataArchive::SetData(const std::optional<ResponseDailyShop>& record) {
    // Stays false until RefreshDailyShop_Slot first runs, which keeps TurnAgain from acting on a
    // record that has only been loaded.
    isDailyShopInitialized = false;
    for (int slot = 1; slot <= BFR::Constants::DailyShopSlotCount; ++slot) DailyShopDict[slot] = {.slot_idx = slot};

    const ResponseDailyShop stored = record.value_or(ResponseDailyShop{});
    for (const ShopSlot& row : stored.slots) {
        ShopSlot* slot = DailyShopDict.Find(row.slot_idx);
        // A row for an unknown slot or product is skipped, and the slot keeps the default entry
        // made above.
        if (!slot || !row.Item()) continue;
        *slot = row;
        slot->watch_ad_count = StoredCount(row.watch_ad_count);
    }
    NextDailyShopRefreshAt = stored.next_daily_shop_refresh_at;
    LastDailyShopTicketRefreshAt = stored.last_daily_shop_ticket_refresh_at;
    using BFR::Constants::DailyShop_AdsTicketCount;
    // A player without a record starts with full tickets.
    AdsTicket.SetValue(record ? StoredCount(record->ads_ticket, DailyShop_AdsTicketCount) : DailyShop_AdsTicketCount);
    GoldTicket.SetValue(record ? record->gold_ticket : BFR::Constants::DailyShop_GoldTicketCount);
}

DailyShopDataArchive::ResponseDailyShop DailyShopDataArchive::GetResponsedata() const {
    return {DailyShopDict.Values(), NextDailyShopRefreshAt, LastDailyShopTicketRefreshAt, AdsTicket.Value(),
            GoldTicket.Value()};
}

bool DailyShopDataArchive::RefreshDailyShop_Slot() {
    isDailyShopInitialized = true;
    // A stored time that had to be held back is a change of its own and needs saving even if no
    // roll is due.
    if (calendar::HoldBack(NextDailyShopRefreshAt, NextRoll())) MarkDirty();
    const bool isDue = NextDailyShopRefreshAt <= calendar::Now();
    if (isDue) {
        // Moving the time on before the timer is armed keeps the same roll from coming due again
        // at once.
        NextDailyShopRefreshAt = NextRoll();
        RefreshSlot();
        ShopUIController::RefreshIfOpen();
    }
    // Armed on every call, due or not. The callback runs this method again, which arms the next
    // turn, so the chain goes on by itself. Only the callback saves the draw here; other callers
    // learn of it from the result.
    slotTurn.Arm(this, NextDailyShopRefreshAt, [this] {
        if (RefreshDailyShop_Slot()) SaveDraw();
    });
    return isDue;
}

bool DailyShopDataArchive::RefreshDailyShop_Ticket() {
    if (calendar::HoldBack(LastDailyShopTicketRefreshAt, calendar::Today())) MarkDirty();
    // Only the dates are compared, so the tickets are refilled at most once a day, whatever the
    // hour.
    const bool isDue = LastDailyShopTicketRefreshAt.Date() < calendar::Today();
    if (isDue) {
        LastDailyShopTicketRefreshAt = calendar::Today();
        RefreshTicket();
        ShopUIController::RefreshIfOpen();
    }
    ticketTurn.Arm(this, LastDailyShopTicketRefreshAt.Date().AddDays(1), [this] { RefreshDailyShop_Ticket(); });
    return isDue;
}

void DailyShopDataArchive::TurnAgain() {
    if (!isDailyShopInitialized) return;
    if (RefreshDailyShop_Slot()) SaveDraw();
    RefreshDailyShop_Ticket();
}

DateTime DailyShopDataArchive::NextRoll() {
    const DateTime now = calendar::Now();
    // The integer division finds the current eight-hour block and the added 1 moves to the end of
    // it. At 13:20 this is (1 + 1) * 8 = 16 o'clock; at 23:10 it is 24 hours, the next midnight.
    // At exactly 8:00 it gives 16:00, so the result always lies after now.
    return now.Date().AddHours((now.Hour() / kHoursPerRoll + 1) * kHoursPerRoll);
}

void DailyShopDataArchive::RefreshTicket() {
    AdsTicket.SetValue(BFR::Constants::DailyShop_AdsTicketCount);
    GoldTicket.SetValue(BFR::Constants::DailyShop_GoldTicketCount);
    MarkDirty();
}

void DailyShopDataArchive::RefreshSlot() {
    // Bought slots are drawn again too, which puts them back on sale.
    for (auto& [number, slot] : DailyShopDict) Reroll(slot);
}

void DailyShopDataArchive::CheckSlotData() {
    bool hasChanged = false;
    for (auto& [number, slot] : DailyShopDict) {
        const auto* product = DailyShopConfig::DailyShopDict.Find(slot.product_idx);
        // A bought slot keeps its product, so that buying the pieces that unlock a hero does not
        // put the slot back on sale. A slot whose product is unknown is always drawn again.
        if (product && (slot.is_buy || !OffersNeedlessPieces(*product))) continue;
        const ShopSlot before = slot;
        Reroll(slot);
        // A slot whose only product is needless draws it again each time: that changes nothing worth a write.
        hasChanged |= slot != before;
    }
    // One write after the loop covers all the slots that changed.
    if (hasChanged) SaveDraw();
}

}  // namespace bf
