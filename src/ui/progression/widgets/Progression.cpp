/*
 * Holds the helpers that the progression screens call for gold checks, the currency guide, text
 * keys, figures, stars and effects. They keep no state of their own: each asks a singleton or
 * changes the nodes it is given. ShowUnit and ShowHero differ only in where the skeleton and skin
 * come from, and share ShowIdling.
 */
#include "ui/progression/widgets/Progression.h"

#include "core/Constants.h"
#include "core/assets/ItemSpineContainer.h"
#include "core/localization/LocalizationManager.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "support/collections/Lists.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf::progression {
namespace {

/// A figure that is on show already idles on undisturbed, as screens redraw often.
void ShowIdling(SkeletonGraphic& view, const SkeletonData* figure, const std::string& skin) {
    // The loop test matters too: a figure with the right skin that is playing a one-off animation
    // is set back to idling.
    if (view.Data() == figure && view.Skin() == skin && view.IsLooping()) return;
    view.SetData(figure, skin);
    if (figure) view.Play(BFR::Constants::GetIdleUIAnimName(figure), true);
}

}  // namespace

bool HasGold(int amount) { return purchase::CanPay({Enums::ItemIndex::Gold, amount}); }

void OpenGuide(PanelController& screen, GuideType type, int factor) {
    if (!purchase::IsGuideUnlocked()) return;
    // The callback holds the screen by reference, so it is bound with the screen as its owner.
    CurrencyGuideUIController::Instance()->SetOnUI(type, factor, Owner(screen).Bind([&screen] { screen.CloseUI(); }));
}

std::string NewestKey(const std::string& key) {
    const std::string revised = key + "_ver2";
    // An empty result is taken to mean that the language has no revised text, so the plain key is
    // used.
    return LocalizationManager::Instance()->GetText(revised).empty() ? key : revised;
}

// The lobby's tab asks the army screen for all three.
void RefreshTabDots() { BottomTabUIController::Instance()->UnitHeroTabNotiShowable(); }

void ShowUnit(SkeletonGraphic& view, int unitId, int promotionLevel) {
    ShowIdling(view, ItemSpineContainer::Instance()->GetUnitSpine(unitId),
               BFR::Constants::GetPromotionSkinName(promotionLevel));
}

void ShowHero(SkeletonGraphic& view, Enums::HeroType heroType) {
    ShowIdling(view, ItemSpineContainer::Instance()->GetHeroSpine(heroType), "default");
}

void ShowStars(const std::vector<Ref<Node>>& stars, int count) {
    // With two stars, a count of 1 shows the first and hides the second. A count of 0 hides them
    // all, and one beyond the list shows them all.
    for (int i = 0; i < Count(stars); ++i) stars[i]->SetActive(i < count);
}

void Replay(Node& effect) {
    // Effects start on being shown, so one that is still visible has to be hidden first to play
    // again.
    effect.SetActive(false);
    effect.SetActive(true);
}

}  // namespace bf::progression
