/*
 * Shows how much of one currency, piece or experience the player owns and which places provide
 * more. SetOnUI stores the type and factor, on which the header, the visible entries and the
 * navigation targets all depend. Pressing an entry runs the caller's callback, closes the guide
 * and then moves to the chosen place. Purchases and wallet changes flow back into the header
 * through callbacks registered in OnCreate.
 */
#include "ui/shop/guide/CurrencyGuideUIController.h"

#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/roulette/RouletteDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "ui/gacha/unit_roulette/RouletteUIController.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/icons/ContentIcons.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/progression/heroes/HeroInfoUIController_New.h"
#include "ui/progression/skills/SkillInfoUIController.h"
#include "ui/progression/units/UnitInfoUIController_New.h"
#include "ui/shop/guide/CurrencyGuideOffer.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {
namespace {

using namespace BFR::Constants;
using Enums::ItemIndex;
using Guide = CurrencyGuideUIController::GuideType;
using LobbyTab = BottomTabUIController::Tab;
using purchase::IsReached;

constexpr std::array kPromotionCurrencies{ItemIndex::Normal_Currency, ItemIndex::Rare_Currency,
                                          ItemIndex::Epic_Currency};

/// What the guide is about, and how much of it the player has.
struct Holding {
    std::string titleKey;
    Sprite icon;
    // Empty when there is no amount to show, which differs from owning 0: ShowHeader then leaves
    // the text blank.
    std::optional<int> amount;
};

// Card ids and unit ids are different numbers; unit sprites and unit data need this conversion
// first.
int UnitOfCard(int cardId) { return NewCardConfig::CardDict.at(cardId).unit_id; }

Holding InWallet(std::string titleKey, ItemIndex currency) {
    return {std::move(titleKey), ItemSpriteContainer::Instance()->GetReward2xIcon(currency),
            purchase::Balance(currency)};
}

// The type decides what the factor is looked up as: a card for units, otherwise a hero, a skill or
// a promotion tier. Gold and diamonds ignore it. For example, a common piece takes the card's unit
// and reads that unit's pieces, while common experience reads the gauge of the card itself.
Holding HoldingOf(Guide type, int factor) {
    const auto sprites = ItemSpriteContainer::Instance();
    // A lambda, so that the lookup happens in the two skill cases alone; for other types the
    // factor is not a skill.
    const auto skill = [&] { return SkillDataArchive::Instance()->SkillDict.at(Enums::Skill(factor)); };
    switch (type) {
        case Guide::Gold: return InWallet("more_gold_title", ItemIndex::Gold);
        case Guide::Diamond: return InWallet("more_dia_title", ItemIndex::Diamond);
        case Guide::Piece_Common:
        case Guide::Piece_Freischutz_DragonFighter:
            return {"more_piece_title", sprites->unitPieceDict[UnitOfCard(factor)],
                    UnitDataArchive::Instance()->UnitDict.at(UnitConfig::GetUnitType(UnitOfCard(factor))).piece};
        case Guide::Exp_Common:
        case Guide::Exp_Freischutz_DragonFighter:
            return {"more_exp_title", sprites->unitExpDict[UnitOfCard(factor)],
                    CardDataArchive::Instance()->CardDict.at(factor).gauge.Value()};
        case Guide::Hero_Piece_Common:
            return {"more_piece_title", sprites->heroPieceDict[factor],
                    HeroDataArchive::Instance()->HeroDict.at(Enums::HeroType(factor)).piece};
        case Guide::Skill_Piece_Common: return {"more_piece_title", sprites->skillPieceDict[factor], skill().piece};
        case Guide::Skill_Exp_Common: return {"more_exp_title", sprites->skillExpDict[factor], skill().exp};
        case Guide::Unit_Promotion_Exp: break;
    }
    // The cast turns a negative factor into a huge number, so one comparison covers both ends.
    // Factor 2 gives the epic currency; 3 or -1 gives the title without icon or amount.
    const bool isTier = static_cast<size_t>(factor) < kPromotionCurrencies.size();
    return isTier ? InWallet("more_promotion_title", kPromotionCurrencies[factor])
                  : Holding{"more_promotion_title", {}, {}};
}

void GoToTab(LobbyTab tab) { BottomTabUIController::Instance()->SetTab(tab, false); }

// Quests are opened by clicking the main menu's own button, so whatever that button does applies
// here as well.
void GoToQuests() {
    GoToTab(LobbyTab::Battle);
    MainMenuUIController::Instance()->challengeIcon->challengeButton->OnClick();
}

template <class Screen>
void RefreshIfOpen() {
    // The instance is tested before IsOpen, since the screen may not exist.
    if (const auto screen = Screen::Instance(); screen && screen->IsOpen()) screen->RefreshUI();
}

}  // namespace

void CurrencyGuideUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &CurrencyGuideUIController::CloseUI);
    BindEntry(shopGuide, [this] { GoToShop(); });
    BindEntry(dungeonGuide, [this] { GoToDungeon(); });
    BindEntry(stageGuide, [] { GoToTab(LobbyTab::Battle); });
    BindEntry(challengeGuide, GoToQuests);
    BindEntry(dropBoxGuide, [] { GoToTab(LobbyTab::Shop); });
    BindEntry(rouletteGuide, [] {
        GoToTab(LobbyTab::Battle);
        RouletteUIController::Instance()->SetOnUI();
    });

    for (const auto& offer : {goldGuideObject, diamondGuideObject})
        offer->OnPurchaseSuccess = [this] { RefreshAfterGift(); };
    // ShowHeader does not check whether the guide is open, so it can run before the first opening.
    // The defaults Gold and 0 then make it read the wallet.
    for (const ItemIndex currency : {ItemIndex::Gold, ItemIndex::Diamond})
        WalletDataArchive::Of(currency).OnRefreshWealth.Add(this, &CurrencyGuideUIController::ShowHeader);
}

void CurrencyGuideUIController::BindEntry(const Entry& entry, Action navigate) {
    // The action is captured by copy because the handler outlives this call.
    OnTap(entry.button, this, [this, navigate] {
        if (!IsOpen()) return;
        // Runs a copy, so the callback may replace OnClose, for instance by opening the guide
        // again. It comes before CloseUI and navigation; the close button skips it.
        Owner(this).Run(Action(OnClose));
        CloseUI();
        navigate();
    });
}

void CurrencyGuideUIController::SetOnUI(GuideType type, int factor, Action onClose) {
    // The panel must be open before RefreshUI below, which returns early on a closed one. The type
    // and factor are in turn stored before anything is drawn from them.
    PanelController::SetOnUI();
    guideType = type;
    guideFactor = factor;
    OnClose = std::move(onClose);
    // Hides whatever the previous opening showed; ShowEntries mostly switches on what the new type
    // needs and relies on this clean start.
    SetOffGuide();
    ShowEntries();
    RefreshUI();
}

void CurrencyGuideUIController::RefreshUI() {
    if (!IsOpen()) return;
    ShowHeader();
    // An offer is redrawn just for its own currency, because the other one is hidden.
    if (guideType == Guide::Gold) goldGuideObject->RefreshUI();
    if (guideType == Guide::Diamond) diamondGuideObject->RefreshUI();
}

// A detail screen may be open along with the guide and depend on the currency just received, so
// those are redrawn too.
void CurrencyGuideUIController::RefreshAfterGift() {
    RefreshIfOpen<UnitInfoUIController_New>();
    RefreshIfOpen<HeroInfoUIController_New>();
    RefreshIfOpen<SkillInfoUIController>();
    RefreshUI();
}

void CurrencyGuideUIController::SetOffGuide() {
    goldGuideObject->SetActive(false);
    diamondGuideObject->SetActive(false);
    for (const Entry& entry : {shopGuide, dungeonGuide, stageGuide, challengeGuide, dropBoxGuide, rouletteGuide})
        entry.object->SetActive(false);
}

