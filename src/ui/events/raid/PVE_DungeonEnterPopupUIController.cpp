/*
 * Runs the raid's entry screen: it draws the boss, the player's standing and the one entry button
 * that applies, and hands a chosen entry on to the deck screen. PVE_Dungeon_Open is set when the
 * countdown starts and cleared when it ends; the buttons, the entry checks and the clock read it.
 * The leaderboard panel drives the week, either through OnWeekChange, which restarts the countdown
 * and redraws, or through OnWeekRenewal, which waits for the next opening. Season rewards arrive
 * by event and are kept until the popup is open.
 */
#include "ui/events/raid/PVE_DungeonEnterPopupUIController.h"

#include "battle/flow/modes/GameModeManager.h"
#include "battle/flow/modes/RaidMode.h"
#include "core/Constants.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/popups/InstantMsgUIController.h"
#include "core/popups/LoadingPopup.h"
#include "core/widgets/ColorChangeController.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/ranking/RankingDataArchive.h"
#include "data/time/Calendar.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "support/text/NumberFormat.h"
#include "ui/events/dungeons/FirstVisitGuide.h"
#include "ui/events/raid/PVE_RankBoardUIController.h"
#include "ui/events/raid/PVE_RankRewardInfoPopupUIController.h"
#include "ui/events/raid/PVE_SeasonRewardPopupUIController.h"
#include "ui/events/raid/RaidRotation.h"
#include "ui/gacha/bubble/BubbleAnimationController.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/progression/deck/DeployUIController.h"
#include "ui/shop/purchase/Purchase.h"
#include "ui/shop/purchase/RewardRow.h"

namespace bf {
namespace {

using Popup = PVE_DungeonEnterPopupUIController;
using namespace BFR::Constants;

constexpr auto kTicketAd = PollenEventController::AdPlacement::ad_rewarded_raid_key;
constexpr int kTopBand = 1;

DungeonDataArchive::ResponseDungeonData& RaidRecord() { return DungeonDataArchive::Of(Enums::Dungeon::Raid); }

bool HasEntryGold() { return purchase::Balance(Enums::ItemIndex::Gold) >= RaidDungeonEnterCost; }

}  // namespace

void PVE_BossTraitItem::SetData(int traitIndex, Action onClick) {
    traitImage->sprite = ItemSpriteContainer::Instance()->bossTraitIconDict[traitIndex];
    button->OnClick.Set(this, std::move(onClick));
}

void Popup::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &Popup::CloseUI);
    RedrawOnLanguageChange([this] { RefreshRank(); });
    OnTap(rewardPopupButton, this, [] { PVE_RankRewardInfoPopupUIController::Instance()->SetOnUI(); });
    OnTap(rankboardPopupButton, this, [] { PVE_RankBoardUIController::Instance()->SetOnUI(); });
    OnTap(ticket_enterButton, this, [this] { Enter(EnterCostType::Ticket); });
    OnTap(gold_enterButton, this, [this] { Enter(EnterCostType::Gold); });
    OnTap(ads_enterButton, this, &Popup::WatchAdForTicket);
    disabled_enterButton->OnClick.Add(this,
                                      [] { InstantMsgUIController::Instance()->PlayLocalKeyMsg("raid_pu_text_"); });

    PVE_RankBoardUIController::Instance()->OnWeekChange.Add(this, &Popup::StartNewWeek);
    RankingDataArchive::Instance()->OnReceiveRankingReward.Add(this, &Popup::SetSeasonReward);
    // Tickets can change while the popup is closed; the next Show draws the buttons then.
    DungeonDataArchive::Instance()->OnTicketChange.Add(this, [this] {
        if (IsOpen()) RefreshButton();
    });
}

// Opening and closing

void Popup::SetOnUI() {
    topRewardRow->Show(RaidConfig::RewardDict.at(kTopBand).rank_reward);
    isAdsTicketAdOffer = false;
    TopUIController::Instance()->SetTopUI(TopUIController::TopState::DungeonTab);
    // The quick way needs both: the first opening is behind, and no renewal is waiting.
    if (!std::exchange(isFirstOpen, false) && !OnWeekRenewal) return Show();

    LoadingPopup::Instance()->SetOnUI();
    // The countdown restarts before Show, because it reopens the raid and RefreshButton reads that
    // flag.
    const Action onLoaded = [this] {
        LoadingPopup::Instance()->CloseUI();
        StartTimerCoroutine();
        Show();
    };
    // Taking the renewal out leaves the member empty, so it runs once. It brings its own load of
    // the board, which is why Initialize is called only in its absence.
    if (const auto renew = std::exchange(OnWeekRenewal, {})) return renew(onLoaded);
    PVE_RankBoardUIController::Instance()->Initialize(onLoaded);
}

