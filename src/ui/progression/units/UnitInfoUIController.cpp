/*
 * Runs the unit info screen with its stat and promotion tabs. SetUI stores the card's keys, opens
 * the panel and calls RefreshUI, which goes through SetTab to the refresh of the stat tab. That
 * refresh leaves its verdict in enoughUpgradeGold and useMasterCard, which the level-up tap then
 * obeys. Wallet events redraw the open screen, and purchases redraw it through the callbacks that
 * are passed along with them.
 */
#include "ui/progression/units/UnitInfoUIController.h"

#include "battle/flow/GameManager.h"
#include "core/Constants.h"
#include "core/QuenUtility.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/popups/DefaultPopup.h"
#include "data/wallet/WalletDataArchive.h"
#include "support/collections/Lists.h"
#include "support/text/NumberFormat.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/progression/master_card/UseMasterCardUIController.h"
#include "ui/progression/roster/UnitHeroUIController.h"
#include "ui/progression/units/CardItem.h"
#include "ui/progression/units/CardUIController.h"
#include "ui/progression/units/PromotionSteps.h"
#include "ui/progression/units/UnitCard.h"
#include "ui/progression/units/UnitInfoUIController_New.h"
#include "ui/progression/units/UnitRarityTextPreset.h"
#include "ui/progression/widgets/CostButton.h"
#include "ui/progression/widgets/Progression.h"
#include "ui/progression/widgets/UpgradeGaugeController.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {
namespace {

using Enums::ItemIndex;
using Self = UnitInfoUIController;

constexpr float kWarningSeconds = 1.5f;

ItemIndex MasterCardOf(Enums::Tier tier) {
    return tier == Enums::Tier::Epic   ? ItemIndex::Epic_Master_Card
           : tier == Enums::Tier::Rare ? ItemIndex::Rare_Master_Card
                                       : ItemIndex::Normal_Master_Card;
}

}  // namespace

void UnitInfoUIController::OnCreate() {
    PanelController::OnCreate();
    BindButtons();
    WatchBalances();
}

void UnitInfoUIController::BindButtons() {
    const auto switchTo = [this](Tab tab) {
        return [this, tab] {
            // A tap on the tab that is already open does nothing, so it does not bring the warning
            // bubble up again.
            if (tab != currentTab) SetTab(tab);
        };
    };
    OnTap(statTabButton, this, switchTo(Tab::Stat));
    OnTap(promotionTabButton, this, switchTo(Tab::Promotion));
    OnTap(upgradeButton->button, this, &Self::LevelUp);
    OnTap(promotionButton->button, this, &Self::Promote);
    OnTap(previewButton, this, &Self::OpenPreview);
    OnTap(banNotificationButton, this, &Self::ExplainRaidBan);
    OnTap(buyButton, this, [this] {
        CloseUI();
        OfferUnitForSale(unit_type);
    });
    OnTap(closeButton, this, &Self::CloseUI);
}

void UnitInfoUIController::WatchBalances() {
    for (const auto kind : {ItemIndex::Normal_Currency, ItemIndex::Rare_Currency, ItemIndex::Epic_Currency}) {
        WalletDataArchive::Of(kind).OnRefreshWealth.Add(this, [this] {
            // RefreshUI_Promotion has no check for a closed panel, unlike RefreshUI_Stat, so this
            // listener makes it for both.
            if (!IsOpen()) return;
            RefreshUI_Stat();
            RefreshUI_Promotion();
        });
    }
    for (const auto kind : {ItemIndex::Gold, ItemIndex::Diamond}) {
        WalletDataArchive::Of(kind).OnRefreshWealth.AddOnce(this, &Self::RefreshUI_Stat);
    }
}

Ref<CardUIController> UnitInfoUIController::CardUI_Instance() const { return CardUIController::Instance(); }

void UnitInfoUIController::SetUI(int cardId) {
    // Built first, so that an unknown card throws before the panel opens.
    const UnitCard card(cardId);
    // RefreshUI_Stat returns at once while the panel is closed, so the panel is opened before
    // RefreshUI.
    PanelController::SetOnUI();
    upgradeFx->SetActive(false);
    card_id = cardId;
    unit_id = card.unit.unit_id;
    unit_type = card.unit.unit_type;
    unit_tier = card.unit.unit_tier;
    ShowTopBar();
    RefreshUI();
}

void UnitInfoUIController::ShowTopBar() const {
    const auto topBar = TopUIController::Instance();
    topBar->SetTopUI(TopUIController::TopState::UnitInfo);
    // Both balances depend on unit_tier, so SetUI has to set that before it calls this method.
    topBar->SetOnOff(PromotionCurrencyOf(unit_tier), true);
    topBar->SetOnOff(MasterCardOf(unit_tier), true);
}

void UnitInfoUIController::CloseUI() {
    // Without this check a second call would ask the top bar for its previous state twice.
    if (!IsOpen()) return;
    TopUIController::Instance()->SetPreviousState();
    PanelController::CloseUI();
}

