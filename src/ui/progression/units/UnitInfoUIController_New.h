#pragma once

#include "core/panel/PanelController.h"
#include "support/time/TimeSpan.h"
#include "ui/progression/widgets/StatRow.h"

namespace bf {

class CardItem;
class CostButton;
class SkeletonGraphic;
class UnitInfoUI_CardTab;
class UnitInfoUI_PreviewTab;
class UnitInfoUI_PromotionTab;
class UnitRarityTextPreset;
struct UnitCard;

/// The screen of one unit: its figure and stats above three tabs, for its abilities, a demonstration and its
/// promotion. Here the player levels the card with gold, and is led on when something for that is missing.
class UnitInfoUIController_New : public SinglePanel<UnitInfoUIController_New> {
public:
    BF_NESTED_ENUM(Tab, Card = 0, Preview = 1, Promotion = 2);
    BF_NESTED_ENUM(UpgradeButtonState, UpgradeEnabled = 0, UpgradeDisabled = 1, MaxLevel = 2);

    static UnitInfoUIController_New& Build(Node& parent);

    Ref<CostButton> upgradeButton;
    Ref<Button> closeButton;
    Ref<UnitInfoUI_PreviewTab> previewTab;

    using PanelController::SetOnUI;
    /// With `upgradeButtonForcedLock` the card is shown for information only.
    void SetOnUI(int cardId, bool upgradeButtonForcedLock, Tab tab);
    void CloseUI() override;
    void ClickTab(Tab tab);
    void RefreshUI();
    /// `RefreshUI`, if the screen is open.
    void RefreshButton();
    void RefreshPromotionRemainTime(Enums::ProductType productType, TimeSpan remainTime);
    void PlayUpgradeFx(int currentLevel);

    Ref<Button> BuyButton() const { return buyButton; }

protected:
    void OnCreate() override;

private:
    void BuildHeader(Node& parent);
    void BuildTabs(Node& parent);
    void BuildButtons(Node& parent);
    void BindButtons();
    void WatchBalancesAndOffers();

    void SetStat(const UnitCard& card);
    void SetGauge(const UnitCard& card);
    void SetNoti(const UnitCard& card);
    void SetButton(const UnitCard& card);
    void SetOffer(const UnitCard& card);
    void SetUpgradeButton(const UnitCard& card);

    void LevelUp();
    void CelebrateLevelUp();

    std::vector<Ref<Node>> unitUpgradeEffectList;
    Ref<CardItem> cardItem;
    Ref<LocalizedTMP> unitNameTMP;
    Ref<UnitRarityTextPreset> unitRarity;
    FighterStats stats;
    Ref<StatRow> cooldownStat;

    Ref<Node> cardPreviewObject;
    Ref<Button> cardTabButton;
    Ref<Button> previewTabButton;
    Ref<Button> promotionTabButton;
    Ref<UnitInfoUI_CardTab> cardTab;
    Ref<UnitInfoUI_PromotionTab> promotionTab;
    Ref<Node> cardTab_active;
    Ref<Node> previewTab_active;
    Ref<Node> promotionTab_active;
    Ref<Node> cardTabNotiObject;
    Ref<Node> promotionTabNotiObject;

    Ref<Node> lockObject;
    Ref<Node> rightAnchor;
    Ref<Node> buttonAnchor;
    /// Opens the unit's upgrade offer.
    Ref<Button> promotionButton;
    Ref<SkeletonGraphic> promotionSkeleton;
    Ref<Label> promotionRemainTimeText;
    Ref<Node> promotionBubble;
    Ref<CostButton> notEnoughCardButton;
    Ref<CostButton> pieceButton;
    Ref<Node> lockButton;
    Ref<Button> buyButton;
    Ref<Node> maxLevelButton;

    Tab currentTab = Tab::Card;
    UpgradeButtonState currentUpgradeButtonState = UpgradeButtonState::UpgradeDisabled;
    int cardId = 0;
    int unitId = 0;
    Enums::UnitType unitType{};
    Enums::Tier unitTier{};
    int requireExp = 0;
    int upgradeCost = 0;
    bool upgradeButtonForcedLock = false;
    Enums::ProductType unit_upgrade_package_type = Enums::ProductType::None;
};

/// Where the buy button of a unit screen leads, once that screen has closed.
void OfferUnitForSale(Enums::UnitType unitType);

}  // namespace bf