void Popup::Show() {
    PanelController::SetOnUI();
    RefreshUI();
    ShowSeasonReward();
}

/// What lies beneath is always the lobby, even when the bar's previous state is a raid battle's.
void Popup::CloseUI() {
    // IsOpen has to be asked before the base class closes the panel. On a popup already closed,
    // the bar keeps its state.
    if (IsOpen()) TopUIController::Instance()->SetTopUI(TopUIController::TopState::Main);
    PanelController::CloseUI();
}

void Popup::StartNewWeek() {
    StartTimerCoroutine();
    RefreshUI();
}

// Drawing

void Popup::RefreshUI() {
    // Set before anything is drawn: RefreshBoss looks the boss up by it, and Enter later passes it
    // to the raid mode.
    stageIndex = RaidRotation::StageAt(calendar::Now());
    RefreshBoss();
    RefreshRank();
    RefreshButton();
}

void Popup::RefreshBoss() {
    const auto& stage = RaidConfig::StageDict.at(stageIndex);
    // RefreshUI can run many times in a week, so a clip that is already playing is left alone
    // instead of starting over.
    if (const std::string clip = fmt::format("great_battle_{}", stageIndex); !bossSkeleton->IsPlaying(clip)) {
        bossSkeleton->SetData("raid_boss_art");
        bossSkeleton->Play(clip, true);
    }
    bossTitleText->LocalizeByKey(fmt::format("raid_main_boss_info_main_{}", stageIndex));
    bossScriptText->LocalizeByKey(fmt::format("raid_main_boss_info_sub_{}", stageIndex));
    bossNameText->LocalizeByKey(fmt::format("raid_main_boss_name_{}", stageIndex));

    bossTraitBubbleController->Stop();
    bossTraitItemPool.ReleaseAll(bossTraitItemList);
    for (const int trait : stage.boss_trait_tag) {
        // Taken before the insertion, the count is the new item's index; the tap callback keeps it
        // to place the bubble above or below that item.
        const int listIndex = Count(bossTraitItemList);
        const auto item = bossTraitItemList.emplace_back(bossTraitItemPool.Get());
        item->SetData(trait, [this, listIndex, trait] { ClickTraitItem(listIndex, trait); });
        // Moving each item to the end makes the row follow the order of boss_trait_tag, whichever
        // items the pool hands out.
        item->GetNode().SetAsLastSibling();
    }
}

void Popup::ClickTraitItem(int listIndex, int traitIndex) {
    bossTraitBubbleController->Stop();
    bossTraitText->LocalizeByKey(fmt::format("raid_main_boss_trait_{}", traitIndex));
    Node& bubble = bossTraitBubbleController->GetNode();
    bubble.SetPosition({bossTraitItemList.at(listIndex)->GetNode().Position().x, bubble.Position().y});
    bossTraitBubbleController->Play();
}

void Popup::RefreshRank() {
    const auto* standing = RankingDataArchive::Instance()->MyRank();
    // A score below 0 counts as none, while 0 is a real score and shows the rank.
    const bool hasScored = standing && standing->score >= 0;
    myRankObject->SetActive(hasScored);
    myRankIsNullObject->SetActive(!hasScored);
    if (!hasScored) return;
    bestScoreText->SetText(FormatGrouped(std::trunc(standing->score)));
    rankingNumberText->Localize("raid_main_my_ranking", standing->rank);
}

