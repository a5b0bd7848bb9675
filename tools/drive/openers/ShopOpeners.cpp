/*
 * Pairs the names of shop screens with actions that open them. The looks of the shop window are
 * made in two steps, first the bottom bar and shop tab, then, where needed, a scroll to a section.
 * Popups such as the guide and the purchase confirmation open by themselves, without bringing up
 * the shop first.
 */
#include "drive/openers/Openers.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/shop/daily/ConfirmPurchaseUIController.h"
#include "ui/shop/gifts/RandomRewardPackageItem.h"
#include "ui/shop/guide/CurrencyGuideUIController.h"
#include "ui/shop/packages/RewardDetailInfoUIController.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {
namespace {

using Enums::ProductType;
using Guide = CurrencyGuideUIController::GuideType;
using Tab = ShopUIController::TabType;

// Brings up the shop page from the bottom bar before choosing the tab inside it, so it works from
// whatever lobby page is showing.
void OpenShop(Tab tab) {
    BottomTabUIController::Instance()->SetTab(BottomTabUIController::Tab::Shop);
    ShopUIController::Instance()->SetTab(tab);
}

// Takes a member function of the normal tab, so a further section needs just another pointer in
// the table and no new helper.
Action ShopAt(void (ShopNormalTabUIController::*scroll)()) {
    return [scroll] {
        OpenShop(Tab::Normal);
        // Runs after OpenShop because the scroll acts on the normal tab, which has to be the one
        // showing. NormalTabUI is read at this point and must not be null, as it is dereferenced.
        std::invoke(scroll, *ShopUIController::Instance()->NormalTabUI);
    };
}

// The factor stays 0 for the gold and diamond guides, which are listed without one; the pieces,
// roulette and promotion looks pass 5, 30 and 1.
Action GuideFor(Guide type, int factor = 0) {
    return [=] { CurrencyGuideUIController::Instance()->SetOnUI(type, factor, {}); };
}

}  // namespace

Openers ShopOpeners() {
    return {
        {"ShopUIController", [] { OpenShop(Tab::Normal); }},
        {"ShopUIController:daily", ShopAt(&ShopNormalTabUIController::SetScroll_DailyShop)},
        {"ShopUIController:gold", ShopAt(&ShopNormalTabUIController::SetScroll_GoldPackage)},
        {"ShopUIController:diamonds", ShopAt(&ShopNormalTabUIController::SetScroll_DiamondPackage)},
        {"ShopUIController:package", [] { OpenShop(Tab::Package); }},
        {"ShopUIController:premium", [] { OpenShop(Tab::Premium); }},
        {"ShopUIController:dice",
         [] {
             // The true widens the search to inactive nodes, since the item may be switched off
             // and would not be found otherwise. It is switched on before the tab opens, so it is
             // already there when the package page appears.
             ShopUIController::Instance()->GetNode().GetInChildren<RandomRewardPackageItem>(true)->SetActive(true);
             OpenShop(Tab::Package);
         }},
        {"ConfirmPurchaseUIController",
         [] {
             // Shows the first item that Gold_1 contains, so that product needs at least one; the
             // price of 80 diamonds is a sample value.
             ConfirmPurchaseUIController::Instance()->SetOnUI_GoldProduct(
                 purchase::Contents(ProductType::Gold_1).at(0), ProductType::Gold_1, Enums::ItemIndex::Diamond, 80, {});
         }},
        {"RewardDetailInfoUIController",
         [] { RewardDetailInfoUIController::Instance()->SetOnUI(ProductType::UnitPromotion); }},
        {"CurrencyGuideUIController", GuideFor(Guide::Gold)},
        {"CurrencyGuideUIController:diamonds", GuideFor(Guide::Diamond)},
        {"CurrencyGuideUIController:pieces", GuideFor(Guide::Piece_Common, 5)},
        {"CurrencyGuideUIController:roulette", GuideFor(Guide::Exp_Freischutz_DragonFighter, 30)},
        {"CurrencyGuideUIController:promotion", GuideFor(Guide::Unit_Promotion_Exp, 1)},
    };
}

}  // namespace bf
