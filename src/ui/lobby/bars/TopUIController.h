#pragma once

#include "core/Singleton.h"
#include "data/mail/MailDataArchive.h"

namespace bf {

class Button;
class Label;
class LineLayout;
class LocalizedTMP;
class NotiObject;

/// The bar along the top, above every screen and popup: the counters that matter to the screen in front, and the menu
/// with settings and mail. A screen sets its state when it opens and goes back to the previous one when it closes.
class TopUIController : public MySingletonOnScene<TopUIController> {
public:
    BF_NESTED_ENUM(TopState, Main = 0, Sweep = 1, EnergyRefill = 2, Ingame = 3, Deploy = 4, CardTab = 5, UnitInfo = 6,
                   HeroTab = 7, DungeonTab = 8, ShopTab = 9, TraitTab = 10, CastleTab = 11, StageResult = 12,
                   NormalDropBoxResult = 13, EpicDropBoxResult = 14, PremiumDropBoxResult = 15, SkillTab = 16,
                   SkillInfo = 17, Roulette = 18, Collection = 19, AllOff = 20);

    static TopUIController& Build(Node& parent);

    /// Where rewards fly that have no counter of their own.
    Ref<Node> fxAnchor;

    TopState CurrentState() const { return currentState; }
    void SetTopUI(TopState state);
    /// Undoes one `SetTopUI`; only one is remembered.
    void SetPreviousState() { SetTopUI(previousState); }
    void SetAllOff(bool menu_active);
    /// Counters lead to the shop only outside a battle.
    void SetButtonState();

    void SetOnOffMenu(bool isOn);
    void SetOnOffMenuDropDown(bool isOn);
    void RefreshMailNotiObject(const std::vector<MailDataArchive::ResponseData>& mails);
    void SetEnergyRefillRemainTime(TimeSpan remaining);
    void SetEnergyNoti();
    void SetCheatButton();
    void SetHideUIAnchor(bool isOn) { hideUIAnchor->SetActive(isOn); }

    /// A counter that is switched on goes to the end of the row. One that is not unlocked yet stays hidden.
    void SetOnOff(Enums::ItemIndex kind, bool isOn);
    void SetText(Enums::ItemIndex kind, int value);

    void SetOnOffCoin(bool isOn) { SetOnOff(Enums::ItemIndex::Gold, isOn); }
    void SetOnOffTraitPoint(bool isOn) { SetOnOff(Enums::ItemIndex::TraitPoint, isOn); }
    void SetOnOffEnergy(bool isOn) { SetOnOff(Enums::ItemIndex::Energy, isOn); }
    void SetOnOffNormalCurrency(bool isOn) { SetOnOff(Enums::ItemIndex::Normal_Currency, isOn); }
    void SetOnOffRareCurrency(bool isOn) { SetOnOff(Enums::ItemIndex::Rare_Currency, isOn); }
    void SetOnOffEpicCurrency(bool isOn) { SetOnOff(Enums::ItemIndex::Epic_Currency, isOn); }
    void SetOnOffNormalMasterCard(bool isOn) { SetOnOff(Enums::ItemIndex::Normal_Master_Card, isOn); }
    void SetOnOffRareMasterCard(bool isOn) { SetOnOff(Enums::ItemIndex::Rare_Master_Card, isOn); }
    void SetOnOffEpicMasterCard(bool isOn) { SetOnOff(Enums::ItemIndex::Epic_Master_Card, isOn); }
    void SetOnOffAdsTicket(bool isOn) { SetOnOff(Enums::ItemIndex::Noads_Ticket, isOn); }
    void SetOnOffDiamond(bool isOn) { SetOnOff(Enums::ItemIndex::Diamond, isOn); }
    void SetOnOffBoostNormalCoin(bool isOn) { SetOnOff(Enums::ItemIndex::Collection_Coin_Normal, isOn); }
    void SetOnOffBoostEpicCoin(bool isOn) { SetOnOff(Enums::ItemIndex::Collection_Coin_Epic, isOn); }
    void SetOnOffDiamondKey(bool isOn) { SetOnOff(Enums::ItemIndex::Diamond_Key, isOn); }
    void SetOnOffRouletteToken(bool isOn) { SetOnOff(Enums::ItemIndex::Token, isOn); }

    void SetCoinText(int value) { SetText(Enums::ItemIndex::Gold, value); }
    void SetTraitPointText(int value) { SetText(Enums::ItemIndex::TraitPoint, value); }
    void SetEnergyText(int value) { SetText(Enums::ItemIndex::Energy, value); }
    void SetNormalCurrencyText(int value) { SetText(Enums::ItemIndex::Normal_Currency, value); }
    void SetRareCurrencyText(int value) { SetText(Enums::ItemIndex::Rare_Currency, value); }
    void SetEpicCurrencyText(int value) { SetText(Enums::ItemIndex::Epic_Currency, value); }
    void SetNormalMasterCardText(int value) { SetText(Enums::ItemIndex::Normal_Master_Card, value); }
    void SetRareMasterCardText(int value) { SetText(Enums::ItemIndex::Rare_Master_Card, value); }
    void SetEpicMasterCardText(int value) { SetText(Enums::ItemIndex::Epic_Master_Card, value); }
    void SetNoadsTicketText(int value) { SetText(Enums::ItemIndex::Noads_Ticket, value); }
    void SetDiamondText(int value) { SetText(Enums::ItemIndex::Diamond, value); }
    void SetBoostNormalCoinText(int value) { SetText(Enums::ItemIndex::Collection_Coin_Normal, value); }
    void SetBoostEpicCoinText(int value) { SetText(Enums::ItemIndex::Collection_Coin_Epic, value); }
    void SetDiamondKeyText(int value) { SetText(Enums::ItemIndex::Diamond_Key, value); }
    void SetRouletteTokenText(int value) { SetText(Enums::ItemIndex::Token, value); }

private:
    struct Counter {
        Ref<Node> obj;
        Ref<Node> icon;
        Ref<Label> text;
        /// The digits that the pill holds at the text's least size; a longer balance is shortened to fit.
        int figures = 0;
        /// What the text shows, to be written again in the marks of a new language.
        int shown = 0;
        // Only on counters that can be tapped.
        Ref<Button> button;
        Ref<Node> plusObject;
    };

    void OnCreate() override;

    void BindButtons();
    void FollowBalances();
    void AimRewardEffects() const;
    void OpenShopAt(Enums::ItemIndex currency);
    void OpenEnergyRefill();
    void OpenSettings();
    void OpenMailbox();

    TopState currentState = TopState::Main;
    TopState previousState = TopState::Main;
    bool isMenuDropDown = false;

    OrderedMap<Enums::ItemIndex, Counter> counters;
    Ref<Node> counterCorner;
    Ref<LineLayout> gridLayoutGroup;
    Ref<NotiObject> energyNoti;
    Ref<LocalizedTMP> energyRefillTimeText;
    Ref<Node> menuObj, menuDropDownObj, menuNotiObject, mailNotiObject;
    Ref<Button> menuButton, settingButton, mailButton;
    Ref<Node> hideUIAnchor;
    Ref<Button> hideUIButton;
};

}  // namespace bf
