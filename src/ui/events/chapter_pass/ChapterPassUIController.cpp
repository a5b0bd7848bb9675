/*
 * Runs the chapter pass page, a tall ladder that climbs from chapter 1 at the bottom. Three
 * sections stand in for all chapters: OnFrame works out the chapter in the centre from the scroll
 * position, and BindSections moves the sections there. On opening, Focus glides to the reward that
 * can be claimed, or for some new players to the gold key with a guide. The touch block lies over
 * the list during the glide, and a touch on it stops the movement.
 */
#include "ui/events/chapter_pass/ChapterPassUIController.h"

#include <cmath>

#include "data/passes/ChapterPassDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "engine/ui/ScrollView.h"
#include "support/collections/Lists.h"
#include "ui/events/chapter_pass/ChapterPassOffers.h"
#include "ui/events/chapter_pass/ChapterPassSection.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/lobby/guide/GuideManager.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/lobby/widgets/TouchBlockUIController.h"

namespace bf {

namespace {

constexpr float sectionHeight = ChapterPassSection::kHeight;
constexpr float rewardItemHeight = ChapterPassSection::onePartGaugeHeight;
constexpr int kGoldKeyStage = 5;
/// Up to this stage of the first chapter, the foot of the ladder shows the reward already.
constexpr int kStagesInFirstView = 3;

}  // namespace

void ChapterPassUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &ChapterPassUIController::CloseUI);
    OnTap(chapterPassBundleOfferButton, this, [] { ChapterPassOfferUIController::Instance()->SetOnUI(); });
    touchBlock->OnTouchDown = [this] { tween::Kill(contentRect); };
}

void ChapterPassUIController::SetOnUI() {
    TopUIController::Instance()->SetTopUI(TopUIController::TopState::AllOff);
    PanelController::SetOnUI();
    // Position and centre chapter are reset before RefreshUI, because BindSections places the
    // sections by the centre chapter.
    JumpTo(0);
    currentCenterChapter = 1;
    RefreshUI();
    StartRoutine(Focus());
}

void ChapterPassUIController::CloseUI() {
    // Focus may still be waiting for its frame and would otherwise start a glide on the closed
    // page.
    StopAllRoutines();
    tween::Kill(contentRect);
    TopUIController::Instance()->SetTopUI(TopUIController::TopState::Main);
    PanelController::CloseUI();
}

void ChapterPassUIController::RefreshUI() {
    BindSections();
    chapterPassBundleOfferButton->SetActive(!ChapterPassOfferUIController::IsOwned());
    chapterPassBundleOfferButtonText->SetText(
        Storefront::BuyLabel(purchase::Row(ChapterPassOfferUIController::ProductOnSale()).product_id));
}

void ChapterPassUIController::ShowPurchase() {
    RefreshUI();
    MainMenuUIController::Instance()->RefreshUI();
}

void ChapterPassUIController::OnFrame() {
    if (!IsOpen()) return;
    // The centre moves on halfway through a section. Scrolled by bottomSpacing + 8850, climbed is
    // 5900 and the centre becomes chapter 2; anything less, even a pull below the start, leaves it
    // at 1.
    const float climbed = std::abs(contentRect->AnchoredPosition().y) - bottomSpacing - sectionHeight / 2;
    const int center = static_cast<int>(std::max(0.f, climbed) / sectionHeight) + 1;
    // Stores the new centre and compares the old one, so the sections are bound again only when it
    // changes and not on every frame.
    if (std::exchange(currentCenterChapter, center) != center) BindSections();
}

void ChapterPassUIController::BindSections() {
    // Goes from the upper neighbour down: centre 4 binds chapters 5, 4 and 3, at heights 23600,
    // 17700 and 11800. At either end a neighbour has no chapter in the pass, and its section hides
    // itself.
    int chapter = currentCenterChapter + 1;
    for (const auto& section : chapterPassSectionList) {
        section->GetNode().SetAnchoredPosition({0, sectionHeight * static_cast<float>(chapter - 1)});
        section->RefreshUI(chapter--);
    }
}

void ChapterPassUIController::JumpTo(float y) {
    scrollRect->StopMovement();
    contentRect->SetAnchoredPosition({0, y});
}

void ChapterPassUIController::GlideToStage(int chapter, int stage, Action onArrival) {
    // Climbing moves the content down, so targets are negative: chapter 3 starts at -11800, and
    // its stage 5 lies another 1000 + bottomSpacing lower.
    const float chapterY = -static_cast<float>(chapter - 1) * sectionHeight;
    const float stageY = chapterY - rewardItemHeight * static_cast<float>(stage - 1) - bottomSpacing;
    // The position at which the content's top meets the view's top, the furthest it may move. The
    // clamp needs it to be at most 0, so the content must be no shorter than the view.
    const float topY = scrollRect->GetNode().Size().y - contentRect->Size().y;
    // Jumps to the chapter first, so the glide only covers the stages within it. The logarithm
    // keeps long ways short: about 0.54 seconds to stage 5 and 0.91 to stage 20.
    JumpTo(chapterY);
    tween::AnchorMoveY(contentRect, std::clamp(stageY, topY, 0.f), 0.3f * std::log(static_cast<float>(stage + 1)))
        .OnComplete([this, onArrival = std::move(onArrival)] {
            // The block goes before the action runs, so it no longer covers the list when the
            // guide starts.
            touchBlock->SetActive(false);
            if (onArrival) onArrival();
        });
}

Routine ChapterPassUIController::Focus() {
    touchBlock->SetActive(true);
    tween::Kill(contentRect);
    co_await WaitFrame();

    const auto player = PlayerDataArchive::Instance();
    // The guide comes before any waiting reward, and returning here keeps a second glide from
    // starting.
    if (player->Is_1_13_NewOnBoardingUser() && !player->Data_1_13.is_chapter_pass_reward_guide) {
        GlideToStage(1, kGoldKeyStage, [this] { PointAtGoldKey(); });
        co_return;
    }
    const int chapter = std::min(ChapterPassDataArchive::Instance()->ReceivableRewardChapter(), kChapters);
    const int stage = ChapterPassDataArchive::Instance()->ReceivableRewardStage(chapter);
    // The first rows are in view already: the content stays at the top and the block takes the next touch.
    if (chapter > 1 || stage > kStagesInFirstView) GlideToStage(chapter, stage, {});
}

void ChapterPassUIController::PointAtGoldKey() {
    // Marked as done before the key is looked up, so the guide is not tried again even when there
    // is no key to point at.
    PlayerDataArchive::Instance()->Data_1_13.SetIsChaptePassRewardGuide();
    if (const auto key = GetGoldKeyTransform()) GuideManager::Instance()->PlayGuideSimple(key, true, 0);
}

Ref<Node> ChapterPassUIController::GetGoldKeyTransform() const {
    // The active check matters, since a hidden section may still carry chapter 1 from earlier. The
    // result is also empty when the stage's free reward can't be claimed.
    const auto* first = FindIf(chapterPassSectionList,
                               [](const auto& section) { return section->IsActiveSelf() && section->Chapter() == 1; });
    return first ? (*first)->GetRewardRectTransform(kGoldKeyStage) : Ref<Node>{};
}

}  // namespace bf