void UnitInfoUIController::RefreshUI() {
    const UnitCard card(card_id);
    rarityPreset->SetRarity(unit_tier, unit_type);
    cardItem->SetCard(card_id);
    nameText->LocalizeByKey(BFR::Constants::GetUnitNameKey(unit_type));
    previewOnObject->SetActive(card.row.info_movie == 1);
    previewOffObject->SetActive(card.row.info_movie != 1);
    ShowAbilities(card);
    // Each full refresh returns to the stat tab, also after a promotion, because Promote passes
    // RefreshUI as its redraw.
    SetTab(Tab::Stat);
    RefreshBanNotificationButton();
}

void UnitInfoUIController::ShowAbilities(const UnitCard& card) {
    const auto& tags = card.unit.info_tag;
    for (int i = 0; i < Count(abilityObjects); ++i) {
        // Lines beyond the unit's tags are hidden: with 2 tags and 3 lines, the third goes off.
        abilityObjects[i]->SetActive(i < Count(tags));
        if (i < Count(tags)) abilityTexts[i]->LocalizeByKey(fmt::format("unit_info_text_{}", tags[i]));
    }
}

void UnitInfoUIController::RefreshBanNotificationButton() {
    banNotificationButton->SetActive(Contains(GameManager::Instance()->RaidBanUnitIdList, unit_id));
}

void UnitInfoUIController::SetTab(Tab tab) {
    currentTab = tab;
    statTabOnObject->SetActive(tab == Tab::Stat);
    statRoot->SetActive(tab == Tab::Stat);
    promotionTabOnObject->SetActive(tab == Tab::Promotion);
    promotionRoot->SetActive(tab == Tab::Promotion);
    if (tab == Tab::Promotion) {
        RefreshUI_Promotion();
    } else {
        RefreshUI_Stat();
    }
}

void UnitInfoUIController::RefreshUI_Stat() {
    if (!IsOpen()) return;
    const UnitCard card(card_id);
    // ShowLevelUpButton reads this member, so it has to be set before that call.
    levelUpExp = card.NeededExp();
    RefreshLockUnitInformation();
    upgradeFx->SetActive(false);
    // The item is redrawn before ShowLevelUpButton, which may then change its gauge to show the
    // master cards.
    cardItem->RefreshUI();
    ShowStats(card);
    ShowLevelUpButton(card);
    RefreshNoti();
}

void UnitInfoUIController::ShowStats(const UnitCard& card) {
    const auto& unit = card.unit;
    const int level = card.Level();
    // The increase is the difference of two rounded figures, so it adds up exactly on screen: 93
    // now and 97 at the next level give (+4). The text stays empty for a locked unit, at the
    // highest level and for a base of 0.
    const auto gain = [&](float base, int increase) {
        const bool canGain = card.ownership.is_unlocked && !card.IsAtMaxLevel() && base > 0;
        return canGain ? fmt::format("(+{})", increase) : "";
    };
    stats.ShowAttack(card.IsHealer(), ToText(card.AttackAt(level)),
                     gain(unit.atk, card.AttackAt(level + 1) - card.AttackAt(level)));
    stats.hp->Show(ToText(card.HpAt(level)), gain(unit.hp, card.HpAt(level + 1) - card.HpAt(level)));
    // Rounds to hundredths first: 1.256 becomes 126 and then 1.26.
    attackSpeedStat->Show(FormatUpTo(QuenUtility::RoundToInt(unit.atk_spd * 100) * 0.01, 2));
    moveSpeedStat->Show(FormatShortest(unit.move_spd));
    attackRangeStat->Show(unit_type == Enums::UnitType::GuardianKnight ? "0" : FormatShortest(unit.atk_range));
}

void UnitInfoUIController::ShowLevelUpButton(const UnitCard& card) {
    const bool isShort = card.Gauge() < levelUpExp;
    // Master cards stand in for missing cards. Below the highest level, with 20 needed and 12
    // held, 8 are missing: 5 master cards leave the unit collecting, while 8 make it ready. With
    // 25 held this is 0, and 0 < 20 - 25 is false, so the unit is ready as well.
    const int masterCards = isShort ? purchase::Balance(MasterCardOf(unit_tier)) : 0;
    const bool isCollecting = !card.IsAtMaxLevel() && masterCards < levelUpExp - card.Gauge();
    const bool isReady = !card.IsAtMaxLevel() && !isCollecting;
    // False at the highest level and while collecting, which makes LevelUp return without effect.
    enoughUpgradeGold = isReady && progression::HasGold(card.UpgradeCost());
    useMasterCard = enoughUpgradeGold && isShort;

    // The three states exclude one another, so exactly one of the plaque, the progress button and
    // the price button is shown.
    maxLevelButton->SetActive(card.IsAtMaxLevel());
    collectObj->SetActive(isCollecting);
    upgradeCardButtonObject->SetActive(isCollecting);
    upgradeButton->SetActive(isReady);
    if (isCollecting) {
        heldCardsText->Localize("card_pu_card_red_bt", card.Gauge());
        neededCardsText->LocalizeByKey("card_pu_card_quantity_bt", "@", ToText(levelUpExp));
        upgradeCardButtonObject->ShowProgress(ItemSpriteContainer::Instance()->GetUnitShard(unit_id), card.Gauge(),
                                              levelUpExp);
        upgradeCardButtonObject->Refuse();
    } else if (isReady) {
        upgradeButton->ShowGoldPrice(card.UpgradeCost());
        if (!enoughUpgradeGold) upgradeButton->Refuse();
        if (isShort) cardItem->gauge->ShowMasterCardFill();
    }
}

