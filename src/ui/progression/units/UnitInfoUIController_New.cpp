/*
 * Fills and drives the unit screen for one card at a time. SetOnUI stores the card's ids and the
 * wanted tab, and RefreshUI then redraws from a UnitCard built afresh from the id. SetGauge has to
 * run before SetButton, because it leaves the cost, the needed experience and the button state in
 * members that SetButton reads. Wallet and offer changes come in through RefreshButton, which does
 * nothing while the screen is closed. A level-up leaves through LevelUp and returns in
 * CelebrateLevelUp, which redraws at once or after the ability choice.
 */
#include "ui/progression/units/UnitInfoUIController_New.h"

#include "battle/flow/GameManager.h"
#include "core/Constants.h"
#include "core/QuenUtility.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "services/analytics/PollenEventController.h"
#include "support/text/NumberFormat.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/progression/units/AbilityUpgradeUIController.h"
#include "ui/progression/units/CardItem.h"
#include "ui/progression/units/UnitCard.h"
#include "ui/progression/units/UnitInfoTabs.h"
#include "ui/progression/units/UnitInfoUI_PromotionTab.h"
#include "ui/progression/units/UnitRarityTextPreset.h"
#include "ui/progression/widgets/CostButton.h"
#include "ui/progression/widgets/Progression.h"
#include "ui/shop/offers/starter/StarterPackageItem.h"
#include "ui/shop/offers/upgrade/UnitUpgradePackageUIController.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {
namespace {

using Enums::ItemIndex;
using progression::GuideType;
using progression::OpenGuide;
using Self = UnitInfoUIController_New;

/// What the next step adds to attack and HP; empty where there is no next step.
struct Gains {
    std::string attack;
    std::string hp;
};

// The check for the last level comes first, so AttackAt and HpAt are not asked for a level beyond
// it. With attack 120 now and 132 at the next level, the text is "+12".
Gains LevelGains(const UnitCard& card) {
    if (card.IsAtMaxLevel()) return {};
    const int level = card.Level();
    return {fmt::format("+{}", card.AttackAt(level + 1) - card.AttackAt(level)),
            fmt::format("+{}", card.HpAt(level + 1) - card.HpAt(level))};
}

// A step already stores its increase, so nothing is subtracted here. The percentages belong to the
// next step alone and are not a total of the steps taken.
Gains PromotionGains(const UnitCard& card) {
    const auto* step = card.NextPromotion();
    if (!step) return {};
    return {fmt::format("+{}%", QuenUtility::GetPercentString(step->add_spec_atk)),
            fmt::format("+{}%", QuenUtility::GetPercentString(step->add_spec_hp))};
}

}  // namespace

void UnitInfoUIController_New::OnCreate() {
    PanelController::OnCreate();
    BindButtons();
    WatchBalancesAndOffers();
    // A preview plays on under a new language; only what is written beside it is written again.
    RedrawOnLanguageChange([this] {
        // RefreshUI would also reach previewTab->RefreshUI, so on the Preview tab the three steps
        // below are called directly, with SetGauge still ahead of SetButton.
        if (currentTab != Tab::Preview) return RefreshUI();
        const UnitCard card(cardId);
        SetStat(card);
        SetGauge(card);
        SetButton(card);
    });
}

void UnitInfoUIController_New::BindButtons() {
    OnTap(cardTabButton, this, [this] { ClickTab(Tab::Card); });
    OnTap(previewTabButton, this, [this] { ClickTab(Tab::Preview); });
    OnTap(promotionTabButton, this, [this] { ClickTab(Tab::Promotion); });
    // The offer is read when the button is tapped, not when it is bound, so one binding serves
    // whichever unit is on screen.
    OnTap(promotionButton, this,
          [this] { UnitUpgradePackageUIController::Instance()->SetOnUI(unit_upgrade_package_type); });
    OnTap(upgradeButton->button, this, &Self::LevelUp);
    OnTap(notEnoughCardButton->button, this, [this] {
        OpenGuide(*this, IsEpicPlus(unitType) ? GuideType::Exp_Freischutz_DragonFighter : GuideType::Exp_Common,
                  cardId);
    });
    OnTap(pieceButton->button, this, [this] {
        OpenGuide(*this, IsEpicPlus(unitType) ? GuideType::Piece_Freischutz_DragonFighter : GuideType::Piece_Common,
                  cardId);
    });
    OnTap(buyButton, this, [this] {
        // CloseUI leaves unitType as it is, so the next line still knows which unit was shown.
        CloseUI();
        OfferUnitForSale(unitType);
    });
    OnTap(closeButton, this, &Self::CloseUI);
}

