/*
 * Opens one drop box from the tap to the result screen. Paid and ad openings pass different checks
 * and then meet in DrawAndSave, which draws, grants, advances the quests and commits, and which
 * shows the result from the commit's callback. RefreshUI decides whether the card is seen at all,
 * then updates its buttons and guarantee labels; for the normal and epic boxes the countdown event
 * drives it as well. Nothing is drawn before the price is paid or the ad watched.
 */
#include "ui/gacha/boxes/DropBoxItem.h"

#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "data/drop/GuaranteedDataArchive.h"
#include "data/quests/QuestBoard.h"
#include "data/wallet/WalletDataArchive.h"
#include "ui/gacha/album/CollectionPopups.h"
#include "ui/gacha/boxes/DropBoxButtons.h"
#include "ui/gacha/odds/GachaInfoUIController.h"
#include "ui/shop/purchase/Purchase.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {
namespace {

using Enums::DropType;

// Indexed by rule number minus one, so a third guarantee label would need a third key here.
constexpr std::array kGuaranteeKeys{"ui_box_guaranteed_info_premium_1", "ui_box_guaranteed_info_premium_2_ver2"};

std::string SpendSource(DropType box, int draws) {
    // Only the premium box puts the number of draws into its source: ten give premium_drop_box_10.
    if (box == DropType::PremiumBox) return fmt::format("premium_drop_box_{}", draws);
    return box == DropType::EpicBox ? "epic_drop_box" : "normal_drop_box";
}

/// The tutorial step that closing a new player's first or second normal box reports. The draw sets the flags read here.
Action OnboardingStep(DropType box) {
    const auto player = PlayerDataArchive::Instance();
    if (box != DropType::NormalBox || !player->Is_1_13_NewOnBoardingUser()) return {};
    if (!player->Data_1_13.is_first_normal_dropbox)
        return [] {
            PollenEventController::TutorialStep("020_shop_used_key_and_deck_menu", "090_normal_chest_popup_close");
        };
    if (!player->Data_1_13.is_second_normal_dropbox)
        return
            [] { PollenEventController::TutorialStep("030_shop_use_key_get_skill", "070_normal_chest_popup_close"); };
    return {};
}

/// The rule that a box's promise of so many openings shows: the epic box names its first, the premium box its last,
/// as each of its rules in turn writes over the promise of its number.
const NewDropConfig::Guaranteed* RuleShown(DropType box, int number) {
    const NewDropConfig::Guaranteed* shown = nullptr;
    for (const auto& [idx, rule] : NewDropConfig::GuaranteedDict) {
        if (rule.drop_type != box || rule.guaranteed_number != number) continue;
        shown = &rule;
        if (box != DropType::PremiumBox) break;
    }
    return shown;
}

}  // namespace

void DropBoxItem::Initialized(DropType type) {
    dropType = type;
    buttons->OnPay.Add(this, &DropBoxItem::OpenFromShop);
    buttons->OnAd.Add(this, [this] { OpenForAd(buttons->adButton); });
    OnTap(boxInfoButton, this, [this] { GachaInfoUIController::Instance()->SetOnUI(dropType); });
    // OnCountdown knows two events and would hand the premium box the epic one's, so the premium
    // box must not subscribe.
    if (dropType != DropType::PremiumBox) {
        dropbox::OnCountdown(dropType).Add(this, [this] {
            if (GetNode().IsActiveInHierarchy()) RefreshUI();
        });
    }
    RefreshUI();
}

void DropBoxItem::RefreshUI() {
    const bool isUnlocked =
        purchase::IsReached(dropType == DropType::PremiumBox ? BFR::Constants::UnlockShopNormal_DropBoxPremiumStage
                                                             : BFR::Constants::UnlockShopNormal_DropBoxStage);
    SetActive(isUnlocked);
    if (!isUnlocked) return;
    buttons->Show(dropType);
    // The flag starts out true, so the first report waits for RearmAdOffer.
    if (buttons->OffersAd()) purchase::ReportOfferOnce(isAdOfferReported, dropbox::AdPlacementOf(dropType));
    ShowGuarantees();
}

void DropBoxItem::ShowGuarantees() {
    for (int number = 1; const auto& label : guaranteedTMP) {
        const auto* rule = RuleShown(dropType, number);
        label->SetActive(rule != nullptr);
        if (rule) {
            // A rule at 10 with 3 openings counted leaves 7; with 10 counted the premium label
            // shows 1 and the epic one 0.
            const int opened = GuaranteedDataArchive::Instance()->GuaranteedDict.ValueOr(rule->idx);
            // The premium box never promises fewer than one more box; the epic box counts down as it stands.
            const int left = rule->guaranteed_count - opened;
            label->Localize(kGuaranteeKeys.at(number - 1), dropType == DropType::PremiumBox ? std::max(1, left) : left);
        }
        ++number;
    }
}

void DropBoxItem::OpenFromShop(const dropbox::Payment& payment) {
    if (purchase::IsUnderWay()) return;
    // OnboardingStep is worked out before Open runs, because the draw changes the flags it reads.
    // A refusal for lack of room answers true, so the guide to more currency appears only when the
    // payment fails.
    if (!Open(payment, OnboardingStep(dropType))) purchase::GuideToMore(payment.price.Kind());
}

bool DropBoxItem::Open(const dropbox::Payment& payment, Action onClose) {
    // MostOf stands in for the actual rewards, which are not drawn until the price is paid.
    if (!purchase::HasRoomFor(NewDropConfig::MostOf(dropType, payment.draws))) return true;
    if (!purchase::Pay(payment.price, SpendSource(dropType, payment.draws))) return false;
    // The kind is copied out of the payment, as the callback runs after the commit, when the
    // referenced payment may be gone.
    DrawAndSave(
        payment.draws, [paid = payment.price.Kind()] { WalletDataArchive::Of(paid).Refresh(); }, std::move(onClose));
    return true;
}

void DropBoxItem::OpenForAd(Ref<Button> button) {
    if (purchase::IsUnderWay() || !dropbox::IsAdReady(dropType)) return;
    if (!purchase::HasRoomFor(NewDropConfig::MostOf(dropType, 1))) return;
    purchase::WatchAd(this, dropbox::AdPlacementOf(dropType), button, [this] {
        RearmAdOffer();
        // The ad is counted before DrawAndSave so that its commit covers the count and the rewards
        // together.
        dropbox::CountAd(dropType);
        DrawAndSave(1, {}, {});
    });
}

void DropBoxItem::DrawAndSave(int draws, Action onSaved, Action onClose) {
    DuplicateRewards duplicated_reward;
    // Draw only picks; ReceiveReward grants and fills duplicated_reward, so it must run before the
    // lists are copied into the callbacks below.
    const RewardList dropRewardList =
        NewDropConfig::ReceiveReward(dropType, dropbox::Draw(dropType, draws), duplicated_reward);
    QuestBoard::AdvanceBoth(Enums::DailyChallengeType::OpenDropBox, draws);

    const auto showDuplicates = [=] {
        CollectionDuplicatedUIController::Instance()->SetOnUI(dropRewardList, duplicated_reward);
    };
    purchase::Commit(this, [=, this] {
        // An ad opening passes an empty onSaved, having no wallet to refresh.
        Owner(this).Run(onSaved);
        const auto shop = ShopUIController::Instance();
        shop->NormalTabUI->SetGachaResultUI(this, dropRewardList, duplicated_reward, showDuplicates, onClose);
        shop->RefreshUI();
    });
}

}  // namespace bf
