/*
 * Pairs the names of general popups, transitions and platform sheets with actions that open them.
 * The popups are reached through their own controllers, while consent, ad, account and store
 * sheets go through the prompts of the current platform, with a callback that drops the answer.
 * Longer set-ups have a helper each, and the publisher logo and the spotlight also see to their
 * own closing.
 */
#include "config/shop/PurchaseConfig.h"
#include "core/popups/ContentChangeNoticeUIController.h"
#include "core/popups/DefaultPopup.h"
#include "core/popups/InstantMsgUIController.h"
#include "core/popups/IntroAnimationUIController.h"
#include "core/popups/LevelBonusInfoUIController.h"
#include "core/popups/LinkedAccountUIController.h"
#include "core/popups/NetworkErrorUIController.h"
#include "core/popups/PollenCI_UIController.h"
#include "core/popups/ScreenCoverUIController.h"
#include "core/rewards/InstantRewardUIController.h"
#include "core/tutorial/ScreenTransitionUIController.h"
#include "drive/openers/Openers.h"
#include "engine/tween/Tween.h"
#include "platform/Platform.h"
#include "platform/Prompts.h"

namespace bf {
namespace {

using Enums::InstantRewardType;
using enum Enums::ItemIndex;
using Notice = ContentChangeNoticeUIController;
using LevelBonus = LevelBonusInfoUIController;

void ShowRewards(InstantRewardType type, int units) {
    RewardList rewards{{Gold, 12400}, {Diamond, 60}, {Energy, 15}};
    // Unit ids start at 1, and one entry is added per unit after the three currencies: 1 gives
    // four rewards, while 7 gives ten and so the long look. With 0 the loop is skipped.
    for (int unitId = 1; unitId <= units; ++unitId) rewards.emplace_back(Unit_Piece, 10, unitId);
    InstantRewardUIController::Instance()->SetOnUI(type, {}, rewards);
}

void ShowMessage() {
    // The calls form a chain on the same popup, and SetOnUI ends it, so texts and buttons are in
    // place before the popup shows. Title, body and button labels are text keys, but the price
    // "120" is passed as it should appear.
    DefaultPopup::Instance()
        ->SetTitle("notice_pu_title")
        .SetBody("notice_pu_new_trait")
        .SetSecondButton("text_cancel", true, {})
        .SetCurrencyButton("text_buy", "120", {})
        .SetOnCloseButton({})
        .SetOnUI();
}

/// The logo belongs to the start-up scene, so elsewhere one is built for the occasion.
void ShowPublisherLogo() {
    // Builds a logo only if none is present, so repeated openings do not stack up copies. Building
    // has to register the instance, because the next line asks for it again.
    if (!PollenCI_UIController::Instance()) scene::Instantiate(scene::Root(), PollenCI_UIController::Build);
    const auto logo = PollenCI_UIController::Instance();
    logo->SetOnUI();
    // Closes the logo after a delay of 2, since there is no start-up sequence here to do it. The
    // delay is tied to the logo and runs in real time, so it does not depend on the speed of the
    // game.
    tween::Delay(logo, 2, [logo] { logo->CloseUI(); }).RealTime();
}

void ShowSpotlight() {
    const auto spotlight = ScreenTransitionUIController::Instance();
    // The spotlight is given its own node as the target, so it can be shown without any other
    // screen being open. The callback closes it again, as no tutorial is running that would move
    // on to a next step.
    spotlight->SetOnUI(true, spotlight->GetNode(), {}, {320, 320}, 0.4f, 0, [spotlight] { spotlight->CloseUI(); })
        .SetSpeechBubble("Tap here!");
}

platform::Prompts& Prompts() { return *platform::Platform::Current().prompts; }

// The auto parameter lets one constant serve prompts whose answers have different types. Nothing
// is done with the answer, so agreeing to a purchase or watching an ad through it grants nothing
// here.
constexpr auto kIgnoreAnswer = [](auto) {};

// Calls the store prompt directly, without a shop screen. The store id comes from the product
// table, so the product must be listed there, while the price is a fixed text.
void AskToBuy(Enums::ProductType product) {
    Prompts().ConfirmPurchase(PurchaseConfig::ProductDict.at(product).product_id, "$0.00", kIgnoreAnswer);
}

}  // namespace

Openers SharedOpeners() {
    return {
        {"DefaultPopup", ShowMessage},
        {"InstantRewardUIController", [] { ShowRewards(InstantRewardType::Reward, 1); }},
        {"InstantRewardUIController:long", [] { ShowRewards(InstantRewardType::NotReceived, 7); }},
        {"InstantMsgUIController", [] { InstantMsgUIController::Instance()->PlayLocalKeyMsg("pu_text_ads_empty"); }},
        {"NetworkErrorUIController", [] { NetworkErrorUIController::ProcessNetworkError(301, "", {}); }},
        {"ContentChangeNoticeUIController", [] { Notice::Of(Notice::Change::HeroShardDeleted)->SetOnUI(Action()); }},
        {"LinkedAccountUIController",
         [] {
             LinkedAccountUIController::Instance()->SetOnUI("k3Vq8ZpL0aXw5TnB7yRc2HdM9sEf", "3", "7", "48,200", {});
         }},
        {"LevelBonusInfoUIController", [] { LevelBonus::Instance()->SetOnUI(LevelBonus::InfoType::Unit); }},
        {"ScreenCoverUIController", [] { ScreenCoverUIController::Instance()->CoverFadeOut(1.5f, {}); }},
        {"IntroAnimationUIController", [] { IntroAnimationUIController::Instance()->SetOnUI_CustomSortingOrder(); }},
        {"ConsentSheet", [] { Prompts().AskConsent(kIgnoreAnswer); }},
        {"HouseAdSheet", [] { Prompts().ShowAd(platform::AdKind::Rewarded, kIgnoreAnswer); }},
        {"HouseAdSheet:banner", [] { Prompts().SetBannerVisible(true); }},
        {"AccountPickerSheet", [] { Prompts().PickAccount("google.com", kIgnoreAnswer); }},
        {"AccountSecretSheet", [] { Prompts().AskAccountSecret("google.com", "Alder", kIgnoreAnswer); }},
        {"StoreSheet", [] { AskToBuy(Enums::ProductType::Dia_3); }},
        {"StoreSheet:pass", [] { AskToBuy(Enums::ProductType::PremiumAchievement); }},
        {"MissingPageSheet", [] { Prompts().ShowMissingPage(); }},
        {"PollenCI_UIController", ShowPublisherLogo},
        {"ScreenTransitionUIController", ShowSpotlight},
    };
}

}  // namespace bf