void UnitInfoUIController_New::WatchBalancesAndOffers() {
    for (const auto kind : {ItemIndex::Gold, ItemIndex::Diamond, ItemIndex::Normal_Currency, ItemIndex::Epic_Currency,
                            ItemIndex::Rare_Currency}) {
        // These subscriptions are made once, at creation, and CloseUI does not drop them. Events
        // can therefore arrive while the screen is closed, which is why they go to RefreshButton
        // and not straight to RefreshUI.
        WalletDataArchive::Of(kind).OnRefreshWealth.Add(this, &Self::RefreshButton);
    }
    const auto purchases = PurchaseDataArchive::Instance();
    purchases->OnUpgradePackageChanged.Add(this, &Self::RefreshButton);
    purchases->OnUpgradePackageRemainTime.Add(this, &Self::RefreshPromotionRemainTime);
}

void UnitInfoUIController_New::SetOnUI(int card_id, bool isForcedLock, Tab tab) {
    const UnitCard card(card_id);
    // Must be read before PanelController::SetOnUI opens the panel, since both the preview and the
    // top bar depend on whether the screen was already open.
    const bool wasOpen = IsOpen();
    // currentTab still names the old tab here. Once it is overwritten below, nothing would tell
    // that a preview has to be stopped.
    if (wasOpen && currentTab == Tab::Preview) previewTab->OffPreview();
    PanelController::SetOnUI();
    currentTab = tab;
    upgradeButtonForcedLock = isForcedLock;
    cardId = card_id;
    unitId = card.unit.unit_id;
    unitType = card.unit.unit_type;
    unitTier = card.unit.unit_tier;

    unitNameTMP->LocalizeByKey(BFR::Constants::GetUnitNameKey(unitType));
    unitRarity->SetRarity(unitTier, unitType);
    // Switches off effects that a level-up of the card shown before may have left active.
    for (const auto& effect : unitUpgradeEffectList) effect->SetActive(false);
    cardTab->ResetScroll();

    // The top bar remembers one state only, which a second opening must not overwrite.
    const auto topBar = TopUIController::Instance();
    if (wasOpen) topBar->SetPreviousState();
    topBar->SetTopUI(TopUIController::TopState::UnitInfo);
    topBar->SetOnOff(PromotionCurrencyOf(unitTier), true);
    RefreshUI();
}

void UnitInfoUIController_New::CloseUI() {
    // A second call must stop here, or it would take the top bar back another state and raise the
    // offer popup again.
    if (!IsOpen()) return;
    if (currentTab == Tab::Preview) previewTab->OffPreview();
    TopUIController::Instance()->SetPreviousState();
    PanelController::CloseUI();
    PurchaseDataArchive::Instance()->AddUpgradePackage(false, unitId);
    GameManager::Instance()->PopupAutoUpgradePackage();
}

void UnitInfoUIController_New::ClickTab(Tab tab) {
    // Tapping the open tab changes nothing, so a running preview is not started over.
    if (tab == currentTab) return;
    if (currentTab == Tab::Preview) previewTab->OffPreview();
    currentTab = tab;
    RefreshUI();
}

void UnitInfoUIController_New::RefreshButton() {
    if (IsOpen()) RefreshUI();
}

