/*
 * Runs the lobby's main screen: it opens the panel, starts the chosen stage and brings texts,
 * pictures and icons in line with the player's data. The current stage is held by `GameManager`; a
 * choice in the chapter picker reaches `SelectStage`, which stores it there and refreshes, and the
 * refresh methods read it back. `RefreshUI` redraws everything through smaller methods, while a
 * change of energy redraws the play button alone. Once a frame the screen also settles whether the
 * stage's tip or the chapter pass's plate gets the space that both can reach.
 */
#include "ui/lobby/main_menu/MainMenuUIController.h"

#include "battle/flow/GameManager.h"
#include "battle/flow/debug/CheatManager.h"
#include "config/battle/BattleConfig.h"
#include "core/Constants.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/rewards/RewardFxManager.h"
#include "core/widgets/ColorChangeController.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/player/PlayerDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/time/Random.h"
#include "ui/events/chapter_pass/ChapterPassIcon.h"
#include "ui/events/profile/UserProfile.h"
#include "ui/events/season_pass/SeasonPassIcon.h"
#include "ui/gacha/unit_roulette/RouletteIcon.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/lobby/icons/ContentIcons.h"
#include "ui/lobby/main_menu/ChapterScenery.h"
#include "ui/lobby/main_menu/ChapterSelectUIController.h"
#include "ui/lobby/main_menu/StageBackgroundUIController.h"
#include "ui/lobby/offer_icons/IconScrollView.h"
#include "ui/lobby/stage/StageEntry.h"
#include "ui/lobby/stage/StageInfoUIController.h"
#include "ui/progression/deck/DeckCells.h"
#include "ui/progression/deck/DeployUIController.h"

