/*
 * Runs the screen of one hero by redrawing it from stored data: the setters read the hero's state
 * and the config on each call, so an action changes the data first and refreshes afterwards.
 * SetOnUI chooses the hero and has to come before any redraw, because the lookups need a real hero
 * and heroType starts as None. A level-up passes from the checks and payment in LevelUp through
 * the commit to CelebrateLevelUp, which also updates the hero list and the tab dots. A running
 * preview is stopped whenever the player leaves it, by changing tabs, closing the screen or
 * opening another hero.
 */
#include "ui/progression/heroes/HeroInfoUIController_New.h"

#include "config/heroes/HeroConfig.h"
#include "config/heroes/HeroUpgradeConfig.h"
#include "core/Constants.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "data/roster/HeroDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "support/text/NumberFormat.h"
#include "ui/progression/heroes/HeroInfoTabs.h"
#include "ui/progression/heroes/HeroUIController.h"
#include "ui/progression/widgets/CostButton.h"
#include "ui/progression/widgets/Progression.h"
#include "ui/progression/widgets/UpgradeGaugeController.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {
namespace {

using progression::GuideType;

// Returns a reference into the archive, so that LevelUp changes the stored hero and not a copy.
HeroDataArchive::HeroDataInGame& StateOf(Enums::HeroType hero) {
    return HeroDataArchive::Instance()->HeroDict.at(hero);
}

/// Null at the highest level.
const HeroUpgradeConfig::Upgrade* NextLevelOf(Enums::HeroType hero) {
    // The table is keyed by the level to be reached: a hero at level 4 pays the costs in row 5.
    return HeroUpgradeConfig::UpgradeDict.Find(StateOf(hero).level + 1);
}

}  // namespace

void HeroInfoUIController_New::OnCreate() {
    PanelController::OnCreate();
    abilityTabButton->OnClick.Add(this, [this] { ClickTab(Tab::Effect); });
    previewTabButton->OnClick.Add(this, [this] { ClickTab(Tab::Preview); });
    OnTap(upgradeGoldButton->button, this, &HeroInfoUIController_New::LevelUp);
    upgradeButton->button->OnClick.Add(this, &HeroInfoUIController_New::LeadToPieces);
    pieceButton->button->OnClick.Add(this, &HeroInfoUIController_New::LeadToPieces);
    OnTap(closeButton, this, &HeroInfoUIController_New::CloseUI);
    // A preview plays on under a new language; only what is written beside it is written again.
    RedrawOnLanguageChange([this] {
        SetStat();
        SetButton();
        SetGauge();
        if (currentTab != Tab::Preview) abilityTab->RefreshUI(heroType);
    });
}

void HeroInfoUIController_New::SetOnUI(Enums::HeroType hero) {
    // Has to come before currentTab is reset below, since only that field tells that a preview is
    // running.
    if (IsOpen() && currentTab == Tab::Preview) previewTab->OffPreview();
    PanelController::SetOnUI();
    upgradeFxObject->SetActive(false);
    heroType = hero;
    currentTab = Tab::Effect;
    abilityTab->ResetScroll();
    RefreshUI();
}

void HeroInfoUIController_New::CloseUI() {
    // Asked before the base class closes the panel, while IsOpen can still be true.
    if (IsOpen() && currentTab == Tab::Preview) previewTab->OffPreview();
    PanelController::CloseUI();
}

void HeroInfoUIController_New::ClickTab(Tab tab) {
    // Tapping the open tab again does nothing, so a running preview does not start over.
    if (tab == currentTab) return;
    if (currentTab == Tab::Preview) previewTab->OffPreview();
    currentTab = tab;
    RefreshUI();
}

void HeroInfoUIController_New::RefreshUI() {
    SetHerolInformation();
    SetStat();
    SetButton();
    SetGauge();

    const bool isPreview = currentTab == Tab::Preview;
    abilityTabActiveObject->SetActive(!isPreview);
    abilityTab->SetActive(!isPreview);
    previewTabActiveObject->SetActive(isPreview);
    previewTab->SetActive(isPreview);
    if (isPreview) {
        previewTab->RefreshUI(ToInt(heroType));
    } else {
        abilityTab->RefreshUI(heroType);
    }
}

