/*
 * Runs the popup for time-limited packages, with one package on screen at a time. SetPackage picks
 * the package, gives the old steps back to their pools and lays out new ones in one of two
 * layouts, where a step can be bought once the step before it is owned. Events of the purchase
 * archive drive the tabs and the countdown and, through SetPackageExpired, move the popup on when
 * its package ends. A purchase in a step calls the popup's RefreshUI, so that the next step can
 * open.
 */
#include "ui/shop/offers/timed/PackagePopupUIController.h"
#include <fmt/format.h>
#include "config/shop/PurchasePackageConfig.h"
#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/widgets/SpriteChangeController.h"
#include "core/widgets/UIGrayscaleManager.h"
#include "data/player/PlayerDataArchive.h"
#include "data/time/Calendar.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/shop/offers/shared/Offers.h"
#include "ui/shop/purchase/Countdown.h"
#include "ui/shop/purchase/Purchase.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/shop/purchase/ValueMark.h"

namespace bf {

namespace {

constexpr char kTimeKey[] = "shop_special_pu_time";

PurchaseDataArchive::PackageData& StateOf(Enums::PackageType package) {
    return PurchaseDataArchive::Instance()->PackageDict.at(package);
}

}  // namespace

void SequencePackageItem::OnCreate() {
    OnTap(buyButton, this, &SequencePackageItem::Buy);
    OnTap(freeButton, this, &SequencePackageItem::Buy);
    // The whole popup is refreshed, not just this step, because CanBuy of the next step depends on
    // this one being owned.
    OnPurchaseSuccess = [] { PackagePopupUIController::Instance()->RefreshUI(); };
}

void SequencePackageItem::SetNeedPrevProduct(Enums::ProductType product) {
    PrevProduct = product;
    RefreshUI();
}

bool SequencePackageItem::CanBuy() const {
    return !offers::IsOwned(ProductType) && (PrevProduct == Enums::ProductType::None || offers::IsOwned(PrevProduct));
}

// A step is in one of three states. Bought hides both buttons and shows the sold-out mark; locked
// keeps its button visible but not tappable and shows the lock; open has the active background and
// the animation. CanBuy is false for a bought step too, so the lock has to test isBought as well.
void SequencePackageItem::RefreshUI() {
    const bool isBought = offers::IsOwned(ProductType);
    const bool isPaid = Product().pay_type == Enums::PayType::Paid;
    buyButton->SetActive(!isBought && isPaid);
    freeButton->SetActive(!isBought && !isPaid);
    buyButton->interactable = freeButton->interactable = CanBuy();
    ShowPrice(buyButton);

    soldOutObj->SetActive(isBought);
    lockObj->SetActive(!isBought && !CanBuy());
    bg_active->SetActive(CanBuy());
    bg_dim->SetActive(!CanBuy());
    anim->SetEnabled(CanBuy());

    for (const auto& cell : rewardRow->Cells()) {
        grayscaleMgr->AddManagedImage(cell->SetRewardFrame());
        cell->SetOnOffUIParticle(!isBought);
    }
    grayscaleMgr->SetGrayscale(isBought);
}

void TimePackageButtonItem::Initialized(Enums::PackageType packageType) {
    PackageType = packageType;
    SetSelectedButton(false);
    OnTap(packageButton, this, [packageType] { PackagePopupUIController::Instance()->SetPackage(packageType, false); });
}

void TimePackageButtonItem::SetSelectedButton(bool isSelected) { packageButtonSpriteCont->SetSprite(isSelected); }

void PackagePopupUIController::StepLayout::Clear() {
    itemPool.ReleaseAll(packageItemList);
    arrowPool.ReleaseAll(arrowList);
    obj->SetActive(false);
}

// Chains the steps through previous: std::exchange gives a step the product before it and keeps
// its own for the next round. Products 1, 2 and 3 thus wait for None, 1 and 2. Clear has to run
// first, or the new steps are added behind the old ones.
void PackagePopupUIController::StepLayout::Show(const std::vector<Enums::ProductType>& products) {
    obj->SetActive(true);
    auto previous = Enums::ProductType::None;
    for (const auto listed : products) {
        const auto product = BFR::Constants::GetDiscountProduct(listed);
        const auto step = packageItemList.emplace_back(itemPool.Get());
        const auto arrow = arrowList.emplace_back(arrowPool.Get());
        step->Initialized(product);
        step->SetNeedPrevProduct(std::exchange(previous, product));
        step->SetNextArrow(arrow->GetNode());
        // The list already holds this step, so three products give sizes 1, 2 and 3, hence on, on
        // and off: no arrow shows after the last step.
        step->SetOnOffNextArrow(packageItemList.size() < products.size());
        // A node from the pool can still have its old place among its siblings. Moving step and
        // arrow to the end in turn restores the order of the list.
        step->GetNode().SetAsLastSibling();
        arrow->GetNode().SetAsLastSibling();
    }
}

// Two neighbouring packages share a hero: 1 and 2 give index 0, 7 and 8 give index 3. A value of 9
// gives index 4, where at() throws.
Enums::HeroType PackagePopupUIController::HeroOf(Enums::PackageType packageType) {
    using enum Enums::HeroType;
    constexpr std::array kHeroes{Hero_Knight, Hero_Whirlwind, Hero_Archer, Hero_Wizard};
    return kHeroes.at((ToInt(packageType) - 1) / 2);
}

void PackagePopupUIController::OnCreate() {
    OfferPanel::OnCreate();
    for (const auto& button : buttonItemList) {
        button->Initialized(button->PackageType);
        StateOf(button->PackageType).OnTimeChangeExpired.Add(this, [this, button](TimeSpan left) {
            OnPackageTime(*button, left);
        });
    }
    PurchaseDataArchive::Instance()->OnActivePackageCount.Add(this, &PackagePopupUIController::SetPackageExpired);
}

// Runs for the package of any tab, so the tab is updated in every case but the countdown only when
// that package is the one shown.
void PackagePopupUIController::OnPackageTime(TimePackageButtonItem& button, TimeSpan left) {
    const auto& state = StateOf(button.PackageType);
    button.SetActive(state.is_showed && left > TimeSpan::Zero() && !state.IsAllProductPurchased());
    if (button.PackageType == PackageType) ShowCountdown(packageRemainTimeText, left, kTimeKey);
}

// The first active package is stored even while the popup is closed, since a later SetPackage with
// None falls back on it. An open popup stays where it is while its package has time left and
// something to buy.
void PackagePopupUIController::SetPackageExpired(const std::vector<Enums::PackageType>& active) {
    if (!active.empty()) FirstActivePackage = active.front();
    // A step's purchase is waited for until it is saved or left at the store.
    if (!IsOpen() || purchase::IsUnderWay()) return;
    if (TimeLeft() > TimeSpan::Zero() && !StateOf(PackageType).IsAllProductPurchased()) return;
    active.empty() ? CloseUI() : SetPackage(active.front(), false);
}

TimeSpan PackagePopupUIController::TimeLeft() const { return StateOf(PackageType).expired_time - calendar::Now(); }

void PackagePopupUIController::SetOnUI(Enums::PackageType packageType, bool isAuto) {
    PlayerDataArchive::Instance()->ResetShardNotiTime();
    OfferPanel::SetOnUI();
    SetPackage(packageType, isAuto);
}

void PackagePopupUIController::SetPackage(Enums::PackageType packageType, bool) {
    PackageType = packageType == Enums::PackageType::None ? FirstActivePackage : packageType;
    for (const auto& button : buttonItemList) button->SetSelectedButton(button->PackageType == PackageType);

    const auto& package = PurchasePackageConfig::PackageDict.at(PackageType);
    // Odd packages use caseB and play the hero clip, even ones use caseA. Package 3 gives clip (3
    // + 1) / 2 = 2; package 4 also gives 2 in integer division but does not play it.
    const bool hasArt = ToInt(PackageType) % 2 == 1;
    caseA.Clear();
    caseB.Clear();
    (hasArt ? caseB : caseA).Show(package.purchase_ids);
    // Each pair of packages has one clip of the hero that it offers.
    const std::string clip = fmt::format("hero_package_{}", (ToInt(PackageType) + 1) / 2);
    // Choosing the same package again leaves its running loop alone instead of starting it over.
    if (hasArt && !packageAnim->IsPlaying(clip)) {
        packageAnim->SetData("hero_package_art");
        packageAnim->Play(clip, true);
    }

    ShowCountdown(packageRemainTimeText, TimeLeft(), kTimeKey);
    valueMark->Show(package.value_tag);
}

// Both layouts can be walked without asking which one is shown, because SetPackage has emptied the
// other.
void PackagePopupUIController::RefreshUI() {
    for (const auto* layout : {&caseA, &caseB}) {
        for (const auto& step : layout->packageItemList) step->RefreshUI();
    }
}

}  // namespace bf
