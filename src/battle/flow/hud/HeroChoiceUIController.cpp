/*
 * Runs the popup in which the player picks a hero to summon. A tap on a card goes through its
 * onSelectHero to the controller's SelectHero, which resets the other cards and updates the
 * buttons; Summon then passes the pick to the callback given to SetOnUI. A card's state is worked
 * out afresh from the unlocked heroes and those already used, so ResetUI is enough to bring the
 * popup up to date.
 */
#include "battle/flow/hud/HeroChoiceUIController.h"

#include "battle/flow/BrackenfellManager.h"
#include "battle/units/roster/UnitManager.h"
#include "core/Constants.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/roster/HeroDataArchive.h"
#include "services/ads/AdMgr.h"
#include "ui/shop/offers/heroes/HeroPackageUIController.h"

namespace bf {

using Enums::HeroType;

void HeroChoiceItem::OnCreate() { OnTap(heroButton, this, &HeroChoiceItem::Tap); }

void HeroChoiceItem::SetHero(HeroType hero) {
    heroType = hero;
    heroImage->sprite = ItemSpriteContainer::Instance()->heroImageIconDict[hero];
    nameTMP->LocalizeByKey(BFR::Constants::GetHeroNameKey(hero));
}

void HeroChoiceItem::Reset() {
    // The lock is tested first, so a locked hero never counts as used.
    if (!HeroDataArchive::Instance()->IsUnlocked(heroType)) {
        state = ButtonState::Locked;
    } else {
        const bool isUsed = UnitManager::Instance()->alreadySelectedHeroDict.ValueOr(heroType);
        state = isUsed ? ButtonState::AlreadyUsed : ButtonState::Actived;
    }
    RefreshUI();
}

void HeroChoiceItem::RefreshUI() {
    const bool isLocked = state == ButtonState::Locked;
    // The level of a locked hero is not looked up, as it may have no entry. The 1 is a filler,
    // since the label is then hidden.
    levelTMP->Localize("text_level", isLocked ? 1 : HeroDataArchive::Instance()->HeroDict.at(heroType).level);
    levelTMP->SetActive(!isLocked);
    frameSpriteController->SetSprite(state == ButtonState::Actived || state == ButtonState::Selected);
    lockObject->SetActive(isLocked);
    alreadyUsedObject->SetActive(state == ButtonState::AlreadyUsed);
    selectedObject->SetActive(state == ButtonState::Selected);
}

void HeroChoiceItem::Tap() {
    if (state == ButtonState::Locked) return OfferHero();
    // A used hero, or the one already picked, ignores the tap.
    if (state != ButtonState::Actived) return;
    // The state is set before the callback, because SelectHero resets every card but this one, and
    // this card keeps what is set here.
    state = ButtonState::Selected;
    RefreshUI();
    onSelectHero(heroType);
}

void HeroChoiceItem::OfferHero() {
    AdMgr::Instance()->HideBanner();
    // The callback brings the banner back and resets the cards, so a hero unlocked in the meantime
    // can be picked. It also drops the current pick.
    HeroPackageUIController::Instance()->SetOnUI(false, [] {
        AdMgr::Instance()->ShowBanner();
        HeroChoiceUIController::Instance()->ResetUI();
    });
    HeroPackageUIController::Instance()->ClickTab(heroType);
}

void HeroChoiceUIController::OnCreate() {
    PanelController::OnCreate();
    backButtonType = BackButtonType::Ignore;
    for (const auto& [hero, item] : heroChoiceItemDict) {
        item->SetHero(hero);
        item->onSelectHero = [this](HeroType picked) { SelectHero(picked); };
    }
    OnTap(heroSummonButton, this, &HeroChoiceUIController::Summon);
    OnTap(closeButton, this, &HeroChoiceUIController::Cancel);
}

void HeroChoiceUIController::SetOnUI(std::function<void(HeroType)> onSummonHero) {
    onSelectHero = std::move(onSummonHero);
    PanelController::SetOnUI();
    ResetUI();
}

// No card belongs to None, so every card is reset and nothing stays picked.
void HeroChoiceUIController::ResetUI() { SelectHero(HeroType::None); }

void HeroChoiceUIController::SelectHero(HeroType heroType) {
    currentSelectedHeroType = heroType;
    for (const auto& [hero, item] : heroChoiceItemDict) {
        // When the pick moves from one hero to another, the first card falls back from Selected to
        // Actived here, while the new one keeps its mark.
        if (hero != heroType) item->Reset();
    }
    SetSummonButton();
}

void HeroChoiceUIController::SetSummonButton() {
    const bool isPicked = currentSelectedHeroType != HeroType::None;
    const bool isAnyReady = std::ranges::any_of(heroChoiceItemDict.Values(), [](const auto& item) {
        return item->buttonState() == HeroChoiceItem::ButtonState::Actived;
    });
    heroSummonButton->SetActive(isPicked);
    // The grey button shows while a pick is still possible. If every hero is locked or used,
    // neither button shows.
    dimButton->SetActive(!isPicked && isAnyReady);
}

void HeroChoiceUIController::Summon() {
    // The hero is handed over before the panel closes. Unlike Cancel, this does not end the pause
    // itself.
    if (onSelectHero) onSelectHero(currentSelectedHeroType);
    CloseUI();
}

void HeroChoiceUIController::Cancel() {
    BrackenfellManager::Instance()->IsGamePause(false);
    CloseUI();
}

}  // namespace bf
