/*
 * Declares a panel that shows one card at a time across two tabs and keeps only that card's ids,
 * type and tier between calls. The card itself is not a member: the private show helpers that need
 * it take a UnitCard by const reference, so what they draw depends on the card their caller hands
 * them. The remaining state is the open tab and a few values about levelling up. The Ref members
 * are handles to the nodes that the panel works with.
 */
#pragma once

#include "core/panel/PanelController.h"
#include "ui/progression/widgets/StatRow.h"

namespace bf {

// Forward declarations are enough for types used here only through Ref or as reference parameters.
// A source file that calls into them must include their own headers.
class CardItem;
class CardUIController;
class CostButton;
class PromotionSteps;
class UnitRarityTextPreset;
struct UnitCard;

/// The earlier screen of one unit, with a tab for all its stats and one for its promotion. Unlike the current one it
/// lets master cards make up for missing experience. Nothing in the game leads to it.
class UnitInfoUIController : public SinglePanel<UnitInfoUIController> {
public:
    BF_NESTED_ENUM(Tab, Stat = 0, Promotion = 1);

    static UnitInfoUIController& Build(Node& parent);

    Ref<CardUIController> CardUI_Instance() const;

    void SetUI(int cardId);
    void CloseUI() override;
    void SetTab(Tab tab);
    void RefreshUI();
    void RefreshUI_Stat();
    void RefreshUI_Promotion();
    void RefreshNoti();
    void RefreshLockUnitInformation();
    void RefreshBanNotificationButton();
    void PlayUpgradeFx();

protected:
    void OnCreate() override;

private:
    void BuildHeader(Node& parent);
    void BuildStatTab(Node& parent);
    void BuildPromotionTab(Node& parent);
    void BindButtons();
    void WatchBalances();

    void ShowTopBar() const;
    void ShowAbilities(const UnitCard& card);
    void ShowStats(const UnitCard& card);
    void ShowLevelUpButton(const UnitCard& card);
    void ShowPromotionButton(const UnitCard& card);

    void LevelUp();
    void LevelUpWithMasterCards();
    void Promote();
    void OpenPreview() const;
    // Being static, it can use none of the card state held below.
    static void ExplainRaidBan();

    Ref<LocalizedTMP> nameText;
    Ref<UnitRarityTextPreset> rarityPreset;
    Ref<CardItem> cardItem;
    Ref<Node> upgradeFx;
    std::vector<Ref<Node>> abilityObjects;
    std::vector<Ref<LocalizedTMP>> abilityTexts;
    Ref<Button> previewButton;
    Ref<Node> previewOnObject;
    Ref<Node> previewOffObject;
    Ref<Button> banNotificationButton;
    Ref<Button> closeButton;

    Ref<Button> statTabButton;
    Ref<Node> statTabOnObject;
    Ref<Node> statRoot;
    // Held by value, unlike the Ref members around it, so the full definition of FighterStats must
    // be visible to this header.
    FighterStats stats;
    Ref<StatRow> attackSpeedStat;
    Ref<StatRow> moveSpeedStat;
    Ref<StatRow> attackRangeStat;
    Ref<LocalizedTMP> heldCardsText;
    Ref<LocalizedTMP> neededCardsText;
    Ref<Node> collectObj;
    Ref<CostButton> upgradeButton;
    Ref<CostButton> upgradeCardButtonObject;
    Ref<Node> maxLevelButton;

    Ref<Button> promotionTabButton;
    Ref<Node> promotionTabOnObject;
    Ref<Node> promotionNoti;
    Ref<Node> promotionRoot;
    Ref<PromotionSteps> promotionSteps;
    Ref<Label> requiredLevelText;
    Ref<Node> warningBubble;
    Ref<CostButton> promotionButton;
    Ref<Node> promotionMaxButton;

    /// The strips that hold each tab's buttons.
    std::vector<Ref<Node>> upgradeButtonRoots;
    Ref<Node> lockButton;
    Ref<Button> buyButton;

    int card_id = 0;
    int unit_id = 0;
    // The empty braces give type and tier the value zero, so neither is indeterminate before a
    // card has been set.
    Enums::UnitType unit_type{};
    Enums::Tier unit_tier{};
    Tab currentTab = Tab::Stat;
    int levelUpExp = 0;
    bool enoughUpgradeGold = false;
    bool useMasterCard = false;
};

}  // namespace bf