namespace bf {
namespace {

constexpr Color kHardTitle = Color::Hex(0xff8a7a);

const Stage& CurrentStage() { return GameManager::Instance()->CurrentStage(); }

// Stops a pulse that is still running and restores the size, so that a second call does not start
// from a half-grown node. A yoyo loop is one way, up or down, so ten loops of 0.7 seconds make
// five pulses in 7 seconds. The count has to stay even for the node to end at its normal size.
void Pulse(Node& target) {
    tween::Kill(target);
    target.SetScale(1);
    tween::Scale(target, 1.1f, 0.7f).SetLoops(10, LoopType::Yoyo).SetEase(Ease::InOutSine);
}

}  // namespace

void MainMenuUIController::OnCreate() {
    PanelController::OnCreate();
    WalletDataArchive::Of(Enums::ItemIndex::Energy).OnRefreshWealth.Add(this, &MainMenuUIController::RefreshPlayButton);
    OnTap(playButton, this, &MainMenuUIController::Play);
    OnTap(deployButton, this, [] { DeployUIController::Instance()->SetOnUI(Enums::GameMode::NormalMode); });
    OnTap(playInfoButton, this, [] { StageInfoUIController::Instance()->SetOnUI(); });
    OnTap(chapterButton, this, [] { ChapterSelectUIController::Instance()->Open(CurrentStage()); });
    // The picker has to exist by the time this panel is created, since the listener is added just
    // once, here.
    ChapterSelectUIController::Instance()->OnChapterChange.Add(this, &MainMenuUIController::SelectStage);
    challengeIcon->Initialize();

    OnTap(cheat_stageClearButton, this, [this] { ClearStagesForTesting(CurrentStage().stage_id); });
    // Stops one short of the chapter's last stage, which this button leaves untouched.
    OnTap(cheat_stage19ClearButton, this, [this] { ClearStagesForTesting(BFR::Constants::StageCount - 1); });
    // Without a cheat manager both buttons stay hidden, as the layout built them.
    if (const auto cheats = CheatManager::Instance()) {
        cheats->ShowToDevelopers(cheat_stageClearButton->GetNode());
        cheats->ShowToDevelopers(cheat_stage19ClearButton->GetNode());
    }

    const auto effects = RewardFxManager::Instance();
    effects->icon_deckAnchor = deployButton->GetNode();
    effects->icon_patrolAnchor = patrolIcon->GetNode();
    effects->icon_chapterPassAnchor = chapterArtwork->GetNode();
}

void MainMenuUIController::SetOnUI() {
    // In any other game state the top bar is left as it is.
    if (GameManager::Instance()->CurrentGameState() == Enums::GameState::Main) {
        TopUIController::Instance()->SetTopUI(TopUIController::TopState::Main);
    }
    RefreshUI();
    // On a screen that is already open the call is only a refresh: the panel is not opened again
    // and the background does not start over.
    if (IsOpen()) return;
    SetOnPanelImmediate_CustomSortingOrder();
    stageBackground->Play();
}

// Too little energy leads to the offer of more instead of the stage. While save data is still
// awaited, a tap that could be paid for does nothing, and no energy is taken.
void MainMenuUIController::Play() {
    if (!StageEntry::CanAfford()) return StageEntry::OfferEnergy(true);
    if (!BFNetworkManager::Instance()->isWaitingForSaveData()) StageEntry::PayAndStart(this);
}

void MainMenuUIController::SelectStage(const Stage& stage) {
    // The picker also shows the chapters that lie ahead, but they cannot be played yet.
    if (!ChapterSelectUIController::IsReached(stage.difficulty, stage.chapter_id)) return;
    // The stage has to be stored before the refresh, because the refresh methods read it through
    // `CurrentStage`.
    GameManager::Instance()->SetCurrentStage(stage);
    RefreshUI();
}

// Marks the stages from the current one up to `lastStage` as played and cleared: from stage 5 with
// a last stage of 8, that is 5, 6, 7 and 8. If the current stage is already past the last, none is
// marked, but the save still runs.
void MainMenuUIController::ClearStagesForTesting(int lastStage) {
    const auto stages = StageDataArchive::Instance();
    // `stage` is a copy, so counting it up does not move the game manager's current stage.
    for (Stage stage = CurrentStage(); stage.stage_id <= lastStage; ++stage.stage_id) {
        stages->GetStageData(stage)->PlayedStage();
        stages->GetStageData(stage)->ClearStage();
        stages->SetBestStageIndex(stage);
    }
    // The return to the main state waits for the save's callback.
    BFNetworkManager::Instance()->SaveData(
        this, [] { GameManager::Instance()->SetGameState(Enums::GameState::Main); }, true);
}

void MainMenuUIController::RefreshUI() {
    PlayerDataArchive::Instance()->SetPromotionPackageExpiredTime();
    RefreshDeployUI();
    RefreshPlayButton();
    RefreshFeatureIcons();
    RefreshTip();
    RefreshHardNoti();
    RefreshChapter();
    RefreshOfferIcons();
    RefreshUserProfile();
}

void MainMenuUIController::RefreshFeatureIcons() {
    pveDungeonIcon->RefreshUI();
    RefreshChallengeIcon();
    RefreshCollectionIcon();
    rouletteIcon->RefreshUI();
    RefreshSeasonPassIcon();
    patrolIcon->RefreshUI();
    sevenDaysQuestIcon->RefreshUI();
}

void MainMenuUIController::RefreshOfferIcons() { iconScrollView->RefreshIcons(); }

void MainMenuUIController::RefreshChallengeIcon() { challengeIcon->RefreshUI(); }

void MainMenuUIController::RefreshCollectionIcon() { collectionIcon->RefreshUI(); }

void MainMenuUIController::RefreshSeasonPassIcon() { seasonPassIcon->RefreshUI(); }

void MainMenuUIController::RefreshDeployUI() {
    RefreshDeckButtonInfo();
    // Only a player flagged as a new 1.13 user has to reach the unlock stage; the others have the
    // button from the start.
    deployButton->SetActive(!PlayerDataArchive::Instance()->Is_1_13_NewOnBoardingUser() ||
                            StageDataArchive::Instance()->IsSameStageState(BFR::Constants::UnlockDeployStage));
}

void MainMenuUIController::RefreshDeckButtonInfo() { deckButtonInfo->RefreshUI(); }

void MainMenuUIController::RefreshPlayButton() {
    playCostText->SetText(fmt::format("x{}", BFR::Constants::energy_per_stage_enter));
    // The index follows the order of colours given in the layout: 0 is white, 1 the colour for too
    // little energy.
    playCostTextColorCont->SetColor(StageEntry::CanAfford() ? 0 : 1);
}

// Looks the stage up on Normal whatever the current difficulty, so a Hard stage shows the tips of
// its Normal twin. `random_tip` selects the prefix: with 1 and a picked tip of 12 the key is
// "stage_random_tip_12". A stage without tips leaves the previous text standing. The pick is made
// anew at each call, so a refresh can change the tip.
void MainMenuUIController::RefreshTip() {
    static constexpr std::array kPrefixes{"stage_tip_", "stage_random_tip_"};
    const auto* battle =
        BattleConfig::FindStage({Enums::StageDifficulty::Normal, CurrentStage().chapter_id, CurrentStage().stage_id});
    // As a `size_t` a negative index becomes huge, so this one comparison guards both ends of the
    // array.
    if (!battle || battle->stage_tip.empty() || static_cast<size_t>(battle->random_tip) >= kPrefixes.size()) return;
    tipTMP->LocalizeByKey(
        fmt::format("{}{}", kPrefixes[battle->random_tip], Random::Cosmetic().Pick(battle->stage_tip)));
}

// On a short screen the chapter pass's plate comes down over the stage's tip, which then fades and gives way to it.
// The tip keeps its place, so that the test stays the same from frame to frame.
void MainMenuUIController::OnLateFrame() {
    Label& tip = *tipTMP->Text();
    // Measures the lines of text and not the label's box, so that empty room above the letters
    // does not count as covered.
    const Rect letters = tip.GetNode().WorldTransform().Bounds(tip.Lines().Bounds());
    // World y grows upwards: letters reaching up to 410 under a plate whose bottom is at 400 count
    // as covered. Only heights are compared.
    const bool isCovered = chapterPassIcon->IsActiveInHierarchy() && letters.max.y > chapterPassIcon->Bottom();
    tip.color.a = isCovered ? 0 : 1;
}

void MainMenuUIController::RefreshHardNoti() {
    // The two marks are independent: the first depends on what the battle config says of this
    // stage, the second on the chosen difficulty, so both can show at once.
    hardNotiObject->SetActive(BattleConfig::IsStageHard(CurrentStage()));
    hardModeObject->SetActive(CurrentStage().difficulty == Enums::StageDifficulty::Hard);
}

void MainMenuUIController::RefreshChapter() {
    const int chapter = CurrentStage().chapter_id;
    chapterText->Localize("main_chapter_title", chapter);
    chapterText->Text()->color =
        CurrentStage().difficulty == Enums::StageDifficulty::Hard ? kHardTitle : Color::White();
    stageText->Localize("stage_cnt", CurrentStage().stage_id);
    artworkBGImage->sprite = ItemSpriteContainer::Instance()->chapterArtworkDict[chapter];
    // Refreshes come often, and playing the clip again would restart it. Chapters that share a
    // scenery also share the clip, so going from chapter 8 to 10 lets it run on.
    if (const std::string clip = ArtworkClip(chapter); !chapterArtwork->IsPlaying(clip))
        chapterArtwork->Play(clip, true);
    bgSpriteCont->SetSprite(chapter - 1);
    // Must come before the next line, which shows the chapter's artwork only when this refresh has
    // left the pass's icon inactive.
    chapterPassIcon->RefreshUI(chapter);
    chapterArtwork->SetActive(!chapterPassIcon->IsActiveSelf());
}

void MainMenuUIController::RefreshUserProfile() {
    userProfile->RefreshUI();
    userProfile->ResetProfileBubble();
}

void MainMenuUIController::PlayButtonAnimation() { Pulse(playButton->GetNode()); }

// Pulses the icon's whole node. The next `RefreshUI` of the raid icon cuts this short, whereas the
// play button's pulse runs on through a refresh.
void MainMenuUIController::RaidButtonAnimation() { Pulse(pveDungeonIcon->GetNode()); }

Ref<Button> MainMenuUIController::GetRaidButton() const { return pveDungeonIcon->pveButton_active; }

// Turns the chapter into its scenery's number, padded to two digits: chapter 9 uses scenery 7 and
// gives "ch_07". The skeleton data must hold a clip of that name.
std::string MainMenuUIController::ArtworkClip(int chapter) {
    return fmt::format("ch_{:02}", ChapterScenery::Of(chapter));
}

}  // namespace bf