void Popup::RefreshButton() {
    // The first case that holds wins: closed, free ticket, ad ticket, gold. With no free ticket
    // and 2 ad tickets the ad button is offered. Gold comes up once both are used up, and can be
    // tapped only if the balance covers the cost.
    const Ref<Button> offered = !PVE_Dungeon_Open              ? disabled_enterButton
                                : RaidRecord().free_ticket > 0 ? ticket_enterButton
                                : RaidRecord().ads_ticket > 0  ? ads_enterButton
                                                               : gold_enterButton;
    for (const auto& button : {ticket_enterButton, ads_enterButton, gold_enterButton, disabled_enterButton}) {
        button->SetActive(button == offered);
    }
    ticketCountText->SetText(fmt::format("{}/{}", RaidRecord().free_ticket, Dungeon_Free_Ticket));
    adsCountText->SetText(fmt::format("({}/{})", RaidRecord().ads_ticket, Dungeon_Ads_Ticket));
    goldCostText->SetText(ToText(RaidDungeonEnterCost));
    gold_enterButton->interactable = HasEntryGold();
    goldCostText_ColorController->SetColor(HasEntryGold());

    if (offered == ads_enterButton) purchase::ReportOfferOnce(isAdsTicketAdOffer, kTicketAd);
    // RefreshButton also runs while the popup is closed, for instance when the countdown ends, so
    // the guide waits for an open popup.
    if (offered == ticket_enterButton && IsOpen()) {
        GuideFirstVisit(offered, &PlayerData_1_13::is_raid_enter_guide, &PlayerData_1_13::SetIsRaidEnterGuide);
    }
}

// Entering

bool Popup::CanEnter() const { return IsOpen() && PVE_Dungeon_Open && !purchase::IsUnderWay(); }

void Popup::Enter(EnterCostType costType) {
    // Payment and opening are checked again at the tap, whatever the buttons showed. Nothing is
    // spent here: enterCostType keeps the choice for the battle's start.
    const bool canPay = costType == EnterCostType::Gold ? HasEntryGold() : RaidRecord().free_ticket > 0;
    if (!canPay || !CanEnter()) return;
    enterCostType = costType;
    GameModeManager::Instance()->GetRaidModeController()->SetStageIndex(stageIndex);
    DeployUIController::Instance()->SetOnUI(Enums::GameMode::RaidMode);
    CloseUI();
}

bool Popup::AdmitsBattle() {
    if (PVE_Dungeon_Open) return true;
    InstantMsgUIController::Instance()->PlayLocalKeyMsg("raid_pu_text_");
    SetOnUI();
    return false;
}

void Popup::WatchAdForTicket() {
    if (RaidRecord().ads_ticket < 1 || !CanEnter()) return;
    purchase::WatchAd(this, kTicketAd, ads_enterButton, [this] {
        RaidRecord().ExchangeAdsTicket();
        purchase::Commit(this, [this] { RefreshUI(); });
    });
}

// The week

void Popup::StartTimerCoroutine() {
    PVE_Dungeon_Open = true;
    // A countdown still running holds the end of its own week and would clear the flag set above,
    // so it is stopped first.
    TimerCoroutine.Stop();
    TimerCoroutine = StartRoutine(RemainingTimeForNextWeek());
}

Routine Popup::RemainingTimeForNextWeek() {
    // Fixed once per countdown: if the next week starts on Monday at 00:00, the raid closes on
    // Sunday at 23:00. A new week therefore needs a restart.
    const DateTime end = RankingDataArchive::GetNextWeek().AddHours(-1);
    while (calendar::Now() < end) {
        ShowRemainingTime(end - calendar::Now());
        co_await WaitRealSeconds(1);
    }
    // Cleared before the two calls below, as both read it: the disabled button takes over and the
    // clock's animation stops.
    PVE_Dungeon_Open = false;
    RefreshButton();
    ShowRemainingTime({});
}

void Popup::ShowRemainingTime(TimeSpan remaining) {
    const int seconds = static_cast<int>(remaining.TotalSeconds());
    // Hours are not folded into days: 90061 seconds give 25:01:01.
    const std::string text = fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
    remainingTimeText->SetText(text);
    clockAnimation->SetEnabled(PVE_Dungeon_Open);
    OnRemainingTimeChange(text, PVE_Dungeon_Open);
}

void Popup::SetSeasonReward(int previousRanking, int /*previousUserCount*/, const std::optional<RewardList>& rewards) {
    if (!rewards) return;
    previousSeasonReward = {previousRanking, *rewards, RankingDataArchive::Instance()->WeeksSincePaidWeek()};
    if (IsOpen()) ShowSeasonReward();
}

void Popup::ShowSeasonReward() {
    // The exchange empties the member, so a reward is presented once, however often the popup
    // opens.
    if (const auto reward = std::exchange(previousSeasonReward, {})) {
        PVE_SeasonRewardPopupUIController::Instance()->SetOnUI(reward->previousRanking, reward->rewards,
                                                               reward->weeksAgo);
    }
}

}  // namespace bf
