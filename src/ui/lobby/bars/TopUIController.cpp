/*
 * Turns a TopState into the counters, menu, scale and button states of the top bar, and keeps the
 * numbers on it in step with the data archives. OnCreate subscribes to balances, language, refill
 * time and mail; from then on a balance event reaches its label through SetText, whether or not
 * that counter is showing. SetTopUI clears the bar and rebuilds it from LookOf, while IsUnlocked
 * has the last word on each counter. Both paths share the counters map, which must be filled
 * before OnCreate runs, because the binding looks entries up by kind. Taps lead out again to the
 * shop and the popups, past guards on the game's state or on a popup that is already open.
 */
#include "ui/lobby/bars/TopUIController.h"

#include "battle/flow/GameManager.h"
#include "battle/flow/debug/CheatManager.h"
#include "battle/flow/modes/GameModeManager.h"
#include "core/Constants.h"
#include "core/UnlimitInt.h"
#include "core/localization/LocalizationManager.h"
#include "core/panel/Controls.h"
#include "core/rewards/RewardFxManager.h"
#include "core/widgets/NotiObject.h"
#include "data/collection/CollectionDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/time/ServerTimeManager.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/ui/Layout.h"
#include "ui/events/mail/MailPopupUIController.h"
#include "ui/gacha/unit_roulette/RouletteUIController.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/settings/SettingPopupUIController.h"
#include "ui/shop/energy/EnergyRefillUIController.h"
#include "ui/shop/window/ShopNormalTabUIController.h"
#include "ui/shop/window/ShopUIController.h"

#include <cmath>

