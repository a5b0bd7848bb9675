// The chain that leads a new player from one unlocked feature to the next. Each visit of the lobby takes the first link
// that is due; most links run the chain again when they end.

#include "battle/flow/GameManager.h"
#include "core/Constants.h"
#include "data/account/AccountDataArchive.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/stage/StageDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/ui/Button.h"
#include "support/collections/Lists.h"
#include "ui/events/chapter_pass/ChapterPassIcon.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/guide/GuideManager.h"
#include "ui/lobby/icons/ContentIcons.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/lobby/onboarding/ContentsOpenGuideUIController.h"
#include "ui/lobby/onboarding/ContentsOpenUIController.h"
#include "ui/lobby/router/MainUIController.h"
#include "ui/lobby/tutorial/TutorialManager.h"
#include "ui/lobby/widgets/AccountLevelUpUIController.h"

namespace bf {
namespace {

using namespace BFR::Constants;
using Contents = ContentsOpenGuideUIController::Contents;
using Flags = PlayerData_1_13;
using SetFlag = void (Flags::*)();
using TutorialType = TutorialManager::TutorialType;

constexpr float kHandDelay = 0.2f;

// One step of the chain. It is due while isDone is false and the stage state matches unlockStage;
// an empty unlockStage means that any stage will do.
struct Link {
    bool isDone;
    std::optional<StageState> unlockStage;
    Action play;
};

// Reaches flags of Data_1_13 only, which is why the collection link in Chain brings its own lambda
// for Data_1_14. Nothing is saved here.
void Raise(SetFlag setFlag) { (PlayerDataArchive::Instance()->Data_1_13.*setFlag)(); }
// Goes through PlayGuideOnMain and not straight to PlayNextLink, so the death tip check and the
// level-up notice apply to every further step too.
void RunChain() { MainUIController::Instance()->PlayGuideOnMain(); }

// The flag is raised before the save starts, so the saved data already holds it and a chain run
// from onSaved passes over this link.
void RaiseAndSave(SetFlag setFlag, Action onSaved) {
    Raise(setFlag);
    BFNetworkManager::Instance()->SaveData(MainUIController::Instance(), std::move(onSaved), true);
}

/// Without the Battle tab's own guide step: the announcement goes on to the chain's next step itself, and two steps at
/// once would show two features together.
void ReselectTab() {
    const auto tabs = BottomTabUIController::Instance();
    tabs->SetTab(tabs->CurrentTab(), true);
}
void ReopenLobby() { MainMenuUIController::Instance()->SetOnUI(); }

/// `redraw` makes the lobby show the feature, once its flag is saved.
Action Announce(Contents contents, SetFlag setFlag, void (*redraw)()) {
    const Action goOn = [redraw] {
        redraw();
        RunChain();
    };
    // The flag waits for the popup to close and the icon to land. A player who leaves the game
    // before that has not raised it, and the announcement stays due. The order is close, flight,
    // raise, save, redraw, next link.
    return [=] { ContentsOpenGuideUIController::Instance()->SetOnUI(contents, [=] { RaiseAndSave(setFlag, goOn); }); };
}

// Unlike Announce, this raises and saves the flag first and opens the popup from the save's
// callback, so a dungeon counts as announced even if the player quits with the popup open.
Action AnnounceDungeon(Enums::Dungeon dungeon, SetFlag setFlag) {
    const Action open = [dungeon] {
        const auto popup = ContentsOpenUIController::Instance();
        // The hand on the goto button comes with the gold dungeon alone; the later dungeons open
        // without it.
        if (dungeon == Enums::Dungeon::GoldRush) {
            GuideManager::Instance()->PlayGuideSimple(popup->GotoButton()->GetNode(), true, kHandDelay);
        }
        // Going there changes the tab and does not continue the chain; closing the popup runs the
        // chain again.
        popup->SetOnUI(
            dungeon, [] { BottomTabUIController::Instance()->SetTab(BottomTabUIController::Tab::Dungeon); }, RunChain);
    };
    return [=] { RaiseAndSave(setFlag, open); };
}

// Raises no flag itself. The tutorial's own steps do that, so one broken off early stays due.
Action Teach(TutorialType tutorial) {
    return [tutorial] { TutorialManager::Instance()->PlayTutorial(tutorial); };
}

// The flag is raised as soon as the hand is asked for, whether or not the player follows it.
// Nothing continues the chain here, so the next link waits for another run.
Action PointAt(Ref<Node> target, Action setFlag) {
    return [=] {
        GuideManager::Instance()->PlayGuideSimple(target, false, kHandDelay);
        setFlag();
    };
}

// Built anew on every run, because isDone holds plain copies of the flags as they are at that
// moment. The order is the priority: at UnlockTraitStage the Upgrade announcement comes first, and
// the run after its save finds that link done and goes on to the trait tutorial.
std::vector<Link> Chain() {
    using enum TutorialManager::TutorialType;
    using enum Enums::Dungeon;
    const auto player = PlayerDataArchive::Instance();
    const auto lobby = MainMenuUIController::Instance();
    const Flags& seen = player->Data_1_13;
    // Without a key a box tutorial could not be completed, and the first would take over every visit of the lobby.
    const bool lacksKey = WalletDataArchive::Of(Enums::ItemIndex::Silver_key).Value() < 1;
    // All links are built even though at most one plays, so the lobby and the icons named in the
    // PointAt links must exist on every run. The deploy link names no stage and holds back
    // everything listed after it until its flag is set. A box link skipped for want of a key
    // raises no flag, so it can come due later.
    return {
        {seen.is_shop_content_open, UnlockShopStage,
         Announce(Contents::Shop, &Flags::SetIsShopContentOpen, ReselectTab)},
        {seen.is_first_normal_dropbox || lacksKey, UnlockShopNormal_DropBoxStage, Teach(v1_13_FirstDropBox)},
        {seen.is_deploy_tutorial, {}, Teach(v1_13_Deploy)},
        {seen.is_skill_dropbox_tutorial || lacksKey, UnlockUnit_SkillStage, Teach(v1_13_SkillDropBox)},
        {seen.is_enhance_content_open, UnlockTraitStage,
         Announce(Contents::Upgrade, &Flags::SetIsEnhanceContentOpen, ReselectTab)},
        {seen.is_trait_tutorial, UnlockTraitStage, Teach(v1_13_Trait)},
        {seen.is_challenge_tutorial, UnlockChallengeStage, Teach(v1_13_Challenge)},
        {seen.is_dungeon_content_open, UnlockDungeonStage,
         Announce(Contents::Dungeon, &Flags::SetIsDungeonContentOpen, ReselectTab)},
        {seen.is_gold_dungeon_open, UnlockGoldDungeonStage, AnnounceDungeon(GoldRush, &Flags::SetIsGoldDungeonOpen)},
        {seen.is_patrol_content_open, UnlockPatrolStage,
         Announce(Contents::Patrol, &Flags::SetIsPatrolContentOpen, ReopenLobby)},
        {seen.is_patrol_guide, UnlockPatrolStage,
         PointAt(lobby->patrolIcon->patrolButton->GetNode(), [] { Raise(&Flags::SetIsPatrolGuide); })},
        {seen.is_conqueror_dungeon_open, UnlockConquerorDungeonStage,
         AnnounceDungeon(Conqueror, &Flags::SetIsConquerorDungeonOpen)},
        {seen.is_chapter_pass_content_open, UnlockChapterPassStage,
         Announce(Contents::ChapterPass, &Flags::SetIsChapterPassContentOpen, ReopenLobby)},
        {seen.is_chapter_pass_guide, UnlockChapterPassStage,
         PointAt(lobby->chapterPassIcon->receivableRewardObject, [] { Raise(&Flags::SetIsChapterPassGuide); })},
        {seen.is_boss_dungeon_open, UnlockBossDungeonStage, AnnounceDungeon(Boss, &Flags::SetIsBossDungeonOpen)},
        {player->Data_1_14.is_collection_open, UnlockCollectionStage,
         PointAt(lobby->collectionIcon->GetNode(), [player] { player->Data_1_14.SetIsCollectionOpen(); })},
    };
}

/// False when no link is due.
bool PlayNextLink() {
    if (!PlayerDataArchive::Instance()->Is_1_13_NewOnBoardingUser()) return false;
    const auto chain = Chain();
    // Points into the local chain, so it must not outlive this function; it is null when nothing
    // matches.
    const Link* due = FindIf(chain, [](const Link& link) {
        return !link.isDone && (!link.unlockStage || StageDataArchive::Instance()->IsSameStageState(*link.unlockStage));
    });
    if (due) due->play();
    return due != nullptr;
}

}  // namespace

// Returns false on every path, so the result does not tell whether a guide was shown.
bool MainUIController::PlayGuideOnMain() {
    if (GameManager::Instance()->fromDeathTip()) return false;
    const bool isGuided = PlayNextLink();

    // A level-up that falls together with a guide goes unannounced.
    const auto account = AccountDataArchive::Instance();
    if (!account->IsGetNoti()) return false;
    const int level = account->Account.player_level;
    // The previous level is taken to be one lower: at level 7 the popup gets 6 and 7.
    if (!isGuided) AccountLevelUpUIController::Instance()->SetOnUI(level - 1, level);
    // Reached with or without a guide, so a notice that gave way to a guide is dealt with here
    // too.
    account->GetLevelNoti();
    BFNetworkManager::Instance()->SaveData();
    return false;
}

}  // namespace bf
