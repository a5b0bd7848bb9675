/*
 * Fills the popups that list each drop of a group with its chance, using the shares from
 * OddsOfGroup. A ProbabilityPopup asks its subclass for the group and makes its rows once, since
 * that group stays the same. The unit roulette's popup is told at each opening which roulette to
 * show, so it returns its rows to the pool and fills them anew.
 */
#include "ui/gacha/odds/ProbabilityPopups.h"
#include "config/rewards/RouletteConfig.h"
#include "config/units/NewCardConfig.h"
#include "core/localization/LocalizationManager.h"
#include "core/panel/Controls.h"
#include "engine/ui/ScrollView.h"
#include "support/text/NumberFormat.h"
#include "ui/gacha/odds/DropOdds.h"
#include "ui/gacha/odds/GachaInfo_DropRateItem.h"

namespace bf {

namespace {

using Enums::ItemIndex;

bool IsJackpot(int dropId) {
    return dropId == RouletteConfig::CurrentJackpotDropIndex_1 || dropId == RouletteConfig::CurrentJackpotDropIndex_2;
}

void ShowRouletteOdds(GachaInfo_DropRateItem& row, const DropOdds& odds) {
    const ItemCount& value = odds.drop.value;
    const bool isCard = value.Kind() == ItemIndex::Card;
    // Other kinds are named by their kind alone, without a count.
    if (!isCard && value.Kind() != ItemIndex::Unit_Piece) return row.SetRateItem(ItemTitleKey(value), odds.rate);

    // A card's factor is the id of the card, which leads to its unit; a piece's factor is used as
    // the unit's id directly. For unit 12 the keys are unit_name_12_exp and unit_name_12.
    const std::string titleKey = isCard
                                     ? fmt::format("unit_name_{}_exp", NewCardConfig::CardDict.at(value.factor).unit_id)
                                     : fmt::format("unit_name_{}", value.factor);
    // The asterisk in the localized name is replaced by the count.
    const Texts placeholder{"*"};
    const Texts count{ToText(value.cnt)};
    if (!IsJackpot(odds.drop.idx)) return row.SetRateItem(titleKey, placeholder, count, odds.rate);
    // A jackpot has its own rate text and shows four decimals.
    row.SetRateItem(true, titleKey, placeholder, count, "rate_text_incl_guarantee", odds.rate);
}

}  // namespace

void GrandRoulleteProbabilityItem::SetReward(const ItemCount& reward, float percent) {
    rewardItem->SetReward(reward);
    titleTMP->LocalizeByKey(ItemTitleKey(reward));
    // Kept in a member because ShowPercent runs again, without arguments, when the language
    // changes.
    shownPercent = percent;
    ShowPercent();
    LocalizationManager::Instance()->OnLanguageChanged.AddOnce(this, &GrandRoulleteProbabilityItem::ShowPercent);
}

void GrandRoulleteProbabilityItem::ShowPercent() { probabilityText->SetText(FormatFixed(shownPercent, 2) + "%"); }

void ProbabilityPopup::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &ProbabilityPopup::CloseUI);
}

void ProbabilityPopup::SetOnUI() {
    PanelController::SetOnUI();
    // The flag is set in the same step as it is read, so later openings skip the filling and add
    // no second set of rows.
    if (!std::exchange(isInitialized, true)) Initialize();
    list->SetVerticalPosition(1);
}

void ProbabilityPopup::Initialize() {
    // These rows take a percentage, unlike GachaInfo_DropRateItem, which takes the fraction: 0.25
    // is passed as 25.
    for (const auto& [drop, rate] : OddsOfGroup(ListedGroup())) rowPool.Get()->SetReward(drop.value, rate * 100);
}

// The same lookup fills the strip, so the list and the strip start from the same group.
int GrandRoulleteProbabilityUIController::ListedGroup() const { return WheelGroupOf(Enums::DropType::GrandRoulette); }

int CollectionProbabilityUIController::ListedGroup() const {
    // This group comes from the pack's collection groups, not from the drop groups that
    // WheelGroupOf reads.
    return NewDropConfig::DropTypeDict.at(Enums::DropType::BoostPack_Resource).collection_group.at(0);
}

void RouletteInformationUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &RouletteInformationUIController::CloseUI);
}

void RouletteInformationUIController::SetOnUI(Enums::DropType roulette) {
    PanelController::SetOnUI();
    dropRateItemPool.ReleaseAll(rows);
    // Stays empty if the group has no jackpot, and then the order by id is left alone. With two
    // jackpots, the one with the higher id ends up on top and the other keeps its place.
    Ref<GachaInfo_DropRateItem> lastJackpot;
    for (const DropOdds& odds : OddsOfGroup(WheelGroupOf(roulette))) {
        const auto row = rows.emplace_back(dropRateItemPool.Get());
        ShowRouletteOdds(*row, odds);
        row->GetNode().SetAsLastSibling();
        if (IsJackpot(odds.drop.idx)) lastJackpot = row;
    }
    if (lastJackpot) lastJackpot->GetNode().SetAsFirstSibling();
}

}  // namespace bf
