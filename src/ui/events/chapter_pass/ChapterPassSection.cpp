/*
 * Shows one chapter of the pass and lets the player claim its rewards. A section hands its chapter
 * to its rows, and each row looks up its rewards in the config and what has been received in the
 * player's data. A tap on a reward goes through Claim, which collects it, opens the unlock popup,
 * or explains why it can't be had. Sections are reused for other chapters while scrolling, so
 * everything shown must be set again on each refresh.
 */
#include "ui/events/chapter_pass/ChapterPassSection.h"

#include "battle/flow/GameManager.h"
#include "config/passes/ChapterPassConfig.h"
#include "core/Constants.h"
#include "core/assets/ItemSpriteContainer.h"
#include "data/passes/ChapterPassDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "support/collections/Lists.h"
#include "ui/events/chapter_pass/ChapterInfoUIController.h"
#include "ui/events/chapter_pass/ChapterPassOffers.h"
#include "ui/events/chapter_pass/ChapterPassUIController.h"
#include "ui/events/passes/PassClaim.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"

namespace bf {

namespace {

using State = PassRewardCell::State;

/// Null for a stage that the pass lacks.
const ChapterPassConfig::ChapterPass* RowOf(int chapter, int stage) {
    // Only a missing chapter or stage gives null. The player's pass type itself must be in the
    // config.
    const auto* stages =
        ChapterPassConfig::TotalChapterPassDict.at(ChapterPassDataArchive::Instance()->type).Find(chapter);
    return stages ? stages->Find(stage) : nullptr;
}

// Unlike RowOf, this needs the chapter and stage to exist, so RefreshUI and
// IsNormalRewardReceivable ask RowOf first.
ChapterPassDataArchive::ChapterPass& RecordOf(int chapter, int stage) {
    return ChapterPassDataArchive::Instance()->ChapterPassDict.at(chapter).at(stage);
}

bool IsChapterReached(int chapter) { return GameManager::Instance()->CurrentStage().chapter_id >= chapter; }

}  // namespace

void ChapterPassItem::OnCreate() {
    OnTap(reward_normal->button, this, [this] { Claim(false); });
    OnTap(reward_premium->button, this, [this] { Claim(true); });
}

void ChapterPassItem::RefreshUI(int shownChapter, int shownStage) {
    // Stored even when the row turns out to be missing, so that IsNormalRewardReceivable checks
    // the new stage and not the one shown before.
    chapter = shownChapter;
    stage = shownStage;
    const auto* row = RowOf(chapter, stage);
    SetActive(row != nullptr);
    if (!row) return;
    reward_normal->Show(row->rewards, StateOf(false));
    reward_premium->Show(row->rewards_premium, StateOf(true));
    stageBadge->Show(stage, StageDataArchive::Instance()->GetBestStage(chapter) >= stage);
}

State ChapterPassItem::StateOf(bool isPremium) const {
    const auto& record = RecordOf(chapter, stage);
    // The state follows from three facts: the stage is cleared on normal difficulty, the track is
    // open (the free one always is), and the reward was already received.
    return PassRewardCell::StateOf(
        StageDataArchive::Instance()->IsStageClear(Enums::StageDifficulty::Normal, chapter, stage),
        !isPremium || ChapterPassDataArchive::Instance()->IsPremiumOwned(chapter),
        isPremium ? record.premiumReward : record.normalReward);
}

Ref<Node> ChapterPassItem::IsNormalRewardReceivable() const {
    if (!RowOf(chapter, stage) || StateOf(false) != State::Claimable) return {};
    return reward_normal->GetNode();
}

void ChapterPassItem::Claim(bool isPremium) {
    // Worked out again at the tap, since the player's data may have changed since the row was
    // drawn.
    const State state = StateOf(isPremium);
    if (state == State::Locked) return ChapterPassUnlockUIController::Instance()->SetOnUI(chapter);
    if (state != State::Claimable) return (isPremium ? reward_premium : reward_normal)->Explain();

    const auto& row = *RowOf(chapter, stage);
    auto& record = RecordOf(chapter, stage);
    // Captures isPremium by reference, so it may only be called while Claim is still running.
    const auto grant = [&] { isPremium ? record.ReceivePremiumReward() : record.ReceiveNormalReward(); };
    ClaimPassReward(this, isPremium ? row.rewards_premium : row.rewards, grant, [this] { RefreshUI(chapter, stage); });
    MainMenuUIController::Instance()->RefreshUI();
}

void ChapterPassSection::OnCreate() {
    OneTimeSale::OnCreate();
    OnTap(infoButton, this, [this] {
        ChapterInfoUIController::Instance()->SetOnUI(Enums::StageDifficulty::Normal, chapter, NextStage());
    });
}

int ChapterPassSection::NextStage() const {
    // With nothing cleared this gives 1, with a best stage of 7 it gives 8, and after the last
    // stage it stays on the last.
    return std::clamp(StageDataArchive::Instance()->GetBestStage(chapter) + 1, 1, BFR::Constants::StageCount);
}

// The fill ends 35 short of the best stage's badge: stage 5 gives 250 * 4 - 35 = 965. Stages 0 and
// 1 would come out negative and get the minimum of 35, and a finished chapter gets the full
// length.
float ChapterPassSection::GaugeHeight(int bestStage) {
    constexpr float kFull = 4720;
    constexpr float gaugeOffset = 35;
    if (bestStage >= BFR::Constants::StageCount) return kFull;
    return std::max(onePartGaugeHeight * static_cast<float>(bestStage - 1) - gaugeOffset, gaugeOffset);
}

void ChapterPassSection::RefreshUI(int shownChapter) {
    // A hidden section returns before it stores the number and so keeps its former chapter.
    // Whoever looks a section up by Chapter() must also check that it is active.
    SetActive(ChapterPassDataArchive::Instance()->ChapterPassDict.contains(shownChapter));
    if (!IsActiveSelf()) return;
    chapter = shownChapter;
    RefreshUI();
}

void ChapterPassSection::RefreshUI() {
    const auto pass = ChapterPassDataArchive::Instance();
    titleText->Localize("main_chapter_stats_pu_title", chapter);
    chapterArtworkImage->sprite = ItemSpriteContainer::Instance()->chapterArtworkDict[chapter];
    for (int row = 0; row < Count(chapterPassItemList); ++row) chapterPassItemList[row]->RefreshUI(chapter, row + 1);
    gaugeRect->SetHeight(GaugeHeight(StageDataArchive::Instance()->GetBestStage(chapter)));

    Sell(pass->GetProductType(chapter));
    premiumTagObject->SetActive(IsChapterReached(chapter));
    activeButton->SetActive(pass->IsPremiumOwned(chapter));
    buyButton->SetActive(!pass->IsPremiumOwned(chapter));
    // In a chapter not yet reached, the button still shows the offer but can't be pressed.
    buyButton->interactable = IsChapterReached(chapter);
}

Ref<Node> ChapterPassSection::GetRewardRectTransform(int stage) const {
    // Stages count from 1 and the list from 0; at() throws for a stage without a row.
    return chapterPassItemList.at(stage - 1)->IsNormalRewardReceivable();
}

bool ChapterPassSection::CanBuy() const { return !ChapterPassDataArchive::Instance()->IsPremiumOwned(chapter); }

void ChapterPassSection::ShowPurchase(const RewardList&) { ChapterPassUIController::Instance()->ShowPurchase(); }

}  // namespace bf
