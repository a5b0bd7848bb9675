/*
 * Shows the ways to open a box and reports the one that was tapped; paying and drawing are left to
 * whoever listens to OnPay and OnAd. Show picks the buttons for the box: a key and an ad or its
 * countdown, or else the premium offers. Prices on the buttons and payments on a tap both come
 * from PaymentOf, so what is shown is what is asked.
 */
#include "ui/gacha/boxes/DropBoxButtons.h"

#include "core/Constants.h"
#include "core/UnlimitInt.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/widgets/ColorChangeController.h"
#include "core/widgets/NotiObject.h"
#include "ui/shop/purchase/Countdown.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {

void DropBoxButtons::OnCreate() {
    const auto bind = [this](const PriceButton& offer) {
        // The offer is copied here, so its fields must be filled in before OnCreate. The box is
        // not: PaymentOf reads dropType at the tap, so one binding serves whichever box is shown.
        OnTap(offer.button, this, [this, offer] { OnPay(PaymentOf(offer)); });
    };
    bind(keyOffer);
    std::ranges::for_each(premiumOffers, bind);
    OnTap(adButton, this, [this] { OnAd(); });
    // The held keys are written short in the marks of the language shown.
    LocalizationManager::Instance()->OnLanguageChanged.Add(this, [this] {
        // Before the first Show, dropType is merely its default, and redrawing would bring up a
        // box that nobody asked for.
        if (isShown) Show(dropType);
    });
}

void DropBoxButtons::Show(Enums::DropType box) {
    dropType = box;
    isShown = true;
    const bool isPremium = box == Enums::DropType::PremiumBox;
    keyButton->SetActive(!isPremium);
    // Both are hidden first because ShowAd, which could show them again, is skipped for the
    // premium box.
    adButton->SetActive(false);
    remainingTimeButton->SetActive(false);
    if (!isPremium) ShowKeyPrice(keyOffer);
    keyButtonNoti->SetActive(place == Place::Shop && keyButton->interactable);
    if (!isPremium) ShowAd();

    for (const PriceButton& offer : premiumOffers) {
        offer.button->SetActive(isPremium);
        if (isPremium) ShowPremiumPrice(offer);
    }
}

// Tells what the last Show decided, not whether the ad is ready at this moment.
bool DropBoxButtons::OffersAd() const { return adButton->GetNode().IsActiveSelf(); }

dropbox::Payment DropBoxButtons::PaymentOf(const PriceButton& offer) const {
    // The unit price is multiplied by the draws: ten draws cost 10 diamond keys, or 3000 if the
    // box's own price is 300.
    const ItemCount each =
        offer.takesDiamondKeys ? ItemCount(Enums::ItemIndex::Diamond_Key, 1) : dropbox::Row(dropType).drop_price;
    return {{each.idx, each.cnt * offer.draws}, offer.draws};
}

void DropBoxButtons::ShowKeyPrice(const PriceButton& offer) const {
    const ItemCount price = PaymentOf(offer).price;
    offer.priceImage->sprite = ItemSpriteContainer::Instance()->GetRewardIcon(price.idx);
    // Three figures and a scale beside the price fill the button.
    const std::string held = UnlimitInt::CountToString(purchase::Balance(price.Kind()), 3);
    offer.priceText->SetText(LocalizationManager::Instance()->Format("text_free_count", held, price.cnt));
    offer.button->interactable = purchase::CanPay(price);
}

void DropBoxButtons::ShowPremiumPrice(const PriceButton& offer) const {
    offer.countText->Localize("ui_open_count", offer.draws);
    // Offers for diamond keys show the held count beside the price and switch off when the keys
    // fall short.
    if (offer.takesDiamondKeys) return ShowKeyPrice(offer);

    const ItemCount price = PaymentOf(offer).price;
    offer.priceImage->sprite = ItemSpriteContainer::Instance()->GetRewardIcon(price.idx);
    offer.priceText->SetText(ToText(price.cnt));
    offer.priceColor->SetColor(purchase::CanPay(price));
    // In the shop, a single draw that cannot be paid is off until the guide is unlocked. An offer
    // of several draws, or any on the result screen, stays tappable, and just the price's colour
    // tells that the diamonds fall short.
    const bool isAlwaysUsable = place == Place::Result || offer.draws > 1;
    offer.button->interactable = isAlwaysUsable || purchase::CanPay(price) || purchase::IsGuideUnlocked();
}

void DropBoxButtons::ShowAd() const {
    const bool hasAds = purchase::IsReached(BFR::Constants::UnlockShopNormal_DropBoxAdsStage);
    // The result goes on counting down through the second in which the shop already offers the ad.
    const bool isReady =
        hasAds && (place == Place::Result ? dropbox::IsAdPastCooldown(dropType) : dropbox::IsAdReady(dropType));
    // Once the day's ads are used up, the result counts down to the next day's even before they are offered.
    const bool isWaiting = !isReady && (hasAds || (place == Place::Result && dropbox::AdsLeft(dropType) <= 0));
    // At most one of the two shows. Before the unlocking stage the shop shows neither, while the
    // result screen still counts down if no ads are left.
    adButton->SetActive(isReady);
    remainingTimeButton->SetActive(isWaiting);
    if (!isReady && !isWaiting) return;
    adsCountText->SetText(LocalizationManager::Instance()->Format("text_free_count", dropbox::AdsLeft(dropType),
                                                                  dropbox::Row(dropType).ads_count));
    adsNotiObject->SetActive(place == Place::Shop);
    adsNotiObject->SetNoti(true);
    ShowCountdown(remainingTimeTMP, dropbox::TimeToNextAd(dropType));
}

}  // namespace bf
