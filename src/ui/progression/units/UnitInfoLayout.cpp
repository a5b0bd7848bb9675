/*
 * Builds the widgets of UnitInfoUIController_New and stores them in its members. Build lays the
 * header above the tabs, and BuildTabs in turn calls BuildButtons for the strip that the card and
 * preview tabs share. Names, times and the like start empty here and wait for the controller to
 * fill them.
 */
#include "ui/progression/units/CardItem.h"
#include "ui/progression/units/UnitCard.h"
#include "ui/progression/units/UnitInfoTabs.h"
#include "ui/progression/units/UnitInfoUIController_New.h"
#include "ui/progression/units/UnitInfoUI_PromotionTab.h"
#include "ui/progression/units/UnitRarityTextPreset.h"
#include "ui/progression/widgets/CostButton.h"
#include "ui/progression/widgets/ProgressionKit.h"

namespace bf {

using namespace kit;
using namespace progression;

UnitInfoUIController_New& UnitInfoUIController_New::Build(Node& parent) {
    auto& self = Panel<UnitInfoUIController_New>(parent);
    auto page = InfoPage(self, Hue::Violet);
    self.BuildHeader(page);
    self.BuildTabs(page);
    self.closeButton = page.BackButton();

    // The card id is read when the button is pressed, so the action falls on the card shown at
    // that moment. Both actions change the record directly, without the purchase::Commit that
    // UnitCard::LevelUp goes through.
    const auto unlock = [&self] {
        UnitCard(self.cardId).ownership.Unlock();
        self.RefreshUI();
    };
    const auto levelUp = [&self] {
        UnitCard(self.cardId).state.Upgrade();
        self.RefreshUI();
    };
    AddDeveloperButtons(page.window,
                        {{"cheat_unlockButton", "Unlock", unlock}, {"cheat_levelupButton", "Level +1", levelUp}});
    return self;
}

void UnitInfoUIController_New::BuildHeader(Node& parent) {
    auto header = Box(parent).Row(16);
    cardItem = CardItem::BuildShowcase(header);
    // The effect is built on the card's button, so the showcase card has to exist first.
    unitUpgradeEffectList = {LevelUpEffect(cardItem->cardButton)};

    auto facts = header.Column(8).Grow();
    auto title = facts.Column(-10);
    unitNameTMP = title.Text({}, kTitle).Name("name");
    unitRarity = UnitRarityTextPreset::Build(title);
    stats = FighterStats::Build(facts);
    cooldownStat = StatRow::Build(facts, "cooldown", "progression/cooldown", "stat_summon_time");
}

void UnitInfoUIController_New::BuildTabs(Node& parent) {
    Box page(parent);
    auto tabs = page.TabBar();
    auto card = tabs.Tab("cardTab", "info_tab_abilities");
    cardTabButton = card;
    cardTab_active = card.on;
    cardTabNotiObject = card.RedDot();
    auto preview = tabs.Tab("previewTab", "info_tab_preview");
    previewTabButton = preview;
    previewTab_active = preview.on;
    auto promotion = tabs.Tab("promotionTab", "info_tab_promotion");
    promotionTabButton = promotion;
    promotionTab_active = promotion.on;
    promotionTabNotiObject = promotion.RedDot();

    // The card and preview tabs share this column with the action strip, while the promotion tab
    // stands outside it on the page. Switching cardPreviewObject off therefore hides both tabs and
    // the buttons together.
    auto levelling = page.Column().Name("levelling").Grow();
    cardPreviewObject = levelling;
    cardTab = UnitInfoUI_CardTab::Build<UnitInfoUI_CardTab>(levelling);
    previewTab = PreviewTab::Build<UnitInfoUI_PreviewTab>(levelling);
    BuildButtons(ActionStrip(levelling));
    promotionTab = UnitInfoUI_PromotionTab::Build(page);
}

void UnitInfoUIController_New::BuildButtons(Node& parent) {
    Box strip(parent);
    lockObject = Plaque(strip, "informationOnly", "kit/search", "info_only");
    // An empty 1 by 1 node that only marks a place, 280 to the right of the strip's centre.
    rightAnchor = strip.Group().Size(1, 1).At(kCenter, {280, 0});

    auto offer = strip.Image(ButtonSprite(Hue::Orange)).Size(340, CostButton::kSize.y).At(kCenter, {-130, 0});
    promotionButton = offer.Tappable("offer");
    promotionSkeleton = Figure(offer, {130, 140}).At(kBottomLeft, {10, 28});
    // The left inset clears the figure, which starts at 10 and is 130 wide: 10 + 130 = 140.
    auto offerTexts = offer.Column(0).Fill({140, 10, 16, 26});
    offerTexts.Text("info_offer");
    promotionRemainTimeText = offerTexts.Value({}, kSmall).Name("time").Height(44);

    // The buttons lie over one another in a group of a single button's size, so the controller has
    // to show one of them and hide the rest.
    auto buttons = strip.Group("buttons").Size(CostButton::kSize).At(kCenter);
    buttonAnchor = buttons;
    upgradeButton = CostButton::BuildPrice(buttons, "upgrade", "info_level_up");
    notEnoughCardButton = CostButton::BuildProgress(buttons, "needCards", "info_get_cards");
    pieceButton = CostButton::BuildProgress(buttons, "needPieces", "info_get_pieces");
    maxLevelButton = Plaque(buttons, "maxLevel", "kit/star", "info_max_level");
    lockButton = Plaque(buttons, "locked", "kit/lock", "text_locked");
    buyButton = buttons.Button("buy", "text_buy", Hue::Green).Hidden();
    promotionBubble =
        buttons.Bubble("info_promote_first", 480).Name("promotionBubble").At(kTop).Pivot(kBottom).Hidden();
}

}  // namespace bf
