/*
 * Holds one difficulty and one chapter, draws the popup from them and reports changes through
 * `OnChapterChange`. The arrows and tabs end in the two-argument `SetOnUI`, which drops a chapter
 * that does not exist, stores the new pair, redraws and then reports it if it differs from the old
 * one. Chapters the player has not reached can be shown and reported too, so a listener has to
 * check `IsReached` before it plays one, as the main menu does.
 */
#include "ui/lobby/main_menu/ChapterSelectUIController.h"

#include "config/battle/BattleConfig.h"
#include "core/Constants.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/popups/InstantMsgUIController.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/stage/StageDataArchive.h"
#include "engine/ui/Canvas.h"

namespace bf {
namespace {

using Enums::StageDifficulty;

constexpr float kDimmed = 100 / 255.f;

// A chapter exists if the battle config has its first stage. The same test serves both ends of the
// list, for the left arrow and the right.
bool Exists(StageDifficulty difficulty, int chapter) { return BattleConfig::FindStage({difficulty, chapter, 1}); }

void AskToClearNormalChapter(int chapter) {
    InstantMsgUIController::Instance()->PlayLocalized([chapter](LocalizedTMP& text) {
        text.LocalizedByReplaceKey("pu_text_hard_chapter_block", "*", "main_upper_level_text_normal", {"@", "#"},
                                   {ToText(chapter), ToText(BFR::Constants::StageCount)});
    });
}

// `at` expects the chapter to be in the dictionary, so a chapter can be shown only if the archive
// has an entry for it.
int ClearedStageCount(StageDifficulty difficulty, int chapter) {
    const auto& stages = StageDataArchive::Instance()->TotalStageDict(difficulty).at(chapter);
    return std::ranges::count_if(stages, [](const auto& entry) { return entry.second.isClear.Value(); });
}

}  // namespace

void ChapterSelectUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(leftButton, this, [this] { SetOnUI(difficulty, chapter - 1); });
    OnTap(rightButton, this, &ChapterSelectUIController::ShowNextChapter);
    OnTap(difficultyNormalButton, this, [this] { SetDifficulty(StageDifficulty::Normal); });
    OnTap(difficultyHardButton, this, &ChapterSelectUIController::ChooseHard);
    OnTap(okButton, this, &ChapterSelectUIController::CloseUI);
}

// The best stage is the next one to play. With stage 5 of chapter 3 next, chapters 1 to 3 are
// reached and 4 is not; with no positive stage id, no chapter of that difficulty is.
bool ChapterSelectUIController::IsReached(StageDifficulty difficulty, int chapter) {
    const Stage next = StageDataArchive::Instance()->GetBestStage(difficulty);
    return next.stage_id > 0 && chapter <= next.chapter_id;
}

// Sets the fields directly, because going through the two-argument `SetOnUI` would report the
// chapter as a change.
void ChapterSelectUIController::Open(const Stage& current) {
    difficulty = current.difficulty;
    chapter = current.chapter_id;
    ShowChapter();
    PanelController::SetOnUI();
}

void ChapterSelectUIController::SetDifficulty(StageDifficulty chosen) {
    SetOnUI(chosen, StageDataArchive::Instance()->GetBestStage(chosen).chapter_id);
}

void ChapterSelectUIController::SetOnUI(StageDifficulty newDifficulty, int newChapter) {
    if (!Exists(newDifficulty, newChapter)) return;
    // Has to be worked out before the fields are overwritten below.
    const bool isChange = newDifficulty != difficulty || newChapter != chapter;
    difficulty = newDifficulty;
    chapter = newChapter;
    ShowChapter();
    if (!isChange) return;

    const Stage next = StageDataArchive::Instance()->GetBestStage(difficulty);
    // With stage 5 of chapter 3 next, going to chapter 3 reports stage 5, while chapters 2 and 4
    // report stage 1.
    OnChapterChange({difficulty, chapter, next.chapter_id == chapter ? next.stage_id : 1});
}

void ChapterSelectUIController::ShowChapter() {
    const bool isHard = difficulty != StageDifficulty::Normal;
    normalLineObj->SetActive(!isHard);
    hardLineObj->SetActive(isHard);
    hardFireFx->SetActive(isHard);
    hardLockObj->SetActive(!IsReached(StageDifficulty::Hard, 1));

    chapterText->Localize("main_chapter_title", chapter);
    progressText->Localize("main_chapter_progress", ClearedStageCount(difficulty, chapter), BFR::Constants::StageCount);
    // The landmarks come in pairs, Normal before Hard, so chapter 3 is index 4 on Normal and 5 on
    // Hard. The backgrounds have one entry for each chapter, which makes it index 2 there.
    chapterArtwork->SetSprite(2 * (chapter - 1) + isHard, true);
    mainBgSpriteCont->SetSprite(chapter - 1);
    landscapeImage->sprite = ItemSpriteContainer::Instance()->chapterArtworkDict[chapter];
    chapterLockObj->SetActive(!IsReached(difficulty, chapter));

    const bool isLast = !Exists(difficulty, chapter + 1);
    leftButton->interactable = Exists(difficulty, chapter - 1);
    leftButtonImage->alpha = leftButton->interactable ? 1 : kDimmed;
    rightButtonLockObject->SetActive(isLast);
    // The right arrow is dimmed at the last chapter but stays tappable, so that `ShowNextChapter`
    // can answer with a message; the left one is switched off at the first.
    rightButtonImage->alpha = isLast ? kDimmed : 1;
}

void ChapterSelectUIController::ShowNextChapter() {
    const int next = chapter + 1;
    if (!Exists(difficulty, next)) return InstantMsgUIController::Instance()->PlayLocalKeyMsg("pu_text_comingsoon");
    // On Hard the step is refused until the Normal chapter of the same number is clear: going from
    // Hard 2 to Hard 3 needs Normal 3. On Normal there is no such check, and a chapter still ahead
    // appears under its lock.
    if (difficulty != StageDifficulty::Normal &&
        !StageDataArchive::Instance()->IsChapterClear(StageDifficulty::Normal, next)) {
        return AskToClearNormalChapter(next);
    }
    SetOnUI(difficulty, next);
}

void ChapterSelectUIController::ChooseHard() {
    // Hard keeps one chapter behind Normal.
    if (!IsReached(StageDifficulty::Hard, 1)) return AskToClearNormalChapter(2);
    SetDifficulty(StageDifficulty::Hard);
}

}  // namespace bf
