/*
 * Runs the castle tab, where two tracks, hit points and attack, are levelled with stone and gold
 * along a column of perks. A track is an index shared by kCastleTracks, the two sides and each
 * row's branches, so these must keep the same order. A tap goes from LevelUp through the purchase
 * to Celebrate, which plays the effects and refreshes the wallet; the wallet's event then redraws
 * sides and rows through RefreshUI. Initialized must come before any of this, since it creates the
 * rows and sets the height on which the gauges are measured.
 */
#include "ui/progression/enhance/CastleUIController.h"

#include "battle/flow/debug/CheatManager.h"
#include "config/castle/CastleUniqueUpgradeConfig.h"
#include "config/castle/CastleUpgradeConfig.h"
#include "core/panel/Controls.h"
#include "core/widgets/ColorChangeController.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/castle/CastleDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/ui/ScrollView.h"
#include "support/collections/Lists.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/progression/widgets/Progression.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {
namespace {

using Enums::ItemIndex;

constexpr std::array kCurrencies{ItemIndex::Stone, ItemIndex::Gold};
constexpr float kFillSeconds = 0.2f;

bool IsHp(size_t track) { return kCastleTracks[track] == Enums::CastleUpgradeType::Hp; }
int MaxLevelOf(size_t track) {
    return IsHp(track) ? CastleUpgradeConfig::MaxHpLevel : CastleUpgradeConfig::MaxAtkLevel;
}

// Returns a reference into the castle data, so that LevelUpForTesting can raise the level in
// place.
int& LevelOf(size_t track) {
    auto& castle = CastleDataArchive::Instance()->CastleData;
    return IsHp(track) ? castle.hp_lv : castle.atk_lv;
}

bool IsAtMax(size_t track) { return LevelOf(track) >= MaxLevelOf(track); }

/// What the next level costs in this currency, if it asks for it.
std::optional<int> NextCost(size_t track, ItemIndex currency) {
    // At the top level there is no next entry to look up, so this has to come before the cost is
    // read.
    if (IsAtMax(track)) return {};
    const auto& cost =
        CastleUpgradeConfig::UpgradeDict.at(kCastleTracks[track]).at(LevelOf(track) + 1).castle_upgrade_cost;
    const auto* entry = FindIf(cost, [currency](const ItemCount& item) { return item.Kind() == currency; });
    return entry ? std::optional(entry->cnt) : std::nullopt;
}

// Every currency must cover its part. One that the next level does not ask for counts as a cost of
// 0 and so does not stand in the way.
bool CanLevelUp(size_t track) {
    return !IsAtMax(track) && std::ranges::all_of(kCurrencies, [track](ItemIndex currency) {
        return WalletDataArchive::Of(currency).Value() >= NextCost(track, currency).value_or(0);
    });
}

/// The fill starts as a stub, and makes up for that over the first five levels.
float FillHeight(size_t track, float fullHeight) {
    constexpr float kStub = 60, kEarlyLevels = 5, kRim = 2;
    const auto level = static_cast<float>(LevelOf(track));
    const auto maxLevel = static_cast<float>(MaxLevelOf(track));
    // With a full height of 1000 and 50 levels, level 0 gives 60, level 2 gives 75.2 and level 5
    // gives 98, just where the plain proportion, less the rim, stands. Level 6 then follows the
    // line below, at 998 * 0.12, or about 120.
    if (level <= kEarlyLevels) return Lerp(kStub, fullHeight / maxLevel * kEarlyLevels - kRim, level / kEarlyLevels);
    return (fullHeight - kRim) * std::min(level / maxLevel, 1.f);
}

void DescribePerk(LocalizedTMP& label, const CastleUniqueUpgradeConfig::UniqueUpgrade& perk) {
    using enum Enums::CastleUniqueType;
    // The g format drops needless zeros and float noise: a factor of 0.15 times 100 reads as 15.
    const auto show = [&](const char* key, float value) { label.Localize(key, fmt::format("{:g}", value)); };
    switch (perk.upgrade_type) {
        // A second factor other than 0 selects the other wording. For attack the factor that
        // decides is factor_3.
        case Hp:
            return show(perk.factor_2 ? "upgrade_castle_unique_castle_hp_change" : "upgrade_castle_unique_castle_hp",
                        perk.factor_1);
        case Atk:
            return show(perk.factor_3 ? "upgrade_castle_unique_castle_atk_change" : "upgrade_castle_unique_castle_atk",
                        perk.factor_1);
        case Atk_Spd: return show("upgrade_castle_unique_castle_atkspeed", perk.factor_1 * 100);
        case Add_Tower: return show("upgrade_castle_unique_castle_plus", 0);
        case Unit_Spec_Up: return show("upgrade_castle_unique_unit_stat", perk.factor_1 * 100);
    }
}

}  // namespace

