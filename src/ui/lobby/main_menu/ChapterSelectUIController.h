#pragma once

#include "core/Stage.h"
#include "core/panel/PanelController.h"

namespace bf {

class SpriteChangeController;

/// The chapter picker behind the lobby's title. It shows one chapter of one difficulty at a time and reports each as
/// the stage to play there.
class ChapterSelectUIController : public SinglePanel<ChapterSelectUIController> {
public:
    static ChapterSelectUIController& Build(Node& parent);

    /// The next stage to play if it lies in the shown chapter, else that chapter's first.
    Event<Stage> OnChapterChange;

    /// Whether the player has come as far as this chapter.
    static bool IsReached(Enums::StageDifficulty difficulty, int chapter);

    /// Opens on the stage's chapter, without reporting it.
    void Open(const Stage& current);
    /// Goes to the chapter of that difficulty's next stage.
    void SetDifficulty(Enums::StageDifficulty difficulty);
    using PanelController::SetOnUI;
    /// Does nothing for a chapter that does not exist.
    void SetOnUI(Enums::StageDifficulty difficulty, int chapter);

protected:
    void OnCreate() override;

private:
    void ShowChapter();
    void ShowNextChapter();
    void ChooseHard();

    Ref<LocalizedTMP> chapterText, progressText;
    Ref<SpriteChangeController> chapterArtwork, mainBgSpriteCont;
    Ref<Image> landscapeImage;
    Ref<Node> chapterLockObj;
    Ref<Button> leftButton, rightButton, okButton;
    Ref<CanvasGroup> leftButtonImage, rightButtonImage;
    Ref<Node> rightButtonLockObject;
    Ref<Button> difficultyNormalButton, difficultyHardButton;
    Ref<Node> normalLineObj, hardLineObj, hardFireFx, hardLockObj;

    Enums::StageDifficulty difficulty = Enums::StageDifficulty::Normal;
    int chapter = 0;
};

}  // namespace bf
