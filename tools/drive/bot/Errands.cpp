/*
 * Does the chores between battles by tapping the game's own buttons through a Navigator. `RunAll`
 * goes through a fixed list of errands, rewards first, so that what they bring can be spent by the
 * later ones. An errand typically checks that its feature is unlocked and that there is something
 * to do, opens the right screen, and then taps for as long as the game's data shows more to do.
 * What is left to do is read afresh from the shared archives, not remembered here. The exported
 * functions end by letting the Navigator settle, unless `RunAll` finds that a battle has begun.
 */
#include "drive/bot/Errands.h"

#include <fmt/format.h>

#include "battle/flow/GameManager.h"
#include "core/Constants.h"
#include "core/widgets/NotiObject.h"
#include "data/passes/ChapterPassDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "drive/bot/Navigator.h"
#include "engine/ui/Button.h"
#include "support/collections/Lists.h"
#include "ui/events/chapter_pass/ChapterPassUIController.h"
#include "ui/events/quests/ChallengeUIController.h"
#include "ui/gacha/boxes/DropBoxItem.h"
#include "ui/gacha/boxes/DropBoxes.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/progression/deck/DeployUIController.h"
#include "ui/progression/heroes/HeroInfoUIController_New.h"
#include "ui/progression/roster/UnitHeroUIController.h"
#include "ui/progression/skills/SkillInfoUIController.h"
#include "ui/progression/traits/TraitRules.h"
#include "ui/progression/traits/UpgradeTechTree.h"
#include "ui/progression/traits/UpgradeUIController.h"
#include "ui/progression/units/UnitCard.h"
#include "ui/progression/units/UnitInfoUIController_New.h"
#include "ui/shop/purchase/Purchase.h"
#include "ui/shop/window/ShopNormalTabUIController.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf::errands {
namespace {

using namespace BFR::Constants;
using purchase::IsReached;

/// No errand repeats a tap more often than this, in case the tap has no effect.
constexpr int kMostRepeats = 40;

template <class Screen>
Node& NodeOf() {
    return Screen::Instance()->GetNode();
}

// The step returns whether to go on, so a failed tap ends the loop at once and the limit matters
// only for taps that land without effect.
void Repeat(const std::function<bool()>& step) {
    for (int done = 0; done < kMostRepeats && step(); ++done) {
    }
}

bool OpenTab(Navigator& navigator, std::string_view name) {
    return navigator.Tap(NodeOf<BottomTabUIController>(), name);
}

// Being on the Battle tab already counts as success and costs no tap.
bool ShowLobby(Navigator& navigator) {
    return BottomTabUIController::Instance()->CurrentTab() == BottomTabUIController::Tab::Battle ||
           OpenTab(navigator, "battle");
}

bool TapInLobby(Navigator& navigator, std::string_view name) {
    return ShowLobby(navigator) && navigator.Tap(NodeOf<MainMenuUIController>(), name);
}

// Searches the control and everything below it. A hidden node rules out its whole subtree, and a
// NotiObject's answer is final: its children are not searched, even when its dot is off.
bool HasDot(Node& control) {
    if (!control.IsActiveInHierarchy()) return false;
    // A badge that can show an ad's mark in its place asks for a tap only with its dot, which has no name of its own.
    if (const auto badge = control.Get<NotiObject>()) return badge->redDotObject->IsActiveInHierarchy();
    return control.name == "redDot" ||
           std::ranges::any_of(control.Children(), [](const auto& child) { return HasDot(*child); });
}

/// The first shown button of this name that passes the test.
Ref<Node> FirstThat(Node& root, std::string_view name, const std::function<bool(Node&)>& test) {
    const auto controls = Navigator::FindAll(root, name);
    const auto* found = FindIf(controls, [&](Ref<Node> control) { return test(*control); });
    // Null is a fine result to pass on: `Navigator::Tap` answers it with false, so callers need
    // not check.
    return found ? *found : nullptr;
}

Ref<Node> WithDot(Node& root, std::string_view name) { return FirstThat(root, name, HasDot); }

// True only if the named node and everything between it and `node` are shown.
bool Shows(Node& node, std::string_view name) {
    return node.IsActiveInHierarchy() &&
           (node.name == name ||
            std::ranges::any_of(node.Children(), [&](const auto& child) { return Shows(*child, name); }));
}

/// A reward that wears its Claim badge.
Ref<Node> Claimable(Node& root, std::string_view name) {
    return FirstThat(root, name, [](Node& cell) { return Shows(cell, "text_claim"); });
}

void ClaimQuests(Navigator& navigator) {
    if (!IsReached(UnlockChallengeStage) || !TapInLobby(navigator, "quests")) return;
    Node& window = NodeOf<ChallengeUIController>();
    for (const char* tab : {"login", "daily", "weekly", "achievement"}) {
        // A tab without a dot, or one that cannot be tapped, is skipped, and the others still get
        // their turn.
        if (!navigator.Tap(WithDot(window, tab))) continue;
        // Each pass makes at most one successful tap, trying the buttons in this order, and the
        // loop ends when none of the four can be tapped. Boxes and days are tapped only with a
        // dot, as their buttons may be shown with nothing to collect.
        Repeat([&] {
            return navigator.Tap(window, "claimAll") || navigator.Tap(window, "claim") ||
                   navigator.Tap(WithDot(window, "box")) || navigator.Tap(WithDot(window, "day"));
        });
    }
}

/// Once more when the errands after the first visit have done a quest, as the lobby's dot tells on the way back.
void ClaimQuestsDoneMeanwhile(Navigator& navigator) {
    // The lobby has to be on screen before the dot is looked for, because hidden buttons are not
    // found.
    if (ShowLobby(navigator) && WithDot(NodeOf<MainMenuUIController>(), "quests")) ClaimQuests(navigator);
}

// A measure of progress: comparing it before and after a tap tells whether the tap really took a
// reward.
int FreeChapterRewardsTaken() {
    int count = 0;
    for (const auto& [chapter, rows] : ChapterPassDataArchive::Instance()->ChapterPassDict) {
        count += static_cast<int>(std::ranges::count_if(rows, [](const auto& row) { return row.second.normalReward; }));
    }
    return count;
}

/// The free track of the chapter pass, a reward for every cleared stage. The window opens at the highest chapter that
/// has one to take, and shows the chapters on either side of it; each visit goes on while its taps take rewards.
void ClaimChapterRewards(Navigator& navigator) {
    const auto isReceivable = [] {
        return ChapterPassDataArchive::Instance()->ReceivableReward(GameManager::Instance()->CurrentStage().chapter_id);
    };
    if (!IsReached(UnlockChapterPassStage)) return;
    Node& window = NodeOf<ChapterPassUIController>();
    const auto takeOne = [&] {
        const int before = FreeChapterRewardsTaken();
        return navigator.Tap(Claimable(window, "free")) && FreeChapterRewardsTaken() > before;
    };
    // Suppose 5 rewards are taken and the window shows 2 more. `takeOne` brings the count to 7 and
    // then finds no claimable cell; as 7 is more than 5, another visit follows. A visit that
    // leaves the count at 7 ends the errand. The open window need not be closed in between, since
    // the Navigator dismisses whatever popup keeps it from the lobby's button.
    Repeat([&] {
        const int before = FreeChapterRewardsTaken();
        if (!isReceivable() || !TapInLobby(navigator, "chapterPass")) return false;
        Repeat(takeOne);
        return FreeChapterRewardsTaken() > before;
    });
}

void OpenBoxes(Navigator& navigator) {
    if (!IsReached(UnlockShopNormal_DropBoxPremiumStage)) return;
    const auto shop = ShopUIController::Instance()->NormalTabUI;
    const auto open = [&](Ref<DropBoxItem> box, std::string_view button, const ItemCount& price) {
        // The price is checked before the shop is opened, so an empty purse causes no visit.
        if (!purchase::CanPay(price) || !OpenTab(navigator, "shop") ||
            !navigator.Tap(NodeOf<ShopUIController>(), "normal"))
            return;
        // Checked again before each tap, as every opened box lowers the balance.
        Repeat([&] { return purchase::CanPay(price) && navigator.Tap(box->GetNode(), button); });
    };
    using enum Enums::DropType;
    open(shop->normalDropBoxItem, "key", dropbox::Row(NormalBox).drop_price);
    open(shop->epicDropBoxItem, "key", dropbox::Row(EpicBox).drop_price);
    // The premium box can be paid for in two ways; keys are tried first, and diamonds only after
    // that.
    open(shop->premiumDropBoxItem, "diamond_key", {Enums::ItemIndex::Diamond_Key, 1});
    open(shop->premiumDropBoxItem, "diamonds", dropbox::Row(PremiumBox).drop_price);
}

// A reference into the player's data, not a copy, so it must not be sorted or changed in place.
const std::vector<int>& Deck() { return PlayerDataArchive::Instance()->Data_1_13.stage_deck; }

/// What a player sees on the card: its growth, and a little for its rarity.
double WorthOf(int unitId) {
    const UnitCard card(NewCardConfig::GetCardId(unitId));
    // Health is divided by the unit's own base health, so a naturally tough unit gains nothing by
    // it. With 300 health now, 200 at base and a tier of value 2, the worth is 1.5 * 1.3 = 1.95.
    return static_cast<double>(card.HpAt(card.Level())) / card.unit.hp * (1 + 0.15 * ToInt(card.unit.unit_tier));
}

/// The best of the owned fighters; those in the deck stay unless another is clearly better.
std::vector<int> BestDeck() {
    std::vector<int> owned;
    for (const int cardId : NewCardConfig::CardDict.Keys()) {
        const UnitCard card(cardId);
        // Healers and units without an attack are never picked, however far they have grown.
        if (card.ownership.is_unlocked && !card.IsHealer() && card.unit.atk > 0) owned.push_back(card.unit.unit_id);
    }
    // The bonus of a tenth prevents swapping back and forth over small differences: a fielded unit
    // worth 1.0 counts as 1.1, so it stays ahead of a newcomer at 1.05 but not of one at 1.2.
    // Equal units keep the order of the card list.
    std::ranges::stable_sort(owned, std::greater(),
                             [](int id) { return WorthOf(id) * (Contains(Deck(), id) ? 1.1 : 1); });
    // With fewer owned fighters than slots, all of them are kept.
    owned.resize(std::min(Count(owned), MaxSelectedUnitCount));
    return owned;
}

void FillDeck(Navigator& navigator) {
    const auto best = BestDeck();
    auto newcomers = best;
    // Only units not yet fielded need a tap; if there are none, the editor is not opened at all.
    std::erase_if(newcomers, [](int id) { return Contains(Deck(), id); });
    if (newcomers.empty() || !IsReached(UnlockUnitStage) || !TapInLobby(navigator, "deck")) return;

    const auto editor = DeployUIController::Instance();
    for (const int unitId : newcomers) {
        const auto& deck = editor->CurrentDeck;
        // The first fielded unit that is not among the best, whatever its worth. In a full deck
        // there is one as long as a newcomer is still waiting, because the best are no more than
        // the slots.
        const auto weakest = std::ranges::find_if(deck, [&](int id) { return !Contains(best, id); });
        // A deck with room takes the newcomer in the slot after its last unit. With three slots, a
        // deck of 7, 8, 9 and a best of 7, 9, 4, unit 4 goes to slot 1, in place of 8.
        const auto slot = Count(deck) < MaxSelectedUnitCount ? deck.size() : weakest - deck.begin();
        const auto slots = Navigator::FindAll(editor->GetNode(), "slot");
        // The slot is selected first and then the unit that goes into it. The index counts on the
        // buttons being found in deck order, and the bounds check covers an editor that shows
        // fewer of them.
        if (slot < slots.size() && navigator.Tap(slots[slot]))
            navigator.Tap(editor->GetNode(), fmt::format("unit_{}", unitId));
    }
    // Confirms all the swaps together, after the last one.
    navigator.Tap(editor->GetNode(), "ok");
}

// Stops at the first tap that fails, so the entry is never looked for on the wrong tab.
bool OpenArmyEntry(Navigator& navigator, std::string_view tab, const std::string& entry) {
    Node& army = NodeOf<UnitHeroUIController>();
    return OpenTab(navigator, "units") && navigator.Tap(army, tab) && navigator.Tap(army, entry);
}

void LevelCard(Navigator& navigator, int cardId) {
    const UnitCard card(cardId);
    // Decided before any navigation, so a card with nothing to gain costs no taps.
    if (!card.ownership.is_unlocked || (!card.state.IsUpgradable() && !card.HasAffordablePromotion())) return;
    if (!OpenArmyEntry(navigator, "unitTab", fmt::format("card_{}", cardId))) return;
    Node& screen = NodeOf<UnitInfoUIController_New>();
    Repeat([&] { return card.state.IsUpgradable() && navigator.Tap(screen, "upgrade"); });
    // Asked again here because the upgrades just made may have changed what can be paid for.
    if (card.HasAffordablePromotion() && navigator.Tap(screen, "promotionTab")) navigator.Tap(screen, "promote");
}

void LevelDeck(Navigator& navigator) {
    if (!IsReached(UnlockUnit_WarriorStage)) return;
    // A copy, since the sorting below must not reorder the slots of the real deck.
    auto deck = Deck();
    // Ascending, so the unit that lags most gets the first call on the gold.
    std::ranges::stable_sort(deck, {}, WorthOf);
    for (const int unitId : deck) LevelCard(navigator, NewCardConfig::GetCardId(unitId));
}

/// With the gold that is left, since every level adds to the whole army; but medals are kept for the deck.
void LevelReserves(Navigator& navigator) {
    if (!IsReached(UnlockUnit_WarriorStage)) return;
    constexpr int kSpareGoldFactor = 3;
    for (const int cardId : NewCardConfig::CardDict.Keys()) {
        const UnitCard card(cardId);
        // An upgrade that costs 200 gold is started only with 600 or more in hand.
        if (card.state.IsUpgradable() &&
            purchase::Balance(Enums::ItemIndex::Gold) >= card.UpgradeCost() * kSpareGoldFactor)
            LevelCard(navigator, cardId);
    }
}

void TakeTraits(Navigator& navigator) {
    // The first offered trait decides alone: if it is too dear the answer is null, and later
    // traits are not considered. The pointer leads into the configuration, so it stays good
    // between taps.
    const auto next = []() -> const NewTraitConfig::Trait* {
        for (const auto& [id, trait] : NewTraitConfig::TraitDict) {
            if (TraitRules::IsOffered(trait)) return TraitRules::IsAffordable(trait) ? &trait : nullptr;
        }
        return nullptr;
    };
    if (!IsReached(UnlockTraitStage) || !next() || !OpenTab(navigator, "enhance")) return;
    const auto screen = UpgradeUIController::Instance();
    Repeat([&] {
        // Looked up anew on each pass, because the trait just bought changes which one is offered
        // next.
        const auto* trait = next();
        const auto row = trait ? screen->GetTraitInfo(trait->trait_grade) : nullptr;
        // The first tap selects the trait in the row of its grade; the second buys it.
        return row && navigator.Tap(row->GetNode(), trait->IsSpecial() ? "special" : "normal") &&
               navigator.Tap(screen->GetNode(), "upgrade");
    });
}

void LevelHeroes(Navigator& navigator) {
    if (!IsReached(UnlockUnit_HeroStage)) return;
    for (const auto& entry : HeroDataArchive::Instance()->HeroDict) {
        // `entry` refers to the archive itself, so each call sees the hero as the last upgrade
        // left it.
        const auto isReady = [&] { return entry.second.is_unlocked && entry.second.AvailableHeroUpgrade(); };
        if (!isReady() || !OpenArmyEntry(navigator, "heroTab", fmt::format("hero_{}", ToInt(entry.first)))) continue;
        Repeat([&] { return isReady() && navigator.Tap(NodeOf<HeroInfoUIController_New>(), "upgrade"); });
    }
}

void LevelSkills(Navigator& navigator) {
    if (!IsReached(UnlockUnit_SkillStage)) return;
    for (const auto& entry : SkillDataArchive::Instance()->SkillDict) {
        // Works as in `LevelHeroes`: checked once before the screen is opened and again before
        // every upgrade.
        const auto isReady = [&] { return entry.second.is_unlocked && entry.second.IsUpgradable(); };
        if (!isReady() || !OpenArmyEntry(navigator, "skillTab", fmt::format("skill_{}", ToInt(entry.first)))) continue;
        Repeat([&] { return isReady() && navigator.Tap(NodeOf<SkillInfoUIController>(), "upgrade"); });
    }
}

}  // namespace