void CastleUniqueItem::Initialized(int unique_id) {
    const auto& perk = CastleUniqueUpgradeConfig::UniqueUpgradeDict.at(unique_id);
    // Stored before RefreshUI, which compares both tracks with it.
    need_lv = perk.need_lv;
    levelText->SetText(ToText(need_lv));
    DescribePerk(*uniqueUpgradeLocalizedTMP, perk);
    RefreshUI();
}

void CastleUniqueItem::RefreshUI() {
    for (size_t track = 0; track < branches.size(); ++track) {
        Branch& branch = branches[track];
        const bool isReached = LevelOf(track) >= need_lv;
        branch.checked->SetActive(isReached);
        branch.fill->SetActive(isReached);
        // Sweeps the bar only when the level is seen to cross the mark. With need_lv 10, a refresh
        // at 9 stores true; the one at 10 gets that true back, stores false and starts the sweep.
        // Further refreshes at 10 get false and leave the running sweep alone.
        if (std::exchange(branch.wasSeenShort, !isReached) && isReached) {
            branch.fill->SetWidth(0);
            tween::SizeDelta(branch.fill, {kFillWidth, branch.fill->SizeDelta().y}, kFillSeconds).RealTime();
        }
    }
    // The panel lights up only when both tracks are there: with need_lv 10, levels 12 and 8 still
    // give sprite 0.
    uniquePanelSpriteCont->SetSprite(std::min(LevelOf(0), LevelOf(1)) >= need_lv ? 1 : 0);
}

void CastleUniqueItem::PlayUnlockFx(size_t track) {
    const Ref<Node> effect = branches[track].unlockFx;
    effect->SetActive(true);
    tween::Delay(this, 1, [effect] { effect->SetActive(false); }).RealTime();
}

void CastleUIController::Initialized() {
    for (const auto& [id, perk] : CastleUniqueUpgradeConfig::UniqueUpgradeDict) {
        const auto row = uniqueItemList.emplace_back(scene::Instantiate(*rowParent, CastleUniqueItem::Build));
        // The list already counts the new row, so the first one sits a full row height above the
        // padding, not on it.
        row->GetNode().SetAnchoredPosition({0, padding_bottom + CastleUniqueItem::kHeight * Count(uniqueItemList)});
        row->Initialized(id);
    }
    // A height, in spite of the name. It equals the last row's offset above the padding, so that a
    // full gauge ends at the last perk.
    gauge_horizon_size = CastleUniqueItem::kHeight * Count(uniqueItemList);
    // The last row is centred on the gauges' top.
    content->SetHeight(padding_bottom + gauge_horizon_size + CastleUniqueItem::kHeight * 0.6f);

    for (size_t track = 0; track < sides.size(); ++track) {
        sides[track].gauge->SetHeight(gauge_horizon_size);
        OnTap(sides[track].upgrade_button, this, [this, track] { LevelUp(track); });
        OnTap(sides[track].levelUpButton, this, [this, track] { LevelUpForTesting(track); });
        CheatManager::Instance()->ShowToDevelopers(sides[track].levelUpButton->GetNode());
    }
    for (const auto currency : kCurrencies) {
        // Any change of stone or gold redraws the tab, as it may change what can be paid for.
        WalletDataArchive::Of(currency).OnRefreshWealth.Add(this, &CastleUIController::RefreshUI);
    }
    RefreshUI();
}

void CastleUIController::SetOnUI() {
    TabUIController::SetOnUI();
    TopUIController::Instance()->SetTopUI(TopUIController::TopState::CastleTab);
    RefreshUI();
    // Clears an effect left on from the last visit, so that it does not show again on opening.
    for (const auto& side : sides) side.upgradeFx->SetActive(false);
    ShowNextPerk();
}

