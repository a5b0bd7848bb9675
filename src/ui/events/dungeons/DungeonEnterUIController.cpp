/*
 * Runs the popup that stands between a dungeon's banner and its battle or sweep. Opening it stores
 * the chosen dungeon and its next level, and the redraw reads both, so they must be set first. The
 * two ways on share one ticket check: entering records the level and leads to the deck editor,
 * while sweeping grants the rewards at once and passes them to the result popup. A change of
 * tickets redraws the popup while it is open.
 */
#include "ui/events/dungeons/DungeonEnterUIController.h"

#include <numeric>

#include "config/dungeons/DungeonBossConfig.h"
#include "core/panel/Controls.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "ui/events/dungeons/DungeonOffer.h"
#include "ui/events/dungeons/DungeonResultUIController.h"
#include "ui/events/dungeons/FirstVisitGuide.h"
#include "ui/gacha/bubble/BubbleAnimationController.h"
#include "ui/progression/deck/DeployUIController.h"
#include "ui/shop/purchase/Purchase.h"
#include "ui/shop/purchase/RewardRow.h"

namespace bf {
namespace {

/// Whose pieces a boss pays is drawn only afterwards, so they show as one heap.
RewardList ExpectedReward(const DungeonOffer& offer, int level) {
    if (offer.dungeon != Enums::Dungeon::Boss) return offer.fullReward(level);
    // Pieces of 3, 2 and 5 become a single entry of 10, which RefreshUI then shows as "X10".
    const auto& pieces = DungeonBossConfig::BossDict.at(level).reward_distribute;
    return {{offer.rewardKind, std::accumulate(pieces.begin(), pieces.end(), 0)}};
}

}  // namespace

void DungeonEnterUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &DungeonEnterUIController::CloseUI);
    OnTap(enterButton, this, &DungeonEnterUIController::Enter);
    OnTap(sweepButton, this, &DungeonEnterUIController::Sweep);
    OnTap(bossInfoButton, this, &DungeonEnterUIController::ExplainBossReward);
    // The day's refill comes while the popup may be open.
    DungeonDataArchive::Instance()->OnTicketChange.Add(this, [this] {
        if (IsOpen()) RefreshUI();
    });
}

void DungeonEnterUIController::SetOnUI(Enums::Dungeon dungeon) {
    const auto& offer = DungeonOffer::Of(dungeon);
    PanelController::SetOnUI();
    SelectedDungeon = dungeon;
    // Read once per opening: RefreshUI keeps to this level, so a ticket change cannot move the
    // popup to another one.
    BestLevel = offer.NextLevel();
    nameText->LocalizeByKey(offer.nameKey);
    descriptionText->LocalizeByKey(offer.descriptionKey);
    rewardLabelText->LocalizeByKey(offer.rewardLabelKey);
    picture->sprite = offer.picture;
    ticketIcon->sprite = offer.ticketIcon;
    if (dungeon == Enums::Dungeon::GoldRush) {
        GuideFirstVisit(enterButton, &PlayerData_1_13::is_gold_dungeon_enter_guide,
                        &PlayerData_1_13::SetIsGoldDungeonEnterGuide);
    }
    bossInfoButton->SetActive(dungeon == Enums::Dungeon::Boss);
    // The three dungeons share this popup, so a bubble left from a visit to the boss must not show
    // over the next one.
    bossInfoBubble->SetActive(false);
    RefreshUI();
}

void DungeonEnterUIController::RefreshUI() {
    const auto& offer = DungeonOffer::Of(SelectedDungeon);
    // The row promises the reward of the level to enter, not of the sweep: with level 7 shown, a
    // sweep pays for level 6.
    const RewardList expected = ExpectedReward(offer, BestLevel);
    rewardRow->Show(expected);
    // The boss's one heap of pieces reads as a multiple.
    if (SelectedDungeon == Enums::Dungeon::Boss)
        rewardRow->Cells().front()->rewardCountText->SetText(fmt::format("X{}", expected.front().cnt));
    levelText->SetText(ToText(BestLevel));
    ticketText->SetText(offer.FreeTicketsText());
    // Looks at the level alone, so before the first clear (swept level 0) the button is off.
    // Tickets are tested on the tap.
    sweepButton->interactable = offer.SweptLevel() >= 1;
}

// Guards both Enter and Sweep. The enter button is not switched off here when tickets run out, so
// this test is what turns such a tap away.
bool DungeonEnterUIController::CanSpendTicket() const {
    return IsOpen() && !purchase::IsUnderWay() && DungeonDataArchive::Instance()->AvailableDungeon(SelectedDungeon);
}

void DungeonEnterUIController::Enter() {
    if (!CanSpendTicket()) return;
    auto& record = DungeonDataArchive::Of(SelectedDungeon);
    record.SetLastLevel(BestLevel);
    record.AddPlayCount();
    DeployUIController::Instance()->SetOnUI(DungeonOffer::Of(SelectedDungeon).mode);
    CloseUI();
}

// Builds the reward list once, so that the rewards checked for room, granted and shown are the
// same. The tests come before the ticket is spent, and the redraw after it, to show the new count.
void DungeonEnterUIController::Sweep() {
    const auto& offer = DungeonOffer::Of(SelectedDungeon);
    const int level = offer.SweptLevel();
    if (level < 1 || !CanSpendTicket()) return;
    // A ticket is the sweep's price, which a reward that cannot land does not take.
    const RewardList rewards = offer.fullReward(level);
    if (!purchase::HasRoomFor(rewards)) return;
    DungeonDataArchive::Of(SelectedDungeon).Sweep();
    RefreshUI();

    for (const ItemCount& item : rewards) ItemConfig::ReceiveReward(item, offer.sweepSource);
    // Level and rewards are captured by copy, so the callback does not lean on the locals of
    // Sweep.
    purchase::Commit(this, [this, level, rewards] {
        DungeonResultUIController::Instance()->SetOnUI(level, SelectedDungeon,
                                                       DungeonResultUIController::ResultType::Sweep, {}, rewards);
        CloseUI();
        WalletDataArchive::Of(Enums::ItemIndex::Noads_Ticket).Refresh();
    });
}

void DungeonEnterUIController::ExplainBossReward() {
    bossInfoBubble->SetActive(true);
    bossInfoBubble->Play();
}

}  // namespace bf