void UnitInfoUIController::RefreshUI_Promotion() {
    const UnitCard card(card_id);
    // A delay left over from an earlier refresh would otherwise hide the new bubble too early.
    tween::Kill(warningBubble);
    warningBubble->SetActive(false);
    promotionSteps->Show(unit_id, card.Promotion(), card.MaxPromotion());
    ShowPromotionButton(card);
    RefreshNoti();
}

void UnitInfoUIController::ShowPromotionButton(const UnitCard& card) {
    const auto* step = card.NextPromotion();
    promotionMaxButton->SetActive(!step);
    promotionButton->SetActive(step != nullptr);
    requiredLevelText->SetActive(step != nullptr);
    if (!step) return;

    const bool isTooLow = card.Level() < step->need_level;
    const std::string level = ToText(card.Level() + 1);
    // Both levels count from 0 in the data and are shown one higher: a stored 8 against a
    // need_level of 9 reads Lv 9/10, with the first 9 in red.
    requiredLevelText->SetText(
        fmt::format("Lv {}/{}", isTooLow ? "<color=red>" + level + "</color>" : level, step->need_level + 1));
    const ItemCount& price = step->need_currency;
    promotionButton->ShowPrice(ItemSpriteContainer::Instance()->GetReward2xIcon(price.Kind()), price.cnt,
                               CanPayFor(*step));
    // ShowPrice is told only about the balance, so a level that is too low is refused here even
    // when the price can be paid.
    if (isTooLow || !CanPayFor(*step)) promotionButton->Refuse();
    if (!isTooLow) return;
    warningBubble->SetActive(true);
    tween::Delay(warningBubble, kWarningSeconds, [this] { warningBubble->SetActive(false); }).RealTime();
}

void UnitInfoUIController::RefreshNoti() { promotionNoti->SetActive(UnitCard(card_id).HasAffordablePromotion()); }

void UnitInfoUIController::RefreshLockUnitInformation() {
    const bool isOwned = UnitCard(card_id).ownership.is_unlocked;
    for (const auto& root : upgradeButtonRoots) root->SetActive(isOwned);
    lockButton->SetActive(!isOwned);
    buyButton->SetActive(false);
}

void UnitInfoUIController::PlayUpgradeFx() { progression::Replay(*upgradeFx); }

void UnitInfoUIController::LevelUp() {
    // This flag and useMasterCard date from the last ShowLevelUpButton, so the tap acts on what
    // the screen last showed.
    if (!enoughUpgradeGold) return;
    if (useMasterCard) return LevelUpWithMasterCards();
    UnitCard(card_id).LevelUp(this, [this] {
        RefreshUI_Stat();
        CardUI_Instance()->RefreshUI();
        // Must follow RefreshUI_Stat, which switches upgradeFx off.
        PlayUpgradeFx();
        PollenEventController::TrackClick("cards_upgrade", "cards_upgrade_btn");
    });
}

void UnitInfoUIController::LevelUpWithMasterCards() {
    // The level-up is handed over to the other screen, with no call to UnitCard::LevelUp; the
    // callback brings this screen and the unit tab's mark up to date.
    UseMasterCardUIController::Instance()->SetOnUI(card_id, unit_tier, [this] {
        UnitHeroUIController::Instance()->RefreshUnitTabNoti();
        RefreshUI();
        PollenEventController::TrackClick("cards_upgrade", "cards_upgrade_with_master_cards_btn");
    });
}

void UnitInfoUIController::Promote() {
    // Switched off before the purchase, so that further taps do not start Promote again while it
    // is under way.
    promotionButton->button->interactable = false;
    UnitCard(card_id).Promote(this, [this] { RefreshUI(); });
}

void UnitInfoUIController::OpenPreview() const {
    const auto screen = UnitInfoUIController_New::Instance();
    screen->SetOnUI(card_id, false, UnitInfoUIController_New::Tab::Card);
    screen->ClickTab(UnitInfoUIController_New::Tab::Preview);
}

void UnitInfoUIController::ExplainRaidBan() {
    DefaultPopup::Instance()
        ->SetTitle("account_link_title")
        .SetBody("ban_unit_body_text")
        .SetOkButton("text_ok", true, {})
        .SetOffCloseButton()
        .SetOnUI();
}

}  // namespace bf
