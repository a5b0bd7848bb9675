/*
 * Runs the ordinary choice popup from the draw to the close. SetOnUI resets what the last popup
 * left, draws options through RefreshChoice and starts the reveal; a tap leads through Pick and
 * PlayPick to CloseUI, while the card itself takes the choice. Option and card share a slot, so
 * choices and choiceItems are read by the same index. One coroutine handle serves reveal and pick,
 * and the touch block keeps input away during animations and ads.
 */
#include "battle/flow/choices/ChoiceUIController_AB.h"

#include "battle/flow/GameManager.h"
#include "battle/flow/RewardedAd.h"
#include "battle/flow/choices/ChoiceItem.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/choices/SelectedChoiceOverviewUIController.h"
#include "battle/flow/debug/CheatManager.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/popups/LoadingPopup.h"
#include "core/widgets/HideButtonController.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/collection/CollectionDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "engine/ui/Canvas.h"
#include "services/ads/InterstitialAdsManager.h"
#include "support/collections/Lists.h"
#include "ui/lobby/guide/GuideManager.h"
#include "ui/lobby/tutorial/TutorialManager.h"

namespace bf {
namespace {

namespace Constants = BFR::Constants;
using Choices = NewChoiceConfig_AB;
using Enums::ChoiceTier;
using AdPlacement = PollenEventController::AdPlacement;

// The total that the counter's text shows next to bonusChoice.
constexpr int kRaidOpeningChoices = 5;

// The choices that the first battle points at
constexpr int kUnlockHalfling = 414;
constexpr int kGuidedUnlocks[] = {415, 416};
constexpr float kGuideDelay = 0.2f;

constexpr char kOnboardingTutorial[] = "010_unit_unlock_and_battle";

/// What the first levels of the very first battle report, and whether they point at a card.
struct OnboardingLevel {
    const char* openedStep;
    const char* pickedStep;
    bool isGuided;
};
// Entry 0 belongs to choice level 1. The step names are paired: the first is reported on opening,
// the second on the pick.
constexpr OnboardingLevel kOnboardingLevels[] = {
    {"040_1st_selection_guide", "050_1st_selection_select", true},
    {"060_2nd_selection_guide", "070_2nd_selection_select", true},
    {"080_3rd_selection_guide", "090_3rd_selection_select", true},
    {"100_4th_selection_open", "110_4th_selection_select", false},
};

bool IsOfTier(int choiceId, ChoiceTier tier) { return Choices::Get(choiceId).choice_tier == tier; }

/// The ordinary option that a Rare one poses as until it is revealed; the Rare one itself when it has none.
int DisguiseOf(int rareId) {
    const auto& rare = Choices::Get(rareId);
    const auto* card = CardDataArchive::Instance()->FindByUnit(rare.require_unit_id);
    // A unit without a card counts as level 0, which leaves just rows with a min_lv of 0 or less.
    const int cardLevel = card ? card->level.Value() : 0;
    int disguise = rareId;
    // The search does not stop at a match, so of several rows that the card's level allows, the
    // last in the table is used.
    for (const auto& [id, row] : Choices::ChoiceAllDict) {
        if (row.choice_tier == ChoiceTier::Normal && row.composition == rare.composition &&
            row.choice_type == rare.choice_type && row.require_unit_id == rare.require_unit_id &&
            row.min_lv <= cardLevel) {
            disguise = id;
        }
    }
    return disguise;
}

/// Swells the node and lets it settle again, on real time.
Tween Swell(Node& node, float peak, float rise, float fall, Ease riseEase = Ease::OutCubic) {
    return Sequence(node)
        .Append(tween::Scale(node, peak, rise).SetEase(riseEase))
        .Append(tween::Scale(node, 1.f, fall).SetEase(Ease::OutCubic))
        .RealTime();
}

// One use out of three reads "2/3".
std::string UsesLeft(int used, int most) { return fmt::format("{}/{}", most - used, most); }

void CountPick() { CollectionDataArchive::Instance()->AddMissionCount(Enums::CollectionMission::SelectChoice, 1); }

}  // namespace

void ChoiceUIController_AB::OnCreate() {
    PanelController::OnCreate();
    // Remembered before Peek can set the alpha to 0, since Peek restores this value.
    defaultAlpha = panelImage->color.a;
    for (int slot = 0; slot < Count(choiceItems); ++slot) {
        choiceItems[slot]->SetIndex(slot);
        // Captures the slot and not an id, because a reroll puts another option into the same
        // slot.
        choiceItems[slot]->SetOnClick([this, slot] { Pick(slot); });
    }
    popupHideButton->onPointerDown = [this] { Peek(true); };
    popupHideButton->onPointerUp = [this] { Peek(false); };
    OnTap(overviewButton, this, [] { SelectedChoiceOverviewUIController::Instance()->SetOnUI(); });
    OnTap(freeRerollButton, this, [this] {
        // Spent before the redraw, so that RefreshOffers already sees it as gone.
        ChoiceManager_AB::Instance()->GetFreeReroll();
        RefreshChoice(true);
    });
    OnTap(getRerollButton, this,
          [this] { WatchAd(getRerollButton, AdPlacement::ad_rewarded_reroll, [this] { Reroll(); }); });
    OnTap(getAllButton, this,
          [this] { WatchAd(getAllButton, AdPlacement::ad_rewarded_get_all, [this] { GetAll(); }); });
    // Not flagged as a reroll, so the regular reroll offers stay open after it.
    OnTap(cheat_rerollButton, this, [this] { RefreshChoice(false); });
    CheatManager::Instance()->ShowToDevelopers(cheatObject);
}

void ChoiceUIController_AB::SetOnUI(int level, Action onClose, bool /*isTraitChoice*/, int bonusChoice) {
    backButtonType = BackButtonType::Ignore;
    Peek(false);
    PanelController::SetOnUI();
    getAllButton->interactable = getRerollButton->interactable = true;
    // Lowered before the draw, which raises it again when a Rare option shows up.
    showInterstitialAds = false;
    conquerorChoiceCountObject->SetActive(bonusChoice != 0);
    conquerorChoiceCountTMP->Localize("battle_select_pu_dungeon_time", bonusChoice, kRaidOpeningChoices);
    cheat_choiceLevelText->SetText(fmt::format("Choice Level : {}", level));
    cheat_rareLevelText->SetText(fmt::format("Rare Level : {}", ChoiceManager_AB::Instance()->rareDefinitelyLevel));

    // Has to be set before the draw: without any options RefreshChoice closes the popup at once,
    // and the caller still has to hear of it.
    OnClose = std::move(onClose);
    // Drops the onboarding report of an earlier popup, which would otherwise be sent again.
    onChoiceTouchEvent = {};
    choice_level = level;
    currentCoroutine.Stop();
    for (const auto& card : choiceItems) {
        // A swell that was cut short could leave a card at the wrong size.
        tween::Kill(card->GetNode());
        card->GetNode().SetScale(1);
    }
    RefreshChoice(false);
    // The draw found no options and has already closed the popup.
    if (!IsOpen()) return;

    currentCoroutine = StartRoutine(Reveal());
    GuideNewPlayer();
}

void ChoiceUIController_AB::CloseUI() {
    if (!IsOpen()) return;
    currentCoroutine.Stop();
    PanelController::CloseUI();
    backButtonType = BackButtonType::None;
    // A Rare option that was shown at some point in this popup brings up the interstitial, even if
    // it was rerolled away.
    if (std::exchange(showInterstitialAds, false)) InterstitialAdsManager::Instance()->ShowInterstitialAds();
    // Emptied before it runs, so the callback may open the next popup and set a new OnClose
    // without having it wiped here.
    if (const Action onClose = std::exchange(OnClose, {})) onClose();
    MainBattleUIController::Instance()->RefreshTimerBoostIcon();
}

Ref<ChoiceItem> ChoiceUIController_AB::GetChoiceItem(int choiceId) const {
    // Gives an empty Ref when the choice is not on the table, which the guide uses as its test.
    const int slot = IndexOf(choices, choiceId);
    return slot < 0 ? Ref<ChoiceItem>() : choiceItems[slot];
}

// Used on opening and for each kind of reroll. The draw may return fewer options than there are
// cards; the spare cards are hidden and the rest centred for the smaller number.
void ChoiceUIController_AB::RefreshChoice(bool isReroll) {
    SetOnOffTouchBlock(false);
    choices = Choices::GetRandomChoice(choice_level, kOptionCount);
    for (int slot = 0; slot < Count(choiceItems); ++slot) {
        choiceItems[slot]->SetActive(slot < Count(choices));
        if (slot >= Count(choices)) continue;
        choiceItems[slot]->SetChoice(choices[slot]);
        choiceItems[slot]->SetTwinkleStar(choices[slot]);
        choiceItems[slot]->GetNode().SetAnchoredPosition(CardPosition(slot, Count(choices)));
        if (IsOfTier(choices[slot], ChoiceTier::Rare)) showInterstitialAds = true;
    }
    // With every option used up there is nothing to tap, and the battle could never go on.
    if (choices.empty()) return CloseUI();
    RefreshOffers(isReroll);
}

void ChoiceUIController_AB::RefreshOffers(bool isReroll) {
    const auto battle = ChoiceManager_AB::Instance();
    const auto game = GameManager::Instance();
    const auto stages = StageDataArchive::Instance();
    // After a reroll both reroll buttons vanish, so a popup grants one at most. The offer to take
    // them all is not affected.
    const bool mayReroll = !isReroll && stages->IsSameStageState(Constants::UnlockChoiceRerollStage);
    // As long as the free reroll is unspent it takes the place of the one for an ad.
    const bool offersAdReroll = mayReroll && !battle->isFreeReroll && game->IsRerollAds &&
                                battle->rerollCount < Constants::MaxChoiceAdsRerollCount;
    const bool offersGetAll = stages->IsSameStageState(Constants::UnlockChoiceGetAllStage) && game->IsGetAllAds &&
                              battle->getAllCount < Constants::MaxChoiceAdsGetAllCount;

    freeRerollButton->SetActive(mayReroll && battle->isFreeReroll);
    freeRerollText->SetText(UsesLeft(0, 1));
    getRerollButton->SetActive(offersAdReroll);
    rerollText->SetText(UsesLeft(battle->rerollCount, Constants::MaxChoiceAdsRerollCount));
    getAllButton->SetActive(offersGetAll);
    getAllText->SetText(UsesLeft(battle->getAllCount, Constants::MaxChoiceAdsGetAllCount));
    if (offersGetAll) PollenEventController::RewardedOffer(AdPlacement::ad_rewarded_get_all);
    if (offersAdReroll) PollenEventController::RewardedOffer(AdPlacement::ad_rewarded_reroll);
}

// Started by SetOnUI and not by a reroll. If several options are Rare, the last one is turned
// over.
Routine ChoiceUIController_AB::Reveal() {
    std::optional<int> rareId;
    for (const int id : choices) {
        if (IsOfTier(id, ChoiceTier::Rare)) rareId = id;
        GetChoiceItem(id)->PlayEpicFx();
    }
    if (std::ranges::any_of(choices, [](int id) { return IsOfTier(id, ChoiceTier::Epic); })) {
        PlaySfx(&SfxController::Sfx_Selection_Epic);
    }
    if (rareId) co_await TurnRare(GetChoiceItem(*rareId), *rareId);
}

Routine ChoiceUIController_AB::TurnRare(Ref<ChoiceItem> card, int rareId) {
    // While the card poses as the ordinary option it also holds that option's id, so a tap now
    // would take the wrong choice.
    SetOnOffTouchBlock(true);
    card->SetChoice(DisguiseOf(rareId));
    PlaySfx(&SfxController::Sfx_Selection_Rare);
    co_await WaitRealSeconds(0.3f);

    // Starts small: the card grows from 0.4 to 1.1 and settles at 1 within 0.3 seconds, well
    // inside the wait of 0.5 that follows.
    card->GetNode().SetScale(0.4f);
    card->SetChoice(rareId);
    card->RareFxImage()->color = card->RareFxDefaultColor();
    // SetChoice has hidden the star track, so it has to be shown again.
    card->SetTwinkleStar(rareId);
    Swell(card->GetNode(), 1.1f, 0.2f, 0.1f);
    co_await WaitRealSeconds(0.5f);
    SetOnOffTouchBlock(false);
}

// Runs from the card's OnClick, ahead of the taking. The block comes first so that no second card
// can be tapped while the animation plays.
void ChoiceUIController_AB::Pick(int slot) {
    SetOnOffTouchBlock(true);
    // A reveal that is still running must not go on changing cards under the pick's animation.
    currentCoroutine.Stop();
    choiceItems[slot]->SetFillStar(choices[slot]);
    currentCoroutine = StartRoutine(PlayPick(slot));
    if (onChoiceTouchEvent) onChoiceTouchEvent();
    CountPick();
}

Routine ChoiceUIController_AB::PlayPick(int slot) {
    for (const int id : choices) {
        if (id != choices[slot]) GetChoiceItem(id)->SetEmptyStar(id);
    }
    const Ref<ChoiceItem> card = choiceItems[slot];
    // An unlock has no star track to swell, so the card itself does. Until the popup closes this
    // takes 0.2 + 0.2 + 0.2 = 0.6 seconds, for other choices 0.3 + 0.3 + 0.2 = 0.8.
    if (Choices::Get(choices[slot]).IsUnlock()) {
        card->GetNode().SetAsLastSibling();
        co_await Swell(card->GetNode(), 1.15f, 0.2f, 0.2f, Ease::OutBack);
        // Undoes the move to the front, so that the siblings are back in slot order for the next
        // popup.
        card->GetNode().SetSiblingIndex(slot);
    } else {
        co_await Swell(*card->StarObject(), 1.35f, 0.3f, 0.3f);
    }
    co_await WaitRealSeconds(0.2f);
    CloseUI();
}

// Shows an ad, saves, and only then runs grant. The button and the cards are locked from the
// request on; they are released by onSaved after a watched ad, or by the last callback when it was
// not watched.
void ChoiceUIController_AB::WatchAd(Ref<Button> button, AdPlacement placement, Action grant) {
    const auto setWaiting = [this, button](bool isWaiting) {
        button->interactable = !isWaiting;
        SetOnOffTouchBlock(isWaiting);
    };
    // Unlocks before granting, because the grant may redraw the cards or close the popup and has
    // the last word on their state.
    const Action onSaved = [=] {
        setWaiting(false);
        grant();
        ShowNoAdsTickets();
    };
    LoadingPopup::Instance()->SetOnUI_CustomSortingOrder();
    setWaiting(true);
    // Once it is watched, the cards stay out of reach until the save is through: they are what it pays for.
    const auto isWatched = std::make_shared<bool>(false);
    const Action onWatched = [=, this] {
        *isWatched = true;
        // Locks again in case the ad's end was reported first and has already released the cards.
        setWaiting(true);
        BFNetworkManager::Instance()->SaveData(this, onSaved, true);
    };
    // The flag is shared by both callbacks and outlives this call, so they may arrive in either
    // order.
    PlayRewardedAd(this, placement, onWatched, [=] {
        if (!*isWatched) setWaiting(false);
    });
}

void ChoiceUIController_AB::Reroll() {
    // Counted before the redraw, so the refreshed text and the limit include this use.
    ChoiceManager_AB::Instance()->GetReroll();
    RefreshChoice(true);
}

void ChoiceUIController_AB::GetAll() {
    ChoiceManager_AB::Instance()->GetAll();
    getAllButton->SetActive(false);
    // Takes the choices directly and in slot order, without taps or star animations. OnGetChoice
    // still fires for each, but the mission below counts the lot as a single pick.
    for (const int id : choices) GetChoiceItem(id)->GetChoice();
    CountPick();
    CloseUI();
}

// Hides the content without closing the panel, so the battle behind it can be seen while the
// button is held.
void ChoiceUIController_AB::Peek(bool isPeeking) {
    popupObject->SetActive(!isPeeking);
    panelImage->color.a = isPeeking ? 0 : defaultAlpha;
}

// Needs the finished draw, since the guides look for their cards on the table. The first stage
// goes before the skill tutorial, and a stage that was already played gets no first-stage guide.
void ChoiceUIController_AB::GuideNewPlayer() {
    if (!PlayerDataArchive::Instance()->Is_1_13_NewOnBoardingUser()) return;
    const Stage& stage = GameManager::Instance()->CurrentStage();
    if (stage == Constants::FirstStage && !StageDataArchive::Instance()->IsStagePlayed(stage)) {
        GuideFirstStage();
    } else if (ChoiceManager_AB::IsSkillTutorialDue(choice_level)) {
        TutorialManager::Instance()->PlayTutorial(TutorialManager::TutorialType::v1_13_SkillUse);
    }
}

void ChoiceUIController_AB::GuideFirstStage() {
    // The table covers levels 1 to 4; later levels report nothing and point at nothing.
    if (choice_level < 1 || choice_level > Count(kOnboardingLevels)) return;
    const OnboardingLevel& level = kOnboardingLevels[choice_level - 1];
    PollenEventController::TutorialStep(kOnboardingTutorial, level.openedStep);
    // The captured entry lies in a constant table, so it is still valid when the tap comes.
    onChoiceTouchEvent = [&level] { PollenEventController::TutorialStep(kOnboardingTutorial, level.pickedStep); };
    if (!level.isGuided) return;

    if (GetChoiceItem(kUnlockHalfling))
        return TutorialManager::Instance()->PlayTutorial(TutorialManager::TutorialType::v1_13_HobbitUse);
    // Points at the first of these that is on the table, and at nothing if neither was drawn.
    for (const int id : kGuidedUnlocks) {
        if (const auto card = GetChoiceItem(id))
            return GuideManager::Instance()->PlayGuideSimple(card->GetNode(), false, kGuideDelay);
    }
}

}  // namespace bf