void UnitInfoUIController_New::RefreshUI() {
    cardTab_active->SetActive(currentTab == Tab::Card);
    cardTab->SetActive(currentTab == Tab::Card);
    previewTab_active->SetActive(currentTab == Tab::Preview);
    previewTab->SetActive(currentTab == Tab::Preview);
    promotionTab_active->SetActive(currentTab == Tab::Promotion);
    promotionTab->SetActive(currentTab == Tab::Promotion);
    cardPreviewObject->SetActive(currentTab != Tab::Promotion);

    const UnitCard card(cardId);
    cardItem->SetCard(cardId);
    SetStat(card);
    SetGauge(card);
    SetNoti(card);

    // The promotion tab draws its own buttons, so SetButton is left out on this path.
    if (currentTab == Tab::Promotion) return promotionTab->RefreshUI(cardId);
    if (currentTab == Tab::Preview) {
        previewTab->RefreshUI(unitId);
    } else {
        cardTab->RefreshUI(cardId, unitId);
    }
    SetButton(card);
}

void UnitInfoUIController_New::SetStat(const UnitCard& card) {
    // The gains follow the open tab: percentages of the next promotion on the Promotion tab, plain
    // differences to the next level on the other two.
    const Gains gains = currentTab == Tab::Promotion ? PromotionGains(card) : LevelGains(card);
    stats.ShowAttack(card.IsHealer(), ToText(card.AttackAt(card.Level())), gains.attack);
    stats.hp->Show(ToText(card.HpAt(card.Level())), gains.hp);
    // Rounds to one decimal, with ties going to the even digit: 2.25 becomes 22.5, then 22, and is
    // shown as 2.2. The cast makes the division keep its fraction.
    cooldownStat->Show(FormatShortest(static_cast<float>(RoundHalfEven(card.unit.unit_cooltime * 10)) / 10));
}

void UnitInfoUIController_New::SetGauge(const UnitCard& card) {
    upgradeCost = card.UpgradeCost();
    // For a locked card the button state and requireExp keep their earlier values. That does no
    // harm because SetButton reads them only for an unlocked card.
    if (!card.ownership.is_unlocked) return;
    if (card.IsAtMaxLevel()) {
        currentUpgradeButtonState = UpgradeButtonState::MaxLevel;
        return;
    }
    requireExp = card.NeededExp();
    // Reaching the needed amount exactly is enough: with 20 needed, a gauge of 19 gives
    // UpgradeDisabled and 20 gives UpgradeEnabled.
    currentUpgradeButtonState =
        card.Gauge() < requireExp ? UpgradeButtonState::UpgradeDisabled : UpgradeButtonState::UpgradeEnabled;
}

void UnitInfoUIController_New::SetNoti(const UnitCard& card) {
    cardTabNotiObject->SetActive(card.state.IsUpgradable());
    promotionTabNotiObject->SetActive(card.HasAffordablePromotion());
}

void UnitInfoUIController_New::SetButton(const UnitCard& card) {
    // Everything under the anchor is hidden first, so each branch below only has to switch on the
    // one control it wants.
    for (const auto& button : buttonAnchor->Children()) button->SetActive(false);
    lockObject->SetActive(upgradeButtonForcedLock);
    // Runs before the early return so that a forced lock also withdraws the offer and its
    // countdown.
    SetOffer(card);
    if (upgradeButtonForcedLock) return;

    const auto art = ItemSpriteContainer::Instance();
    if (card.ownership.is_unlocked) {
        switch (currentUpgradeButtonState) {
            case UpgradeButtonState::MaxLevel: return maxLevelButton->SetActive(true);
            case UpgradeButtonState::UpgradeEnabled: return SetUpgradeButton(card);
            case UpgradeButtonState::UpgradeDisabled:
                return notEnoughCardButton->ShowProgress(art->GetUnitShard(unitId), card.Gauge(), requireExp);
        }
    } else if (purchase::IsGuideUnlocked()) {
        pieceButton->ShowProgress(art->unitPieceDict[unitId], card.ownership.piece, card.unit.unlock_price);
    } else {
        lockButton->SetActive(true);
    }
}