// The column is many windows tall, and its first rows are long gained for a player of a high level. It rises from the
// castle at its foot only as far as it takes to show the next perk whole, with the edge of the one after it above.
void CastleUIController::ShowNextPerk() {
    if (uniqueItemList.empty()) return;
    // The lower track decides, so a perk that only one track has reached still counts as the next.
    // Levels 12 and 8 look for the first row above 8. This relies on the rows being in rising
    // order of need_lv.
    const int gained = std::min(LevelOf(0), LevelOf(1));
    const auto* next = FindIf(uniqueItemList, [gained](const auto& row) { return row->need_lv > gained; });
    // Back to the foot first, so that the result does not depend on where the column was last
    // scrolled.
    scrollView->SetVerticalPosition(0);
    // With every perk gained there is no next one, and the last row is shown instead.
    Node& perk = (next ? *next : uniqueItemList.back())->GetNode();
    content->SetAnchoredPosition(scrollView->PositionToReveal(perk, CastleUniqueItem::kHeight / 2));
}

void CastleUIController::RefreshUI() {
    for (size_t track = 0; track < sides.size(); ++track) RefreshSide(track);
    for (const auto& row : uniqueItemList) row->RefreshUI();
}

void CastleUIController::RefreshSide(size_t track) {
    const Side& side = sides[track];
    // Ends a fill still in motion, or two tweens would pull at the same height.
    tween::Kill(side.gauge_fill);
    tween::SizeDelta(side.gauge_fill, {side.gauge_fill->SizeDelta().x, FillHeight(track, gauge_horizon_size)},
                     kFillSeconds)
        .RealTime();

    // Also false at the top level, so the dot goes out there as well.
    const bool canPay = CanLevelUp(track);
    side.level_text->SetText(ToText(LevelOf(track)));
    side.max_button->SetActive(IsAtMax(track));
    side.next_stat_obj->SetActive(!IsAtMax(track));
    side.upgrade_button->SetActive(!IsAtMax(track));
    side.upgrade_button->interactable = canPay;
    side.noti->SetActive(canPay);
    for (const auto& [view, currency] : {std::pair{side.gold, ItemIndex::Gold}, {side.stone, ItemIndex::Stone}}) {
        const auto cost = NextCost(track, currency);
        view.obj->SetActive(cost.has_value());
        view.text->SetText(ToText(cost.value_or(0)));
        // Both costs take the same colour, judged by the whole price: if only the gold is short,
        // the stone is coloured as short too.
        view.colorCont->SetColor(canPay ? 1 : 0);
    }
}

void CastleUIController::LevelUp(size_t track) {
    // Checked again at the tap itself, and a tap during a running purchase is dropped, so that one
    // payment cannot start on top of another.
    if (!CanLevelUp(track) || purchase::IsUnderWay()) return;
    IsHp(track) ? CastleDataArchive::Instance()->GetHpLevelUp() : CastleDataArchive::Instance()->GetAtkLevelUp();
    // Stays off until RefreshSide sets it anew, after the purchase, from what the wallet then
    // holds.
    sides[track].upgrade_button->interactable = false;
    purchase::Commit(this, [this, track] { Celebrate(track); });
}

void CastleUIController::Celebrate(size_t track) {
    progression::Replay(*sides[track].upgradeFx);
    // Looks for an exact match, so that only a perk reached by this very level plays its effect,
    // not those gained before. The level must already be raised by now.
    const auto* reached = FindIf(uniqueItemList, [track](const auto& row) { return row->need_lv == LevelOf(track); });
    if (reached) (*reached)->PlayUnlockFx(track);
    // Comes last, and brings the new level onto the screen through the handlers added in
    // Initialized.
    for (const auto currency : kCurrencies) WalletDataArchive::Of(currency).Refresh();
}

// Takes nothing from the wallet and skips the purchase. At the top level the level stays as it is
// and only the effects play.
void CastleUIController::LevelUpForTesting(size_t track) {
    if (!IsAtMax(track)) ++LevelOf(track);
    Celebrate(track);
}

}  // namespace bf
