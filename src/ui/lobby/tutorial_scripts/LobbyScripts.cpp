/*
 * Builds the step lists of the tutorials around the lobby's screens, where a hand leads the player
 * from one control to the next. Tap and TapSoon make the pointing steps, and steps with just an
 * `until` wait between them for a popup to open or close. Targets are functions that find their
 * control when called, so a list can name cards and heroes that are not on the screen while it is
 * built. Work that takes time tells its end through the `done` it is given.
 */
#include "ui/lobby/tutorial_scripts/LobbyScripts.h"

#include "battle/flow/GameManager.h"
#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/roster/CardDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/ui/Button.h"
#include "services/analytics/PollenEventController.h"
#include "support/collections/Lists.h"
#include "ui/lobby/onboarding/ContentsOpenGuideUIController.h"
#include "ui/progression/heroes/HeroItem.h"
#include "ui/progression/heroes/HeroUIController.h"
#include "ui/progression/roster/UnitHeroUIController.h"
#include "ui/progression/units/CardItem.h"
#include "ui/progression/units/CardUIController.h"

namespace bf {
namespace {

using namespace script;
using Enums::Dungeon;

constexpr int kCastleStones = 100;

/// A hand on a control that is on the screen already.
Step Tap(int phase, std::string name, Target target, Focus focus, float gameWait = 0) {
    // The hand follows the hole by half a second whatever the focus's delay: a focus at 0.5 gives
    // a hand at 1.
    return {.phase = phase,
            .name = std::move(name),
            .gameWait = gameWait,
            .target = std::move(target),
            .focus = focus,
            .hand = Hand{focus.delay + 0.5f}};
}

/// The same on a screen that is still opening.
Step TapSoon(int phase, std::string name, Target target, Focus focus, float gameWait = 0) {
    return Tap(phase, std::move(name), std::move(target), focus.After(0.5f), gameWait);
}

Step End(int phase) { return {.phase = phase, .ending = Ending::Completed}; }

Step CloseSummonResult(int phase, Target closeButton) {
    Step step = TapSoon(phase, "025_finger_points_single_exit_pull_show", closeButton, kOval);
    // Holds the step until the close button is active in the hierarchy. A target without a button
    // passes too, or the wait might never end.
    step.until = [closeButton] { return !closeButton().button || closeButton().button->IsActiveInHierarchy(); };
    return step;
}

/// 0 for none.
int FirstUpgradableCard() {
    // Takes the first match in the order of CardDict, whatever its level. FindIf gives null when
    // nothing matches, which becomes 0.
    const auto* entry =
        FindIf(CardDataArchive::Instance()->CardDict, [](const auto& each) { return each.second.IsUpgradable(); });
    return entry ? entry->first : 0;
}

TutorialInfo CardInList(int cardId) {
    // A card that is not in the list gives an empty TutorialInfo. The overlay ends the tutorial on
    // a missing target, so the player is not left stuck.
    const auto card = CardUIController::Instance()->GetCard(cardId);
    return card ? TutorialInfo{card->GetNode(), card->cardButton} : TutorialInfo{};
}

Target CardOf(Enums::UnitType unit) {
    return [unit] { return CardInList(NewCardConfig::GetCardId(UnitConfig::GetUnitId(unit))); };
}

TutorialInfo FirstHero() {
    const auto hero = HeroUIController::Instance()->GetHeroItem(Enums::HeroType::Hero_Knight);
    return hero ? TutorialInfo{hero->GetNode(), hero->heroButton} : TutorialInfo{};
}

void GrantStones(Action done) {
    // The stones are added first, then saved, and the wallet is refreshed in the save's callback.
    // `done` is called there and nowhere else, so a step waiting for it cannot move on before the
    // save reports back.
    WalletDataArchive::Of(Enums::ItemIndex::Stone).Add(kCastleStones, "tutorial_reward");
    const auto onSaved = [done] {
        WalletDataArchive::Of(Enums::ItemIndex::Stone).Refresh();
        done();
    };
    BFNetworkManager::Instance()->SaveData(TutorialManager::Instance(), onSaved, true);
}

void AnnounceArmy(Action done) {
    ContentsOpenGuideUIController::Instance()->SetOnUI(ContentsOpenGuideUIController::Contents::Unit, std::move(done));
}

bool IsOnHeroTab() { return UnitHeroUIController::Instance()->currentTabType == UnitHeroUIController::TabType::Hero; }

}  // namespace

std::vector<Step> TutorialAchievement::Steps() {
    return {
        {1500},
        Tap(1501, "010_finger_points_achievement_menu_show", achievementInfo, kBox),
        TapSoon(1502, "020_finger_points_get_gole_button_show", freeRewardInfo, kBox),
        End(1503),
    };
}

std::vector<Step> TutorialCard::Steps() {
    // The summon at 402 can change which cards are upgradable, so the search runs when the target
    // is asked for, not while the list is built. 403 waits for the result to open, 404 has it
    // closed, and 405 waits until it is gone, so that the hand does not point at a covered card.
    const auto upgradableCard = [] { return CardInList(FirstUpgradableCard()); };
    return {
        {400},
        Tap(401, "010_finger_points_upgrade_menu_show", enhanceTabInfo, kCircle),
        TapSoon(402, "020_finger_points_single_unit_card_pull_show", summon10Info, kBox),
        {.phase = 403, .until = isSummonResultOpen},
        CloseSummonResult(404, summonResultInfo),
        {.phase = 405, .until = std::not_fn(isSummonResultOpen)},
        Tap(406, "030_finger_points_lowest_upgradeable_card_show", upgradableCard, kOval),
        TapSoon(407, "040_finger_points_upgrade_button_show", upgradeInfo, kBox),
        End(408),
    };
}

std::vector<Step> TutorialCastleUpgrade::Steps() {
    // Built apart to attach GrantStones: the stones are given in the step for the castle tab,
    // ahead of the upgrade button in 1603.
    Step openCastle = TapSoon(1602, "020_finger_points_castle_menu_show", castleTabInfo, kCircle);
    openCastle.work = GrantStones;
    return {
        {1600},     Tap(1601, "010_finger_points_upgrade_menu_show", enhanceTabInfo, kCircle),
        openCastle, TapSoon(1603, "030_finger_points_castle_upgrade_button_show", hpUpgradeInfo, kBox),
        End(1604),
    };
}

void TutorialDungeon::StartTutorial(Dungeon dungeon) {
    // Set before Begin, because Steps and Report both read it.
    dungeonType = dungeon;
    Begin();
}

void TutorialDungeon::Report(const std::string& step) const {
    // Compares by the enum's order: values above Boss send nothing, so a dungeon's place in the
    // enum decides whether its steps are recorded.
    if (dungeonType <= Dungeon::Boss) PollenEventController::TutorialStep(TutorialType, step, dungeonType);
}

std::vector<Step> TutorialDungeon::Steps() {
    // The branches all yield a pair of const char* and Target, as the conditional needs one common
    // type. Any dungeon other than Boss or Conqueror takes the gold entrance.
    const auto [name, entrance] =
        dungeonType == Dungeon::Boss
            ? std::pair{"020_finger_points_hero_levelup_goods_dungeon_menu_show", enterBossDungeonInfo}
        : dungeonType == Dungeon::Conqueror
            ? std::pair{"020_finger_points_trait_goods_dungeon_menu_show", enterConquerorDungeonInfo}
            : std::pair{"020_finger_points_gold_dungeon_menu_show", enterGoldDungeonInfo};
    return {
        {600},
        Tap(601, "010_finger_points_dungeon_menu_show", dungeonTabInfo, kCircle),
        TapSoon(602, name, entrance, kCircle, 0.1f),
        TapSoon(603, "030_finger_points_enter_button_show", playInfo, kCircle, 0.1f),
        End(604),
    };
}

// No step waits for the result to open, as 403 does in TutorialCard, since CloseSummonResult
// itself waits for its button.
std::vector<Step> TutorialFirstFailed::Steps() {
    return {
        {800},
        Tap(801, "010_finger_points_upgrade_menu_show", cardTabInfo, kCircle),
        TapSoon(802, "020_finger_points_single_unit_card_pull_show", summon1Info, kBox),
        CloseSummonResult(803, summonResultInfo),
        {.phase = 804, .until = std::not_fn(isSummonResultOpen)},
        Tap(805, "030_finger_points_swordsman_unit_show", CardOf(Enums::UnitType::Hobbit_Warrior), kOval),
        TapSoon(806, "040_finger_points_upgrade_button_show", upgradeInfo, kBox),
        End(807),
    };
}

std::vector<Step> TutorialHardStage::Steps() {
    return {
        {1800},
        Tap(1801, "010_finger_points_hard_mode_menu_show", stageIconInfo, kBox.Sized(400, 100)),
        End(1802),
    };
}

// Three taps lead to the hero's page, and the steps after them explain it. FirstHero is passed
// uncalled, so the hero is looked up once its tab has been opened. In 1305 the hole starts after
// 0.5 seconds and the bubble after 1.
std::vector<Step> TutorialHeroExplain::Steps() {
    return {
        {1300},
        {.phase = 1301,
         .name = "010_hero_more_detail_popup_show",
         .speech = Speech{.key = "pu_text_hero_info", .isOnBlack = true}},
        Tap(1302, "020_finger_points_hero_menu_show", unitTabInfo, kCircle),
        Tap(1303, {}, heroTabInfo, kCircle, 0.1f),
        TapSoon(1304, "030_finger_points_hero_button_show", FirstHero, kBox, 0.1f),
        {.phase = 1305,
         .name = "040_finger_points_hero_level_popup_show",
         .target = heroLevelInfo,
         .focus = kBox.Sized(400, 50).After(0.5f),
         .speech = Speech{"hero_pu_text_tutorial_1", 500, 1}},
        {.phase = 1306,
         .name = "050_finger_points_hero_ability_popup_show",
         .target = heroEffectInfo,
         // The whole list of abilities: a smaller hole would cut its rows in the middle.
         .focus = kBox,
         .speech = Speech{"hero_pu_text_tutorial_2", 300, 0.5f}},
        {.phase = 1307,
         .name = "060_finger_points_hero_levelup_goods_popup_show",
         .target = heroUpgradeInfo,
         .focus = kBox.Sized(400, 100),
         .speech = Speech{"hero_pu_text_tutorial_3", -150, 0.5f}},
        End(1308),
    };
}

std::vector<Step> TutorialHeroUnlock::Steps() {
    const Focus onHero = kBox.Sized(200, 300);
    return {
        {1100},
        {.phase = 1101,
         .name = "010_hero_has_arrived_popup_show",
         .speech = Speech{.key = "unit_select_pu_hero_tutorial_1", .y = -200, .isOnBlack = true}},
        {.phase = 1102, .name = "020_focus_hero_show", .target = heroAnchor, .focus = onHero, .speech = Speech{}},
        {.phase = 1103,
         .name = "030_start_battle_with_hero_popup_show",
         .target = heroAnchor,
         .focus = onHero.AtOnce(),
         .speech = Speech{"unit_select_pu_hero_tutorial_2", -200}},
        End(1104),
    };
}

// The second tap is on a screen that the first one opens, hence TapSoon with its later hole and
// hand.
std::vector<Step> TutorialTrait::Steps() {
    return {
        {500},
        Tap(501, "010_finger_points_upgrade_menu_show", enhanceTabInfo, kCircle),
        TapSoon(503, "030_finger_points_trait_upgrade_button_show", traitUpgradeInfo, kCircle),
        End(504),
    };
}

// This file's End sets no battle state, so the last step is written out in order to undo the pause
// of 2500.
std::vector<Step> TutorialUnitPromotion::Steps() {
    return {
        {.phase = 2500, .battle = Battle::Pause},
        {.phase = 2501, .name = "020_ascension_info_popup_show", .speech = Speech{"card_tutorial_ascension_1", -400}},
        {.phase = 2502,
         .name = "030_ascension_resource_info_popup_show",
         .speech = Speech{"card_tutorial_ascension_2", -400}},
        {.phase = 2503, .battle = Battle::Resume, .ending = Ending::Completed},
    };
}

bool TutorialUnitUpgrade::IsTutorialPlayable() {
    // The script ends on a card's upgrade button, so it needs at least one card that can be
    // upgraded; 0 means there is none.
    return GameManager::Instance()->CurrentGameState() == Enums::GameState::Main && FirstUpgradableCard() != 0;
}

void TutorialUnitUpgrade::Report(const std::string& step) const {
    PollenEventController::TutorialStep("100_unlock_unit_menu", step);
}

// IsOnHeroTab is passed uncalled, so it is asked while the script runs: 2703, which switches to
// the unit tab, is needed only when the hero tab is the one open. These steps set a hand but no
// focus, so they ask for no hole.
std::vector<Step> TutorialUnitUpgrade::Steps() {
    return {
        {2700},
        {.phase = 2701, .name = "010_show_popup_unit_menu_unlocked", .work = AnnounceArmy},
        {.phase = 2702,
         .name = "020_show_finger_point_focus_unit_menu",
         .target = cardTabInfo,
         .hand = Hand{},
         .needsNext = IsOnHeroTab},
        {.phase = 2703, .target = unitTabInfo, .hand = Hand{}},
        {.phase = 2704,
         .name = "040_show_finger_point_focus_swordsman",
         .gameWait = 0.2f,
         .target = CardOf(Enums::UnitType::Elf_Archer),
         .hand = Hand{0.3f}},
        {.phase = 2705,
         .name = "050_show_finger_point_swordman_upgrade_button",
         .target = upgradeInfo,
         .hand = Hand{0.5f}},
        End(2706),
    };
}

}  // namespace bf
