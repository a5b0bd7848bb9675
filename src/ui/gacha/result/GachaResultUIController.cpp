/*
 * Runs the result screen of a drop box. SetOnUI stores the box and the callbacks, clears the stage
 * and starts Present, the one coroutine that opens the chest, reveals the cells in turn and brings
 * up the buttons at the end. ClearStage undoes whatever an earlier run left, so the screen can
 * start over without closing. The cells belong to a pool and are only borrowed for the length of a
 * showing.
 */
#include "ui/gacha/result/GachaResultUIController.h"

#include "battle/flow/GameManager.h"
#include "core/panel/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "ui/gacha/boxes/DropBoxButtons.h"
#include "ui/gacha/boxes/DropBoxItem.h"
#include "ui/gacha/result/GachaResultBackgroundColor.h"
#include "ui/gacha/result/GachaRewardItem.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/progression/unlock/UnitUnlockUIController.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {
namespace {

using Enums::DropType;
using Enums::ItemIndex;
using Rarity = GachaResultBackgroundColor::GachaRarity;
using TopState = TopUIController::TopState;

/// Other kinds come last.
constexpr std::array rewardSortPriority{ItemIndex::Gold,           ItemIndex::Hero_Piece, ItemIndex::Skill_Piece,
                                        ItemIndex::Unit_Piece,     ItemIndex::Skill_Exp,  ItemIndex::Card,
                                        ItemIndex::Collection_Card};

// Seconds
constexpr float kChestWait = 0.5f;
// Applies to each half of the squeeze, so with the wait the chest takes 0.5 + 0.1 + 0.1 = 0.7 s.
constexpr float kChestSqueeze = 0.1f;
constexpr float kCellInterval = 0.1f;
constexpr float kDuplicateDelay = 0.5f;
constexpr float kScrollTime = 0.2f;

struct Setting {
    TopState topBar;
    Rarity background;
};

// Any box other than the normal and the epic one gets the premium top bar and the rare background.
Setting SettingOf(DropType box) {
    switch (box) {
        case DropType::NormalBox: return {TopState::NormalDropBoxResult, Rarity::Normal};
        case DropType::EpicBox: return {TopState::EpicDropBoxResult, Rarity::Epic};
        default: return {TopState::PremiumDropBoxResult, Rarity::Rare};
    }
}

}  // namespace

void GachaResultUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &GachaResultUIController::CloseUI);
    buttonObject->OnPay.Add(this, &GachaResultUIController::Repeat);
    buttonObject->OnAd.Add(this, [this] { dropBoxItem->OpenForAd(buttonObject->adButton); });
    dropbox::OnCountdown(DropType::NormalBox).Add(this, [this] {
        if (IsOpen()) RefreshButton();
    });
}

void GachaResultUIController::SetOnUI(Ref<DropBoxItem> box, const RewardList& rewards,
                                      const DuplicateRewards& duplicated_reward, Action onComplete, Action onClose) {
    // An opening repeated from this screen finds the panel open already and only restarts the
    // stage.
    if (!IsOpen()) PanelController::SetOnUI();
    dropBoxItem = box;
    OnComplete = std::move(onComplete);
    OnClose = std::move(onClose);
    TopUIController::Instance()->SetTopUI(SettingOf(box->dropType).topBar);
    ClearStage();
    presentation = StartRoutine(Present(InRevealOrder(rewards, duplicated_reward)));
}

void GachaResultUIController::CloseUI() {
    if (!IsOpen()) return;
    // Stopped before the panel closes, so the reveal does not go on behind it.
    presentation.Stop();
    TopUIController::Instance()->SetTopUI(TopState::ShopTab);
    PanelController::CloseUI();
    // OnClose is emptied before it runs, so it runs once at most, and a new one set from within it
    // is kept.
    Owner(this).Run(std::exchange(OnClose, {}));
    UnitUnlockUIController::Instance()->ResetQueue();
    if (const auto game = GameManager::Instance()) game->PopupAutoUpgradePackage();
}

void GachaResultUIController::RefreshButton() {
    if (dropBoxItem) buttonObject->Show(dropBoxItem->dropType);
}

