#pragma once

#include "core/Stage.h"
#include "core/panel/PanelController.h"

namespace bf {

class ChallengeIcon;
class ChapterPassIcon;
class CollectionIcon;
class ColorChangeController;
class DeckButtonInfo;
class IconScrollView;
class PatrolIcon;
class PVEDungeonIcon;
class RouletteIcon;
class SeasonPassIcon;
class SevenDaysQuestIcon;
class SkeletonGraphic;
class SpriteChangeController;
class StageBackgroundUIController;
class UserProfile_MainMenu;

/// The lobby under the Battle tab: the current chapter and stage, the Play and deck buttons, and the icons that lead to
/// the other features. Each icon decides for itself, when refreshed, whether it shows.
class MainMenuUIController : public SinglePanel<MainMenuUIController> {
public:
    static MainMenuUIController& Build(Node& parent);

    Ref<Button> playButton;
    Ref<Button> deployButton;

    Ref<IconScrollView> iconScrollView;
    Ref<ChallengeIcon> challengeIcon;
    Ref<CollectionIcon> collectionIcon;
    Ref<PatrolIcon> patrolIcon;
    Ref<PVEDungeonIcon> pveDungeonIcon;
    Ref<SevenDaysQuestIcon> sevenDaysQuestIcon;
    Ref<RouletteIcon> rouletteIcon;
    Ref<ChapterPassIcon> chapterPassIcon;
    Ref<SeasonPassIcon> seasonPassIcon;

    void SetOnUI() override;
    void CloseUI() override { ClosePanelImmediate(); }

    void RefreshUI();
    void RefreshDeployUI();
    void RefreshDeckButtonInfo();
    void RefreshPlayButton();
    void RefreshTip();
    void RefreshHardNoti();
    void RefreshUserProfile();
    void RefreshChallengeIcon();
    void RefreshCollectionIcon();
    void RefreshSeasonPassIcon();
    /// The column on the left.
    void RefreshOfferIcons();

    // Each draws the eye to a control by pulsing it.
    void PlayButtonAnimation();
    void RaidButtonAnimation();
    Ref<Button> GetRaidButton() const;

    /// The clip of the skeleton "chapter_artwork" that shows a chapter.
    static std::string ArtworkClip(int chapter);

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    void Play();
    void SelectStage(const Stage& stage);
    void ClearStagesForTesting(int lastStage);
    void RefreshFeatureIcons();
    void RefreshChapter();

    Ref<Label> playCostText;
    Ref<ColorChangeController> playCostTextColorCont;
    Ref<Button> playInfoButton;
    Ref<DeckButtonInfo> deckButtonInfo;
    Ref<Button> chapterButton;
    Ref<LocalizedTMP> chapterText;
    Ref<LocalizedTMP> stageText;
    Ref<SkeletonGraphic> chapterArtwork;
    Ref<Image> artworkBGImage;
    Ref<SpriteChangeController> bgSpriteCont;
    Ref<StageBackgroundUIController> stageBackground;
    Ref<LocalizedTMP> tipTMP;
    /// Marks an elite stage.
    Ref<Node> hardNotiObject;
    /// Names the Hard mode, which the chapter's colour alone would tell only to those who see red.
    Ref<Node> hardModeObject;
    Ref<UserProfile_MainMenu> userProfile;
    Ref<Button> cheat_stageClearButton;
    Ref<Button> cheat_stage19ClearButton;
};

}  // namespace bf