void RunAll(Navigator& navigator) {
    // The order matters: the rewards come before the spending, the deck before the reserves, which
    // are to get only what is left, and the second look at the quests comes last because the
    // errands before it may have completed some.
    for (const auto errand : {ClaimChapterRewards, ClaimQuests, OpenBoxes, FillDeck, LevelDeck, TakeTraits, LevelHeroes,
                              LevelSkills, LevelReserves, ClaimQuestsDoneMeanwhile}) {
        // Any errand's taps may lead into a battle, where the lobby's buttons are out of reach.
        if (GameManager::IsPlaying()) return;
        errand(navigator);
    }
    navigator.Settle();
}

void ClaimPatrol(Navigator& navigator) {
    // Two popups in a row: "receive" is tapped in the one the lobby's button opens, "claim" in
    // whatever is in front after that.
    if (IsReached(UnlockPatrolStage) && TapInLobby(navigator, "patrol") && navigator.TapInFront("receive"))
        navigator.TapInFront("claim");
    navigator.Settle();
}

void TakeFreeEnergy(Navigator& navigator) {
    // The offer is looked for in the popup that Play brings up. If there is none, nothing is
    // tapped.
    if (TapInLobby(navigator, "play")) navigator.TapInFront("free");
    navigator.Settle();
}

void TapPlay(Navigator& navigator) {
    // The result is dropped, so a caller has to ask the game whether a battle has begun.
    TapInLobby(navigator, "play");
    navigator.Settle();
}

}  // namespace bf::errands