std::vector<GachaResultUIController::Shown> GachaResultUIController::InRevealOrder(
    const RewardList& rewards, const DuplicateRewards& duplicated_reward) {
    std::vector<Shown> shown;
    for (const ItemCount& reward : rewards) {
        // The duplicates are keyed by position in the granted order, and the size so far is the
        // index of the current reward: the third looks up 2. The pairing must therefore be done
        // before the sort.
        const ItemCount* replacement = duplicated_reward.Find(static_cast<int>(shown.size()));
        shown.push_back({reward, replacement ? std::optional(*replacement) : std::nullopt});
    }
    // The key is the place in the priority list; a kind that is not listed yields the end and so
    // sorts last. Equal kinds keep their granted order: Card, Gold A, Gold B becomes Gold A, Gold
    // B, Card.
    std::ranges::stable_sort(shown, {},
                             [](const Shown& one) { return std::ranges::find(rewardSortPriority, one.reward.Kind()); });
    return shown;
}

void GachaResultUIController::ClearStage() {
    presentation.Stop();
    tween::Kill(this);
    // The pop and the pending replacement belong to the cell, not to this panel. They must end
    // before the cell returns to the pool, or a late replacement would change a cell already in
    // use again.
    for (const auto& cell : gachaRewardItemList) tween::Kill(cell);
    rewardItemPool.ReleaseAll(gachaRewardItemList);
    scroll->content->SetAnchoredPosition({});
    // The player cannot scroll during the reveal, when KeepNewestInView moves the content; Present
    // turns scrolling back on.
    scroll->SetEnabled(false);

    backgroundColorController->ResetToDefaultColor();
    openingEffectObject->SetActive(false);
    buttonObject->SetActive(false);
    closeButton->SetActive(false);
}

Routine GachaResultUIController::Present(std::vector<Shown> rewards) {
    co_await OpenChest();
    // All cells are filled while hidden, then switched on one at a time.
    for (const Shown& shown : rewards) PrepareCell(shown);
    for (size_t i = 0; i < gachaRewardItemList.size(); ++i) {
        gachaRewardItemList[i]->SetOnOff(true);
        KeepNewestInView();
        co_await WaitSeconds(kCellInterval);
    }
    scroll->SetEnabled(true);
    RefreshButton();
    buttonObject->SetActive(true);
    closeButton->SetActive(true);
    UnitUnlockUIController::Instance()->CheckUnlockQueue();
    // Runs a copy, so the callback may replace OnComplete without destroying the function being
    // run.
    Owner(this).Run(Action(OnComplete));
}

Routine GachaResultUIController::OpenChest() {
    const dropbox::Look& look = dropbox::LookOf(dropBoxItem->dropType);
    boxNameText->LocalizeByKey(look.titleKey);
    chest->sprite = look.closedChest;
    chest->GetNode().SetScale(1);
    co_await WaitSeconds(kChestWait);
    co_await tween::Scale(chest->GetNode(), 0.5f, kChestSqueeze).AlsoOwnedBy(this);

    SfxController::Instance()->Sfx_Box_Open()->Play();
    // The picture changes while the chest is at its smallest, and the background flashes at the
    // same moment. The burst waits until the chest is back to full size.
    chest->sprite = look.openChest;
    backgroundColorController->ChangeBackgroundColor(SettingOf(dropBoxItem->dropType).background);
    co_await tween::Scale(chest->GetNode(), 1.f, kChestSqueeze).AlsoOwnedBy(this);
    openingEffectObject->SetActive(true);
}

void GachaResultUIController::PrepareCell(const Shown& shown) {
    const auto cell = gachaRewardItemList.emplace_back(rewardItemPool.Get());
    // A cell from the pool may sit anywhere among its siblings; moving it last makes the layout
    // follow the reveal order.
    cell->GetNode().SetAsLastSibling();
    cell->SetItem(shown.reward);
    cell->SetOnOff(false);
    if (shown.replacement) cell->TurnInto(*shown.replacement, kDuplicateDelay);
}

void GachaResultUIController::KeepNewestInView() {
    // The layout is rebuilt at once, so that the height read below includes the cell just switched
    // on. Content of 900 in a view of 620 would be moved up by 280.
    RebuildLayout(scroll->GetNode());
    const float overhang = scroll->content->Size().y - scroll->GetNode().Size().y;
    if (overhang <= 0) return;
    // A scroll takes 0.2 s but cells come every 0.1 s, so the previous one is usually still
    // running and would compete for the position.
    tween::Kill(scroll->content);
    tween::AnchorMoveY(scroll->content, overhang, kScrollTime).AlsoOwnedBy(this);
}

void GachaResultUIController::Repeat(const dropbox::Payment& payment) {
    if (!IsOpen() || presentation.IsRunning() || purchase::IsUnderWay()) return;
    // GuideToMore is asked only if the box did not open; the screen closes only if it then returns
    // true.
    if (!dropBoxItem->Open(payment, {}) && purchase::GuideToMore(payment.price.Kind())) CloseUI();
}

}  // namespace bf