void CurrencyGuideUIController::ShowHeader() {
    const Holding holding = HoldingOf(guideType, guideFactor);
    titleTMP->LocalizeByKey(holding.titleKey);
    currencyImage->sprite = holding.icon;
    ownedText->SetText(holding.amount ? ToText(*holding.amount) : "");
}

void CurrencyGuideUIController::ShowEntries() {
    // The starting point for every type; the roulette units below turn it off again.
    shopGuide.object->SetActive(IsReached(UnlockShopStage));
    switch (guideType) {
        case Guide::Gold:
            goldGuideObject->SetActive(true);
            dungeonGuide.object->SetActive(true);
            // This row is shared with the raid, so its text is set on each opening that shows it.
            dungeonGuideText->LocalizeByKey("more_guide_dungeon");
            stageGuide.object->SetActive(true);
            break;
        case Guide::Diamond:
            diamondGuideObject->SetActive(true);
            challengeGuide.object->SetActive(IsReached(UnlockChallengeStage));
            break;
        case Guide::Piece_Freischutz_DragonFighter:
        case Guide::Exp_Freischutz_DragonFighter:
            shopGuide.object->SetActive(false);
            ShowRouletteEntry();
            break;
        case Guide::Unit_Promotion_Exp:
            dungeonGuide.object->SetActive(IsReached(UnlockPVEStage));
            dungeonGuideText->LocalizeByKey("more_guide_raid");
            break;
        // Covers the common unit, hero and skill types, whose boxes entry leads to the shop tab
        // and therefore needs the same stage.
        default: dropBoxGuide.object->SetActive(IsReached(UnlockShopStage));
    }
}

void CurrencyGuideUIController::ShowRouletteEntry() {
    const int unitId = UnitOfCard(guideFactor);
    // Any unit other than DragonFighter is matched with the Freischutz roulette, so a further
    // roulette unit would need its own case here.
    const bool isDragonFighter = UnitConfig::GetUnitType(unitId) == Enums::UnitType::DragonFighter;
    const auto itsRoulette = isDragonFighter ? Enums::RouletteType::DragonFighter : Enums::RouletteType::Freischutz;
    rouletteGuide.object->SetActive(true);
    rouletteUnitSprite->sprite = ItemSpriteContainer::Instance()->GetUnitAFrame(unitId);
    // The row stays visible but cannot be pressed until the stage is reached and this unit's
    // roulette is the current one.
    rouletteGuide.button->interactable =
        IsReached(UnlockRoulleteStage) &&
        RouletteDataArchive::Instance()->RouletteData.CurrentRouletteType == itsRoulette;
}

void CurrencyGuideUIController::GoToShop() const {
    GoToTab(LobbyTab::Shop);
    const auto shop = ShopUIController::Instance();
    // Promotion currency is sought on the package tab, which needs no scrolling.
    if (guideType == Guide::Unit_Promotion_Exp) return shop->SetTab(ShopUIController::TabType::Package);
    // The tab is selected before scrolling to the section that matches the type.
    shop->SetTab(ShopUIController::TabType::Normal);
    switch (guideType) {
        case Guide::Gold: return shop->NormalTabUI->SetScroll_GoldPackage();
        case Guide::Diamond: return shop->NormalTabUI->SetScroll_DiamondPackage();
        default: return shop->NormalTabUI->SetScroll_DailyShop();
    }
}

void CurrencyGuideUIController::GoToDungeon() const {
    // For promotion currency the dungeon row stands for the raid, which is opened from the battle
    // tab's main menu instead of the dungeon tab.
    if (guideType != Guide::Unit_Promotion_Exp) return GoToTab(LobbyTab::Dungeon);
    GoToTab(LobbyTab::Battle);
    MainMenuUIController::Instance()->GetRaidButton()->OnClick();
}

}  // namespace bf
