/*
 * Drives the popup that sells one hero's package at a time and the popup that sells the bundle.
 * The selected hero decides the product, and a refresh fills the texts, rewards, sold-out stamp
 * and price from it and restarts the hero's animation. While no hero besides Hero_Knight is
 * unlocked, that refresh also gives the bundle popup its product and a callback, which it needs
 * before it can be opened. Both kinds of purchase end in the same helper, and a bundle purchase
 * then calls back so that the package popup redraws or closes.
 */
#include "ui/shop/offers/heroes/HeroPackageUIController.h"
#include "core/Constants.h"
#include "core/QuenUtility.h"
#include "core/panel/Controls.h"
#include "core/widgets/ColorChangeController.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "support/collections/Lists.h"
#include "ui/effects/showcase/DisplaySquadSetup.h"
#include "ui/lobby/offer_icons/IconScrollView.h"
#include "ui/progression/heroes/HeroInfoUIController_New.h"
#include "ui/progression/roster/UnitHeroUIController.h"
#include "ui/progression/unlock/UnitUnlockUIController.h"
#include "ui/progression/widgets/Progression.h"
#include "ui/shop/offers/shared/Offers.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/shop/purchase/ValueMark.h"

namespace bf {

namespace {

using enum Enums::ProductType;
using Enums::HeroType;

// Owning any one of these stops the sale of single packages, and a purchase of any of them makes
// the package popup redraw. Only Hero_Package_Bundle_5_B is offered by this popup.
constexpr std::array kBundles{Hero_Package_Bundle_2, Hero_Package_Bundle_3, Hero_Package_Bundle_4,
                              Hero_Package_Bundle_5_B};

/// What a hero does between two rests.
struct Performance {
    HeroType hero;
    const char* clip;
    // The rest before each clip. For a hero without a row of his own it also serves as the length
    // of the clip.
    float idleSeconds;
};

constexpr Performance kPerformances[] = {
    {HeroType::Hero_Whirlwind, "skill", 2}, {HeroType::Hero_Archer, "attack", 3}, {HeroType::Hero_Wizard, "skill", 3},
    {HeroType::Hero_Kreek, "attack_2", 3},  {HeroType::Hero_Seraph, "skill1", 2},
};
constexpr Performance kPlainPerformance{HeroType::None, "attack", 3};
constexpr int kWhirlwindTurns = 5;
constexpr float kWhirlwindWindUpSeconds = 0.5f;

// A hero can be unlocked without his own package, for instance by the bundle, so either condition
// is enough.
bool IsSoldOut(HeroType hero) {
    return offers::IsOwned(PurchaseDataArchive::GetHeroPackageProductType(hero)) ||
           HeroDataArchive::Instance()->IsUnlocked(hero);
}

/// A package's first item is its hero.
HeroType HeroOf(Enums::ProductType package) {
    // For a hero item the count holds the hero's number, not a quantity, hence the cast. An empty
    // row gives None, for which no unlock screen is shown.
    const RewardList& items = purchase::Row(package).items;
    return items.empty() ? HeroType::None : HeroType(items.front().cnt);
}

// Characters are left out of the list of items because the unlock screen, opened by the callback,
// announces the hero. The hero is captured by value, so the callback does not depend on this call
// still running.
void ShowHeroPurchase(const RewardList& items, HeroType hero) {
    purchase::ShowPurchased(purchase::WithoutCharacters(items), [hero] {
        if (hero != HeroType::None) UnitUnlockUIController::Instance()->SetOnUI(hero);
    });
    offers::Icons()->heroPackageIcon->RefreshUI();
    offers::RefreshIfOpen<UnitHeroUIController>();
}

}  // namespace

void HeroPackageUI_Tab::Initialize(HeroType hero, std::function<void(HeroType)> onClick) {
    heroType = hero;
    OnTap(tabButton, this, [hero, onClick = std::move(onClick)] { onClick(hero); });
}

// Just one of plate and veil is visible, and only that one is coloured; the other gets its colour
// in the refresh that shows it. A selected, owned hero thus has the plate at colour 1 and the
// check mark.
void HeroPackageUI_Tab::RefreshUI(HeroType selected, bool isPurchased) {
    activeObject->SetActive(selected == heroType);
    dimObject->SetActive(selected != heroType);
    (selected == heroType ? activeObject : dimObject)->SetColor(isPurchased);
    ownedMark->SetActive(isPurchased);
}

void HeroPackageSpecialOfferUIController::OnCreate() {
    OfferPanel::OnCreate();
    OnTap(buyButton, this, &HeroPackageSpecialOfferUIController::Buy);
}

void HeroPackageSpecialOfferUIController::Initialize(Enums::ProductType productType, Action onRefresh) {
    // The package popup calls this on each refresh that shows the bundle button. A repeat for the
    // same product keeps the first list and the first callback.
    if (productType == ProductType) return;
    onHeroPackageUIRefresh = std::move(onRefresh);
    RewardList contents;
    for (const auto package : PurchaseDataArchive::Instance()->PurchasableHeroPackage())
        std::ranges::copy(purchase::Row(package).items, std::back_inserter(contents));
    totalRewardList = ItemConfig::ArrangeRewardList(contents);
    // Comes last because a refresh reads the gathered list through ItemsBought.
    Initialized(productType);
}

void HeroPackageSpecialOfferUIController::RefreshUI() {
    rewardRow->Show(ItemsBought());
    specialOfferDiscount->Show(Product().value_tag);
    ShowPrice(buyButton);
}

void HeroPackageSpecialOfferUIController::Grant() {
    QuenUtility::Log(fmt::format("Hero Package Special Offer Purchased. Product Type : {}", EnumName(ProductType)),
                     Enums::EndPoint::QA);
    // Has to be read before anything is granted: the grants unlock the heroes, which can take
    // their packages off this list.
    const auto onSale = PurchaseDataArchive::Instance()->PurchasableHeroPackage();
    announcedHero = onSale.empty() ? HeroType::None : HeroOf(onSale.front());

    ProductView::Grant();
    // The heroes go first, or their own pieces would unlock them and make them duplicates.
    RewardList grants(totalRewardList.rbegin(), totalRewardList.rend());
    // The partition is stable, so each group keeps the reversed order. A list of hero A, gold,
    // hero B, pieces is reversed to pieces, hero B, gold, hero A and then granted as hero B, hero
    // A, pieces, gold.
    std::stable_partition(grants.begin(), grants.end(),
                          [](const ItemCount& item) { return item.Kind() == Enums::ItemIndex::Hero; });
    for (const ItemCount& item : grants)
        ItemConfig::ReceiveReward(item, fmt::format("purchase_{}", EnumName(ProductType)));
}

RewardList HeroPackageSpecialOfferUIController::ItemsBought() const {
    RewardList heroesFirst = totalRewardList;
    // An item counts as a character if nothing is left of a list holding it alone. Unlike in Grant
    // the order is not reversed: hero A, gold, hero B, pieces becomes hero A, hero B, gold,
    // pieces.
    std::stable_partition(heroesFirst.begin(), heroesFirst.end(),
                          [](const ItemCount& item) { return purchase::WithoutCharacters({item}).empty(); });
    return heroesFirst;
}

// Uses the gathered list instead of the argument. The callback runs last, when the heroes are
// already unlocked, so the package popup then hides its bundle button, or closes if no hero is
// left.
void HeroPackageSpecialOfferUIController::ShowPurchase(const RewardList&) {
    CloseUI();
    ShowHeroPurchase(totalRewardList, announcedHero);
    Owner(this).Run(onHeroPackageUIRefresh);
}

void HeroPackageUIController::OnCreate() {
    OfferPanel::OnCreate();
    for (const auto& tab : tabs) tab->Initialize(tab->heroType, [this](HeroType hero) { ClickTab(hero); });
    OnTap(buyButton, this, &HeroPackageUIController::Buy);
    OnTap(specialOfferButton, this, [] { HeroPackageSpecialOfferUIController::Instance()->SetOnUI(); });
    OnTap(previewButton, this, [this] {
        // The hero is read at the moment of the tap, so one handler serves all tabs. The info
        // screen is opened first and then switched to its preview.
        HeroInfoUIController_New::Instance()->SetOnUI(currentSelectedHeroType);
        HeroInfoUIController_New::Instance()->ClickTab(HeroInfoUIController_New::Tab::Preview);
    });
}

void HeroPackageUIController::SetOnUI(bool, Action onClosed) {
    // The panel must be open before Select, since RefreshUI returns at once while it is closed.
    OfferPanel::SetOnUI();
    OnClosed = std::move(onClosed);
    PlayerDataArchive::Instance()->ResetHeroPackageNotiTime();
    offers::Icons()->heroPackageIcon->RefreshUI();
    bundleSquad->StopAnimation();
    bundleSquad->PlaySpreadAnimation();

    // With Hero_Wizard and Hero_Seraph sold out this opens on Hero_Whirlwind. If all tabs are sold
    // out but some other hero is still locked, the popup stays open on the first tab with its
    // stamp.
    const auto* onSale = FindIf(tabs, [](const auto& tab) { return !IsSoldOut(tab->heroType); });
    Select((onSale ? *onSale : tabs.front())->heroType);
}

// A tap on the tab already shown does nothing, so it does not restart the hero's animation.
void HeroPackageUIController::ClickTab(HeroType heroType) {
    if (heroType != currentSelectedHeroType) Select(heroType);
}

void HeroPackageUIController::Select(HeroType heroType) {
    // Set before Initialized, because the refresh reads the hero from here and not from the
    // product.
    currentSelectedHeroType = heroType;
    Initialized(PurchaseDataArchive::GetHeroPackageProductType(heroType));
}

void HeroPackageUIController::RefreshUI() {
    // The bundle's callback and the purchase handlers can arrive while the popup is closed.
    if (!IsOpen()) return;
    const auto heroes = HeroDataArchive::Instance();
    if (heroes->GetUnlockedHeroCount() == Count(heroes->HeroDict)) return CloseUI();

    RefreshBundleButton();
    RefreshProduct();
    for (const auto& tab : tabs) tab->RefreshUI(currentSelectedHeroType, IsSoldOut(tab->heroType));
}

void HeroPackageUIController::RefreshBundleButton() {
    const auto heroes = HeroDataArchive::Instance();
    // Hero_Knight does not count as owned. With him alone the result is 1 - 1 = 0 and the bundle
    // is offered; with Hero_Archer as well it is 2 - 1 = 1 and the button is hidden.
    const int ownedHeroCount = heroes->GetUnlockedHeroCount() - heroes->IsUnlocked(HeroType::Hero_Knight);
    specialOfferButton->SetActive(ownedHeroCount == 0);
    if (ownedHeroCount > 0) return;
    specialOfferDiscount->Show(purchase::Row(Hero_Package_Bundle_5_B).value_tag);
    HeroPackageSpecialOfferUIController::Instance()->Initialize(Hero_Package_Bundle_5_B, [this] { RefreshUI(); });
}

void HeroPackageUIController::RefreshProduct() {
    const HeroType hero = currentSelectedHeroType;
    heroNameTMP->LocalizeByKey(BFR::Constants::GetHeroNameKey(hero));
    heroDescriptionTMP->LocalizeByKey(
        fmt::format("ui_hero_package_features_{}{}", ToInt(hero), hero == HeroType::Hero_Archer ? "_ver2" : ""));
    packageValue->Show(Product().value_tag);
    rewardRow->Show(purchase::WithoutCharacters(Product().items));
    soldOutObject->SetActive(IsSoldOut(hero));
    buyButton->interactable = !IsSoldOut(hero);
    ShowPrice(buyButton);

    progression::ShowHero(*heroSkeleton, hero);
    // The old routine has to end first, or two loops would drive the same skeleton. The new one
    // starts after ShowHero because it asks the skeleton for the length of this hero's clip.
    heroAnimation.Stop();
    heroAnimation = StartRoutine(PlayHeroAnimation());
}

// Alternates rest and action without end, until RefreshProduct or CloseUI stops it. The hero is
// fixed at the start, so another selection needs a new routine. Hero_Archer idles for 3 seconds,
// plays "attack" once for its full length and idles again; a hero without a row idles 3 seconds
// and gives "attack" 3 seconds.
Routine HeroPackageUIController::PlayHeroAnimation() {
    const HeroType hero = currentSelectedHeroType;
    const Performance* own = FindIf(kPerformances, [hero](const Performance& row) { return row.hero == hero; });
    const Performance act = own ? *own : kPlainPerformance;
    const float length = own ? heroSkeleton->Duration(act.clip) : act.idleSeconds;

    for (;;) {
        heroSkeleton->Play("idle", true);
        co_await WaitSeconds(act.idleSeconds);
        if (hero != HeroType::Hero_Whirlwind) {
            heroSkeleton->Play(act.clip);
            co_await WaitSeconds(length);
            continue;
        }
        // Hero_Whirlwind's action has three parts. If his "skill" clip lasted 0.8 seconds, he
        // would wind up for 0.5, spin for 5 * 0.8 = 4 and wind down for 0.5 seconds. The middle
        // clip must loop, as the wait covers five runs of it.
        heroSkeleton->Play("skill_start");
        co_await WaitSeconds(kWhirlwindWindUpSeconds);
        heroSkeleton->Play(act.clip, true);
        co_await WaitSeconds(kWhirlwindTurns * length);
        heroSkeleton->Play("skill_end");
        co_await WaitSeconds(kWhirlwindWindUpSeconds);
    }
}

// Once a bundle is owned no single package can be bought, not even for a hero who is still locked.
bool HeroPackageUIController::CanBuy() const {
    return ProductView::CanBuy() && std::ranges::none_of(kBundles, offers::IsOwned);
}

// An id of the selected product takes the normal path if it can be bought. If it cannot, or if the
// id is a bundle's, only the popup and the icon are redrawn. Other ids are ignored, as are all ids
// before a product is selected.
void HeroPackageUIController::ProcessPurchaseSuccess(const std::string& product_id, Action onSuccess) {
    if (ProductType == None) return;
    const auto isMeant = [&](Enums::ProductType product) { return purchase::HasId(product, product_id); };
    if (isMeant(ProductType) && CanBuy()) return ProductView::ProcessPurchaseSuccess(product_id, std::move(onSuccess));
    if (!isMeant(ProductType) && std::ranges::none_of(kBundles, isMeant)) return;
    RefreshUI();
    offers::Icons()->heroPackageIcon->RefreshUI();
}

void HeroPackageUIController::ShowPurchase(const RewardList& items) {
    ShowHeroPurchase(items, HeroOf(ProductType));
    // Comes after the purchase is shown, since it closes the popup if this was the last locked
    // hero.
    RefreshUI();
}

void HeroPackageUIController::CloseUI() {
    OfferPanel::CloseUI();
    heroAnimation.Stop();
    // An opener that only picks a tab then always redraws the screen.
    currentSelectedHeroType = HeroType::None;
    // The callback is taken out before it runs, so it runs once per opening even if it closes the
    // popup again.
    Owner(this).Run(std::exchange(OnClosed, {}));
}

}  // namespace bf