namespace bf {
namespace {

using Enums::GameState;
using Enums::ItemIndex;
using TopState = TopUIController::TopState;

// In battle the counters shrink into the strip above the HUD.
constexpr float kBattleScale = 0.8f;
constexpr Vec2 kBattleShift{18, 23};

// What one state shows. The menu is on by default, so a look that names nothing but counters keeps
// it.
struct BarLook {
    /// From left to right.
    std::vector<ItemIndex> counters;
    bool hasMenu = true;
};

// The mode is checked as well as the stage, so the first stage's number in another mode does not
// count.
bool IsFirstBattle() {
    return GameModeManager::Instance()->CurrentGameMode() == Enums::GameMode::NormalMode &&
           GameManager::Instance()->CurrentStage() == BFR::Constants::FirstStage;
}

// The order of each list is the order on screen, because SetTopUI switches the counters on one by
// one and each goes to the end of the row. A listed counter may still stay hidden while it is
// locked.
BarLook LookOf(TopState state) {
    using enum ItemIndex;
    constexpr bool kNoMenu = false;
    switch (state) {
        case TopState::Main:
        case TopState::Sweep:
        case TopState::EnergyRefill:
        case TopState::HeroTab: return {{Gold, Energy, Diamond, Noads_Ticket}};
        case TopState::Ingame:
            return IsFirstBattle() ? BarLook{{Gold}, kNoMenu} : BarLook{{Gold, Noads_Ticket}, kNoMenu};
        case TopState::Deploy: return {{Energy}};
        case TopState::CardTab: return {{Gold, Normal_Currency, Rare_Currency, Epic_Currency}};
        case TopState::UnitInfo:
        case TopState::SkillTab:
        case TopState::SkillInfo: return {{Gold, Diamond}};
        case TopState::DungeonTab: return {{Gold, Noads_Ticket}};
        case TopState::ShopTab: return {{Gold, Diamond, Noads_Ticket, Diamond_Key}};
        case TopState::TraitTab: return {{Gold, TraitPoint}};
        case TopState::CastleTab: return {{TraitPoint}};
        case TopState::StageResult: return {{Gold, Noads_Ticket}, kNoMenu};
        case TopState::NormalDropBoxResult:
        case TopState::EpicDropBoxResult: return {{Noads_Ticket}, kNoMenu};
        case TopState::PremiumDropBoxResult: return {{Diamond}, kNoMenu};
        case TopState::Roulette: return {{Noads_Ticket, Token}, kNoMenu};
        case TopState::Collection: return {{Collection_Coin_Normal, Collection_Coin_Epic}, kNoMenu};
        case TopState::AllOff: break;
    }
    // AllOff ends up here, as would a state without a case: no counters and no menu.
    return {{}, kNoMenu};
}

bool HasReached(const StageState& stage) { return StageDataArchive::Instance()->IsSameStageState(stage); }

// Asked at the moment a counter is switched on. Reaching the stage does not reveal a counter by
// itself; it appears with the next SetOnOff or SetTopUI.
bool IsUnlocked(ItemIndex counter) {
    switch (counter) {
        case ItemIndex::Energy: return HasReached(BFR::Constants::UnlockTop_EnergyStage);
        case ItemIndex::Noads_Ticket: return HasReached(BFR::Constants::UnlockTop_AdsTicketStage);
        case ItemIndex::Diamond: return HasReached(BFR::Constants::UnlockTop_DiamondStage);
        default: return true;
    }
}

}  // namespace

void TopUIController::OnCreate() {
    BindButtons();
    FollowBalances();
    AimRewardEffects();
    // Without a cheat manager nothing is watched, and the button that hides the UI stays as it was
    // built.
    if (const auto cheats = CheatManager::Instance()) cheats->Watch(this, [this] { SetCheatButton(); });
    PlayerDataArchive::Instance()->OnRemainEnergyRefillTime.Add(this, &TopUIController::SetEnergyRefillRemainTime);

    const auto mailbox = MailDataArchive::Instance();
    mailbox->OnMailDataChanged.Add(this, &TopUIController::RefreshMailNotiObject);
    // The event reports changes alone, so mail that is already in the list needs this first pass.
    RefreshMailNotiObject(mailbox->MailDataList);
}

void TopUIController::BindButtons() {
    OnTap(menuButton, this, [this] { SetOnOffMenuDropDown(!isMenuDropDown); });
    settingButton->OnClick.Add(this, &TopUIController::OpenSettings);
    mailButton->OnClick.Add(this, &TopUIController::OpenMailbox);
    // Toggles from the node's own state instead of a separate flag, so it stays right after
    // SetAllOff has switched the anchor off.
    OnTap(hideUIButton, this, [this] { SetHideUIAnchor(!hideUIAnchor->IsActiveSelf()); });
    OnTap(counters.at(ItemIndex::Energy).button, this, &TopUIController::OpenEnergyRefill);
    for (const auto kind : {ItemIndex::Gold, ItemIndex::Diamond, ItemIndex::Noads_Ticket}) {
        // No sound is played here: OpenShopAt plays it once its guards have passed, so a refused
        // tap plays none from there.
        counters.at(kind).button->OnClick.Add(this, [this, kind] { OpenShopAt(kind); });
    }
    // The keys lead nowhere, yet click in the lobby as the other counters do.
    counters.at(ItemIndex::Diamond_Key).button->OnClick.Add(this, [] {
        if (GameManager::Instance()->CurrentGameState() == GameState::Main) SfxController::PlayButtonSound();
    });
}

void TopUIController::FollowBalances() {
    // Subscribes and then writes once, so that a counter shows the present balance without waiting
    // for the first change.
    const auto follow = [this](Event<>& changed, const Action& write) {
        changed.Add(this, write);
        write();
    };
    LocalizationManager::Instance()->OnLanguageChanged.Add(this, [this] {
        // Formats the stored number again instead of asking the archives, so a count in progress
        // keeps the figure it had reached.
        for (const auto& [kind, counter] : counters) SetText(kind, counter.shown);
    });
    const auto album = CollectionDataArchive::Instance();
    follow(album->OnRefreshNormalCoin, [=, this] { SetBoostNormalCoinText(album->Collection.normal_coin); });
    follow(album->OnRefreshEpicCoin, [=, this] { SetBoostEpicCoinText(album->Collection.epic_coin); });
    for (const ItemIndex kind : counters.Keys()) {
        // The map also holds kinds that the wallet does not keep as currencies, and Of is not
        // asked for those.
        if (!WalletDataArchive::IsCurrency(kind)) continue;
        auto& wealth = WalletDataArchive::Of(kind);
        // While a balance counts, the label shows the number that the event hands over; the
        // refresh below reads the balance itself.
        wealth.OnCounting.Add(this, [this, kind](int shown) { SetText(kind, shown); });
        follow(wealth.OnRefreshWealth, [this, kind] { SetText(kind, WalletDataArchive::Of(kind).Value()); });
    }
}

// Hands over the icons once, at creation. Replacing a counter's icon later would need another
// call, or rewards would go on flying to the old one.
void TopUIController::AimRewardEffects() const {
    const auto effects = RewardFxManager::Instance();
    effects->coinAnchor = counters.at(ItemIndex::Gold).icon;
    effects->energyAnchor = counters.at(ItemIndex::Energy).icon;
    effects->diamondAnchor = counters.at(ItemIndex::Diamond).icon;
    effects->noadsTicketAnchor = counters.at(ItemIndex::Noads_Ticket).icon;
    effects->traitPointAnchor = counters.at(ItemIndex::TraitPoint).icon;
    effects->boostNormalCoinAnchor = counters.at(ItemIndex::Collection_Coin_Normal).icon;
    effects->boostEpicCoinAnchor = counters.at(ItemIndex::Collection_Coin_Epic).icon;
    effects->rouletteTokenAnchor = counters.at(ItemIndex::Token).icon;
}

void TopUIController::SetTopUI(TopState state) {
    // Going back is itself a SetTopUI, so it swaps the two states: from Main to ShopTab and back
    // leaves ShopTab as the previous one, and a second SetPreviousState returns there. Setting the
    // same state twice makes both equal, and the way back is lost.
    previousState = std::exchange(currentState, state);
    const BarLook look = LookOf(state);
    // Clearing comes first, so that no counter of the last state lingers and the loop below alone
    // decides the order.
    SetAllOff(look.hasMenu);
    for (const ItemIndex kind : look.counters) SetOnOff(kind, true);
    if (state != TopState::AllOff) gridLayoutGroup->SetJustify(state == TopState::Main ? Align::End : Align::Start);
    // Scale and position are written for every state, which is what restores them after a battle.
    counterCorner->SetScale(state == TopState::Ingame ? kBattleScale : 1);
    counterCorner->SetAnchoredPosition(state == TopState::Ingame ? kBattleShift : Vec2{});
    // Reads the GameManager's state, not the one passed in. If the game's state changes after this
    // call, SetButtonState has to be called again.
    SetButtonState();
}

// Leaves currentState and previousState alone, so SetPreviousState still works from the last state
// that was set.
void TopUIController::SetAllOff(bool menu_active) {
    SetHideUIAnchor(false);
    SetOnOffMenu(menu_active);
    for (const auto& [kind, counter] : counters) counter.obj->SetActive(false);
}

void TopUIController::SetOnOff(ItemIndex kind, bool isOn) {
    Node& counter = *counters.at(kind).obj;
    counter.SetActive(isOn && IsUnlocked(kind));
    // Asks the node instead of isOn, since a locked counter stays hidden. Switching on a counter
    // that already shows moves it to the end too.
    if (counter.IsActiveSelf()) counter.SetAsLastSibling();
    if (kind == ItemIndex::Energy) SetEnergyNoti();
}

void TopUIController::SetText(ItemIndex kind, int value) {
    // The energy's cap takes the room of two figures, and gives it up to a balance that needs it.
    constexpr int kCapFigures = 3;
    Counter& counter = counters.at(kind);
    counter.shown = value;
    // With 5 figures the limit is 10^2 = 100: 99 is written with the cap, 100 without it. The
    // power is a floating-point number, so with fewer than 3 figures the limit is a fraction above
    // zero and a balance of 0 still shows the cap.
    const bool withCap = kind == ItemIndex::Energy && value < std::pow(10, counter.figures - kCapFigures);
    counter.text->SetText(withCap ? fmt::format("{}/{}", value, BFR::Constants::AutoEnergyMax)
                                  : UnlimitInt::CountToString(value, counter.figures));
    if (kind == ItemIndex::Energy) SetEnergyNoti();
}

void TopUIController::SetButtonState() {
    const GameState state = GameManager::Instance()->CurrentGameState();
    const bool isOutsideBattle = state == GameState::Main || state == GameState::Deploy;
    const bool isShopOpen = HasReached(BFR::Constants::UnlockShopStage);
    for (const auto& [kind, counter] : counters) {
        // The plus marks a counter that can be tapped for more; one that has it must have a button
        // too. Others keep their button as it is.
        if (!counter.plusObject) continue;
        // Energy does not wait for the shop to unlock, because its tap opens the refill popup
        // instead.
        const bool isUsable = isOutsideBattle && (isShopOpen || kind == ItemIndex::Energy);
        counter.button->interactable = isUsable;
        counter.plusObject->SetActive(isUsable);
    }
}

void TopUIController::SetOnOffMenu(bool isOn) {
    menuObj->SetActive(isOn);
    // Folds the drop-down when the menu is switched on as well, so it never reappears unfolded.
    SetOnOffMenuDropDown(false);
}

// The menu button toggles from the flag, so flag and node must change together, through here.
void TopUIController::SetOnOffMenuDropDown(bool isOn) {
    isMenuDropDown = isOn;
    menuDropDownObj->SetActive(isOn);
}

void TopUIController::RefreshMailNotiObject(const std::vector<MailDataArchive::ResponseData>& mails) {
    const DateTime now = ServerTimeManager::Instance()->UniversalNow();
    const bool hasUnread = std::ranges::any_of(mails, [&](const auto& mail) {
        // Both ends of the period count. The test runs when the list is handed in, so a mail that
        // falls due or expires later changes the badges at the next call.
        return mail.send_at <= now && now <= mail.expired_at && !MailDataArchive::Instance()->IsRead(mail.id);
    });
    menuNotiObject->SetActive(hasUnread);
    mailNotiObject->SetActive(hasUnread);
}

void TopUIController::SetEnergyRefillRemainTime(TimeSpan remaining) {
    const bool isRefilling = remaining > TimeSpan();
    energyRefillTimeText->SetActive(isRefilling);
    if (isRefilling) {
        // Total minutes, so hours are not dropped: 1 h 5 min 7 s gives 65 and 07.
        energyRefillTimeText->Localize("ui_my_energe_targe",
                                       fmt::format("{:02}", static_cast<int>(remaining.TotalMinutes())),
                                       fmt::format("{:02}", remaining.Seconds()));
    }
    SetEnergyNoti();
}

// Three cases: with the free refill left the badge shows with SetNoti(false); with that taken but
// the ads one left it shows with SetNoti(true); with both used up it is hidden.
void TopUIController::SetEnergyNoti() {
    const auto purchases = PurchaseDataArchive::Instance();
    const bool isFreeTaken = purchases->IsMaxPurchased(Enums::ProductType::Energy_Free);
    energyNoti->SetActive(!isFreeTaken || !purchases->IsMaxPurchased(Enums::ProductType::Energy_Ads));
    energyNoti->SetNoti(isFreeTaken);
}

// Needs a CheatManager instance, which is why OnCreate hooks it up behind a check.
void TopUIController::SetCheatButton() { hideUIButton->SetActive(CheatManager::Instance()->ShowsMarketingButtons()); }

void TopUIController::OpenShopAt(ItemIndex currency) {
    if (GameManager::Instance()->CurrentGameState() != GameState::Main) return;
    // A spinning roulette must not be left for the shop, so the tap is dropped before anything
    // closes.
    if (RouletteUIController::Instance()->IsSpinning()) return;
    SfxController::PlayButtonSound();
    PanelController::ClosePanelList();
    BottomTabUIController::Instance()->SetTab(BottomTabUIController::Tab::Shop);
    const auto shop = ShopUIController::Instance();
    // The shop's normal tab is chosen before the scrolling below, which moves within that tab.
    shop->SetTab(ShopUIController::TabType::Normal);
    switch (currency) {
        case ItemIndex::Gold: return shop->NormalTabUI->SetScroll_GoldPackage();
        case ItemIndex::Diamond: return shop->NormalTabUI->SetScroll_DiamondPackage();
        // Of the kinds that BindButtons passes, the ticket alone lands here; a newly bound kind
        // would too, unless it gets its own case.
        default: return shop->NormalTabUI->SetScroll_NoAdsTicketPackage();
    }
}

void TopUIController::OpenEnergyRefill() {
    if (const auto popup = EnergyRefillUIController::Instance(); !popup->IsOpen()) popup->SetOnUI(false);
}

void TopUIController::OpenSettings() {
    // The check precedes the sound, so a tap with the popup already open changes nothing.
    if (SettingPopupUIController::Instance()->IsOpen()) return;
    SfxController::PlayButtonSound();
    SettingPopupUIController::Instance()->SetOnUI();
    SetOnOffMenuDropDown(false);
}

void TopUIController::OpenMailbox() {
    if (MailPopupUIController::Instance()->IsOpen()) return;
    SfxController::PlayButtonSound();
    MailPopupUIController::Instance()->SetOnUI();
    // Folded here, so the drop-down is not still open when the popup closes.
    SetOnOffMenuDropDown(false);
}

}  // namespace bf