void UnitInfoUIController_New::SetOffer(const UnitCard& card) {
    const auto offer = upgradeButtonForcedLock ? Enums::ProductType::None
                                               : PurchaseDataArchive::Instance()->GetUnitUpgradePackage(unitId);
    // Another unit's countdown must not stand until the next second is reported.
    if (offer != unit_upgrade_package_type) promotionRemainTimeText->SetText({});
    unit_upgrade_package_type = offer;

    const bool hasOffer = offer != Enums::ProductType::None;
    // With an offer the level-up buttons move to the x of rightAnchor; without one they go back to
    // 0.
    buttonAnchor->SetAnchoredPosition({hasOffer ? rightAnchor->AnchoredPosition().x : 0, 0});
    promotionButton->SetActive(hasOffer);
    // The figure shows the unit one promotion ahead, capped at the last: promotion 2 of 5 is drawn
    // as 3, and 5 of 5 stays 5.
    if (hasOffer)
        progression::ShowUnit(*promotionSkeleton, unitId, std::min(card.Promotion() + 1, card.MaxPromotion()));
}

void UnitInfoUIController_New::SetUpgradeButton(const UnitCard& card) {
    upgradeButton->ShowGoldPrice(upgradeCost);
    // This point is reached only with enough experience. If the gold suffices too and the card
    // still cannot be upgraded, the button refuses and the bubble appears. With too little gold
    // neither happens, and a tap makes LevelUp open the gold guide.
    if (progression::HasGold(upgradeCost) && !card.state.IsUpgradable()) {
        upgradeButton->Refuse();
        promotionBubble->SetActive(true);
    }
}

void UnitInfoUIController_New::LevelUp() {
    if (progression::HasGold(upgradeCost)) {
        // The celebration is passed as a callback, because it reads the card's new level and must
        // not run before the level-up is done.
        UnitCard(cardId).LevelUp(this, [this] { CelebrateLevelUp(); });
    } else {
        OpenGuide(*this, GuideType::Gold, cardId);
    }
}

void UnitInfoUIController_New::CelebrateLevelUp() {
    const int level = UnitCard(cardId).Level();
    // The level is captured by value because AbilityUpgradeUIController may run this after the
    // function has returned. The redraw comes first, so the effects play over the new numbers.
    const auto redraw = [this, level] {
        RefreshButton();
        PlayUpgradeFx(level);
    };
    // The screen may have been opened on the Preview tab, with this unit's abilities never drawn.
    cardTab->RefreshUI(cardId, unitId);
    const int choiceId = cardTab->IsAbilityUpgrade(level);
    // An id of 0 means that this level brings no ability choice, so the redraw follows at once.
    if (choiceId == 0) return redraw();
    const int previousChoiceId = NewChoiceConfig_AB::ChoiceAllDict.at(choiceId).upgrade_child;
    AbilityUpgradeUIController::Instance()->SetOnUI(unitId, previousChoiceId, choiceId, redraw);
}

void UnitInfoUIController_New::PlayUpgradeFx(int currentLevel) {
    for (const auto& effect : unitUpgradeEffectList) progression::Replay(*effect);
    cardTab->PlayUpgradeFx(currentLevel);
}

void UnitInfoUIController_New::RefreshPromotionRemainTime(Enums::ProductType productType, TimeSpan remainTime) {
    // Remaining times are reported per product, and those for other offers must not overwrite this
    // unit's countdown.
    if (productType != unit_upgrade_package_type) return;
    const TimeSpan left = std::max(remainTime, TimeSpan::Zero());
    // Hours are the whole total, not the hours within a day, so 1 day, 2 hours, 5 minutes and 9
    // seconds reads "26:05:09". A negative time has been raised to zero and reads "00:00:00".
    promotionRemainTimeText->SetText(
        fmt::format("{:02}:{:02}:{:02}", static_cast<int>(left.TotalHours()), left.Minutes(), left.Seconds()));
}

void OfferUnitForSale(Enums::UnitType unitType) {
    // Returns before the tracking call below, so opening this package does not count as a
    // "cards_buy_btn" click.
    if (unitType == Enums::UnitType::Samurai) return StarterSinglePackageUIController::Instance()->SetOnUI();
    if (unitType == Enums::UnitType::Destroyer) return;
    PollenEventController::TrackClick("cards_unlock", "cards_buy_btn");
}

}  // namespace bf
