/*
 * Shows what a level-up by master cards costs and carries it out. SetOnUI stores the card, its
 * tier and the callback, and fills both sides of the recipe. Confirm works the amounts out again
 * from the stored card, changes the card and the wallet, and commits. Screens, analytics and the
 * opener's callback follow in the commit's callback.
 */
#include "ui/progression/master_card/UseMasterCardUIController.h"

#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "data/wallet/WalletDataArchive.h"
#include "services/analytics/PollenEventController.h"
#include "ui/progression/units/CardItem.h"
#include "ui/progression/units/CardUIController.h"
#include "ui/progression/units/UnitCard.h"
#include "ui/progression/widgets/Progression.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {
namespace {

using Enums::ItemIndex;

// Tiers above those listed have no master card and give an empty result, which callers must check
// before they touch the wallet.
std::optional<ItemIndex> MasterCardOf(Enums::Tier tier) {
    switch (tier) {
        case Enums::Tier::Normal: return ItemIndex::Normal_Master_Card;
        case Enums::Tier::Rare: return ItemIndex::Rare_Master_Card;
        case Enums::Tier::Epic: return ItemIndex::Epic_Master_Card;
        default: return {};
    }
}

// With 10 cards needed and 7 in the gauge this is 3; with 12 in the gauge it is 0, never negative.
int MissingCards(const UnitCard& card) { return std::max(card.NeededExp() - card.Gauge(), 0); }

}  // namespace

void UseMasterCardUIController::OnCreate() {
    PanelController::OnCreate();
    upgradeButton->OnClick.Add(this, &UseMasterCardUIController::Confirm);
    OnTap(closeButton, this, &UseMasterCardUIController::CloseUI);
}

void UseMasterCardUIController::SetOnUI(int cardId, Enums::Tier tier, Action onUpgrade) {
    const UnitCard card(cardId);
    card_id = cardId;
    unit_tier = tier;
    OnUpgrade = std::move(onUpgrade);
    // Kept for the analytics event, which is sent after the upgrade has already changed the card.
    currentGauge = card.Gauge();
    PanelController::SetOnUI();

    beforeCardItem->SetCard_SummonResult(cardId);
    afterCardItem->SetCard_SummonResult(cardId);
    // Levels are stored from 0 and shown from 1: a stored level 4 reads 5 here and 6 on the other
    // side.
    beforeLevelText->Localize("text_lv_num", card.Level() + 1);
    afterLevelText->Localize("text_lv_num", card.Level() + 2);
    masterCardImage->sprite =
        ItemSpriteContainer::Instance()->GetReward2xIcon(MasterCardOf(tier).value_or(ItemIndex::Card));
    masterCardCountText->SetText(fmt::format("x{}", MissingCards(card)));
    costText->SetText(ToText(card.UpgradeCost()));
    // Confirm turns the button off, so each opening has to turn it on again.
    upgradeButton->interactable = true;
}

void UseMasterCardUIController::Confirm() {
    if (purchase::IsUnderWay()) return;
    const UnitCard card(card_id);
    // Level, cost and count must be read before Upgrade below, which changes the card they are
    // computed from.
    const int previousLevel = card.Level();
    const int cost = card.UpgradeCost();
    const int count = MissingCards(card);
    const auto masterCard = MasterCardOf(unit_tier);
    upgradeButton->interactable = false;
    if (masterCard) WalletDataArchive::Of(*masterCard).Add(-count, "unit_upgrade");
    card.state.Upgrade();
    WalletDataArchive::Of(ItemIndex::Gold).Add(-cost, "unit_upgrade");

    // Captures the amounts by value, because it may run after Confirm has returned and its locals
    // are gone.
    const auto onSaved = [this, card, masterCard, count, previousLevel] {
        PlaySfx(&SfxController::Sfx_Levelup);
        WalletDataArchive::Of(ItemIndex::Gold).Refresh();
        if (masterCard) WalletDataArchive::Of(*masterCard).Refresh();
        progression::RefreshTabDots();
        CardUIController::Instance()->RefreshUI();
        PollenEventController::WarriorUpgrade(card.unit.unit_type, false, currentGauge, count,
                                              card.Level() - previousLevel, previousLevel, card.Promotion());
        // The opener may pass no callback, so an empty one is skipped.
        if (OnUpgrade) OnUpgrade();
        CloseUI();
    };
    purchase::Commit(this, onSaved);
}

}  // namespace bf