void HeroInfoUIController_New::SetHerolInformation() {
    heroNameTMP->LocalizeByKey(BFR::Constants::GetHeroNameKey(heroType));
    progression::ShowHero(*heroSkeleton, heroType);
    heroLevelTMP->Localize("text_level", StateOf(heroType).level);
    heroScriptTMP->LocalizeByKey(fmt::format("hero_concept_{}", ToInt(heroType)));
}

void HeroInfoUIController_New::SetStat() {
    const auto& row = HeroConfig::HeroDict.at(heroType);
    const int level = StateOf(heroType).level;
    // The gain of one level, such as "+12.5"; at the highest level it is blank, as there is
    // nothing left to gain.
    const auto gain = [&](float step) { return NextLevelOf(heroType) ? "+" + FormatShortest(step) : ""; };
    stats.ShowAttack(heroType == Enums::HeroType::Hero_Seraph, FormatFixed(row.GetAtk(level), 0),
                     gain(row.atk_value.value));
    stats.hp->Show(FormatFixed(row.GetHp(level), 0), gain(row.hp_value.value));
}

void HeroInfoUIController_New::SetButton() {
    // The buttons share one place, so all are hidden first and the case that fits brings one back.
    for (const auto& button : buttonAnchor->Children()) button->SetActive(false);
    const auto& hero = StateOf(heroType);
    const auto* next = NextLevelOf(heroType);
    const Sprite piece = ItemSpriteContainer::Instance()->heroPieceDict[heroType];
    // The order matters: `next` is null at the highest level and is read further down, and a
    // locked hero counts towards its unlock price, not a level. An owned hero with 30 of 50 pieces
    // sees its progress; with 50 it sees the gold price.
    if (!next) {
        maxLevelButton->SetActive(true);
    } else if (!hero.is_unlocked) {
        pieceButton->ShowProgress(piece, hero.piece, HeroConfig::HeroDict.at(heroType).unlock_price);
    } else if (hero.piece < next->need_count) {
        upgradeButton->ShowProgress(piece, hero.piece, next->need_count);
    } else {
        upgradeGoldButton->ShowGoldPrice(next->need_gold);
    }
}

void HeroInfoUIController_New::SetGauge() { gaugeController->SetHeroGauge(heroType); }

void HeroInfoUIController_New::LevelUp() {
    auto& hero = StateOf(heroType);
    const auto* next = NextLevelOf(heroType);
    // Checked again at the tap, because the button shows only what was true at the last redraw.
    if (!next || hero.piece < next->need_count || purchase::IsUnderWay()) return;
    // Gold comes last, after the pieces are known to suffice. If the payment fails, the hero is
    // still unchanged and the player is led to gold.
    if (!purchase::Pay({Enums::ItemIndex::Gold, next->need_gold}, "hero_upgrade")) {
        return progression::OpenGuide(*this, GuideType::Gold, ToInt(heroType));
    }
    // Saved now, because `hero` refers to the stored data and Upgrade changes its level.
    const int previousLevel = hero.level;
    hero.Upgrade();
    purchase::Commit(this, [this, previousLevel] { CelebrateLevelUp(previousLevel); });
}

void HeroInfoUIController_New::CelebrateLevelUp(int previousLevel) {
    const int level = StateOf(heroType).level;
    PlaySfx(&SfxController::Sfx_Levelup);
    progression::Replay(*upgradeFxObject);
    // The player may have closed the screen before the commit finished; the list, the dots and the
    // wallet still need their update.
    if (IsOpen()) RefreshUI();
    progression::RefreshTabDots();
    WalletDataArchive::Of(Enums::ItemIndex::Gold).Refresh();
    HeroUIController::Instance()->RefreshUI();
    // Going from level 4 to 5 passes a gain of 1 and a former level of 4.
    PollenEventController::HeroUpgrade(heroType, level - previousLevel, previousLevel);
    // Follows RefreshUI, which on the ability tab clears and rebuilds the rows, so that the effect
    // meets the new ones.
    abilityTab->PlayUpgradeFx(level);
}

// Serves both piece buttons, the one for a locked hero and the one for an owned hero short of
// pieces.
void HeroInfoUIController_New::LeadToPieces() {
    if (purchase::IsGuideUnlocked()) SfxController::PlayButtonSound();
    progression::OpenGuide(*this, GuideType::Hero_Piece_Common, ToInt(heroType));
}

}  // namespace bf
