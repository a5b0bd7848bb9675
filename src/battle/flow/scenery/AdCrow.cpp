/*
 * Runs one crow from flight to fall: Fly starts the crossing, and either a tap or the arrival
 * leads to Destroy, which plays the fall and then hides it. A tap goes through GetCrow to the ad,
 * and GrantReward pays out before the meat effect plays. The bird lives in the world and the
 * button on the canvas, so Show switches both and OnLateFrame keeps them together. Movement and
 * delays are owned by this component, so one tween::Kill(this) stops them all.
 */
#include "battle/flow/scenery/AdCrow.h"

#include "battle/combat/fortress/Fortress.h"
#include "battle/flow/RewardedAd.h"
#include "battle/flow/modes/GameModeManager.h"
#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/popups/LoadingPopup.h"
#include "core/rewards/RewardFxManager.h"
#include "data/quests/DailyChallengeDataArchive.h"
#include "data/quests/WeeklyChallengeDataArchive.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

constexpr auto kPlacement = PollenEventController::AdPlacement::ad_rewarded_meat;
constexpr int kAboveUnits = 90;
// World units
constexpr float kAltitude = 2;
constexpr float kOvershoot = 0.5f;
constexpr float kBob = 0.03f;
// Seconds
constexpr float kBobSeconds = 0.3125f;
constexpr float kMeatDelay = 0.2f;
constexpr float kFallSeconds = 1.333f;

}  // namespace

AdCrow& AdCrow::Build(Node& canvas) {
    auto crow = kit::Layer(canvas, "AdCrow").Group("crow").Size(200, 200).At(kit::kCenter).Hidden().Tappable("crow");
    auto& self = crow.Add<AdCrow>();
    self.adButton = crow;
    auto offer = crow.Row(4).Over(kit::kBottom);
    offer.Icon("kit/ad", 48);
    offer.Icon("items/meat", 48);
    self.meatCountLocalizedTMP = offer.Text({}, kit::kSmall);
    self.meatCountLocalizedTMP->Localize("battle_crow_meat", BFR::Constants::AdsBonusMeat);

    // Hangs from the scene root and not from the canvas node, so hiding the button does not hide
    // the bird.
    self.skeleton = scene::Root().AddChild("Crow").Add<SkeletonRenderer>();
    self.skeleton->SetData("crow");
    self.skeleton->sortingOrder = kAboveUnits;
    self.skeleton->SetActive(false);
    return self;
}

void AdCrow::OnCreate() {
    adButton->OnClick.Add(this, [this] {
        // Off from the first tap, so that a second one cannot ask for another ad; Fly turns it
        // back on.
        adButton->interactable = false;
        GetCrow();
    });
}

// Goes through screen coordinates because the bird is placed in the world and the button on the
// canvas.
void AdCrow::OnLateFrame() {
    GetNode().SetPosition(Canvas::ScreenToWorld(Camera::Main()->WorldToScreen(skeleton->GetNode().Position())));
}

void AdCrow::Show(bool isShown) {
    SetActive(isShown);
    skeleton->SetActive(isShown);
}

void AdCrow::Initialized(float /*duration*/) { Show(false); }

void AdCrow::Fly(float duration) {
    const Vec2 castle = GameModeManager::Instance()->CurrentModeController()->myFortress->GetNode().Position();
    Node& bird = skeleton->GetNode();
    tween::Kill(this);
    Show(true);
    adButton->interactable = true;
    meatCountLocalizedTMP->GetNode().Parent()->SetActive(true);
    skeleton->Play("fly", true);
    // Starts beyond the castle's mirror image across x = 0 and ends beyond the castle: with the
    // castle at x = -5, the bird flies from 5.5 to -5.5.
    bird.SetPosition({kOvershoot - castle.x, castle.y + kAltitude});
    tween::MoveX(bird, castle.x - kOvershoot, duration).AlsoOwnedBy(this).OnComplete([this] { Destroy(); });
    // Swings between 2 and 2.03 units above the castle, 0.3125 seconds each way, until the tweens
    // are killed.
    tween::MoveY(bird, castle.y + kAltitude + kBob, kBobSeconds)
        .SetLoops(Tween::kForever, LoopType::Yoyo)
        .AlsoOwnedBy(this);
    PollenEventController::RewardedOffer(kPlacement);
    isCrowAppear = true;
}

Ref<Node> AdCrow::Bird() const { return skeleton->GetNode(); }

void AdCrow::GetCrow() {
    isCrowAppear = false;
    LoadingPopup::Instance()->SetOnUI_CustomSortingOrder();
    PlayRewardedAd(this, kPlacement, [this] { GrantReward(); });
}

void AdCrow::GrantReward() {
    DailyChallengeDataArchive::Instance()->RenewalDailyChallenge(Enums::DailyChallengeType::GetMeatFromAdCrow, 1);
    WeeklyChallengeDataArchive::Instance()->RenewalWeeklyChallenge(Enums::WeeklyChallengeType::GetMeatFromAdCrow, 1);
    // Must come before the delay below, because Destroy kills every tween this component owns and
    // would take the meat effect with it.
    Destroy();
    tween::Delay(this, kMeatDelay, [this] {
        RewardFxManager::Instance()->PlayCrowMeat(GetNode().Position(), {});
        ShowNoAdsTickets();
    });
    GameModeManager::Instance()->CurrentModeController()->SetStageAction("used_ads");
}

void AdCrow::Destroy() {
    isCrowAppear = false;
    adButton->interactable = false;
    PlaySfx(&SfxController::Sfx_Crow_Die);
    skeleton->Play("die", true);
    meatCountLocalizedTMP->GetNode().Parent()->SetActive(false);
    // Stops the flight and the bobbing where the bird was hit; the hiding is scheduled afterwards,
    // or it would be cancelled too.
    tween::Kill(this);
    tween::Delay(this, kFallSeconds, [this] { Show(false); }).RealTime();
}

}  // namespace bf
