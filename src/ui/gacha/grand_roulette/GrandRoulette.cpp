/*
 * Runs the roulette strip, which drifts when idle, follows a drag and races to a prize. The three
 * kinds of spin differ in their checks and cost and meet in GrantAndSpin, which grants the prize
 * and commits before the strip moves; ShowSpin then only plays the way to a known result.
 * FinishSpin releases the strip and shows the reward. From the grant to that point isSpinning
 * keeps new spins, drags and the drift out. The strip looks endless because bundles of equal width
 * are moved from one end to the other.
 */
#include "ui/gacha/grand_roulette/GrandRoulette.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/rewards/InstantRewardUIController.h"
#include "core/widgets/ColorChangeController.h"
#include "core/widgets/NotiObject.h"
#include "data/quests/QuestBoard.h"
#include "engine/time/Random.h"
#include "engine/ui/Canvas.h"
#include "ui/gacha/odds/DropOdds.h"
#include "ui/gacha/odds/ProbabilityPopups.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/lobby/widgets/TouchBlockUIController.h"
#include "ui/shop/purchase/Countdown.h"
#include "ui/shop/purchase/Purchase.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {

namespace {

constexpr auto kFreeSpin = Enums::ProductType::Grand_Roulette_free;
constexpr auto kAdSpin = Enums::ProductType::Grand_Roulette_Ads;
constexpr auto kPlacement = purchase::AdPlacement::ad_rewarded_grand_roulette;
// The free spin lands on this fixed drop instead of drawing one.
constexpr int kFreeSpinDrop = 233;

// Canvas units
constexpr float kDriftPerSecond = 100;
constexpr float kDragStep = 10;

// Seconds
constexpr float kResumeAfterDrag = 1;
constexpr float kRaceTime = 1;
constexpr float kSlowDownTime = 5;
constexpr float kCountTime = 0.3f;

const ItemCount& Price() { return NewDropConfig::DropTypeDict.at(Enums::DropType::GrandRoulette).drop_price; }

/// Whether whatever the strip may stop on would land whole; else the toast says that it would not. A spin wins one
/// drop of all its groups together, and never a piece of what the player owns.
bool HasRoomForAnyWin() {
    for (const int group : NewDropConfig::GroupsOf(Enums::DropType::GrandRoulette, false)) {
        for (const auto& drop : NewDropConfig::DropsOf(group)) {
            if (drop.weight <= 0 || NewDropConfig::IsPieceOfSomethingOwned(drop.value)) continue;
            if (!purchase::HasRoomFor({drop.value})) return false;
        }
    }
    return true;
}

int Draw() {
    return NewDropConfig::GetRandomDropIndex(
        NewDropConfig::GetGuaranteedRandomGroupIndex(Enums::DropType::GrandRoulette, false));
}

}  // namespace

void GrandRoulette::Initialized() {
    OnTap(infoButton, this, [] { GrandRoulleteProbabilityUIController::Instance()->SetOnUI(); });
    OnTap(freeButton, this, &GrandRoulette::SpinFree);
    OnTap(adsButton, this, &GrandRoulette::SpinForAd);
    OnTap(diamondButton, this, &GrandRoulette::SpinForPrice);
    PurchaseDataArchive::Instance()->OnTimeChangeFreeProduct.Add(
        this, [this](TimeSpan left) { ShowCountdown(remainingTimeButtonTMP, left); });
    currencyImage->sprite = ItemSpriteContainer::Instance()->GetRewardIcon(Price().idx);
    diamondButtonText->SetText(ToText(Price().cnt));

    const auto hold = [this] {
        // Only the idle drift may be halted; a race goes on.
        if (rouletteState == RouletteState::AutoPlay) StopAutoPlay();
    };
    for (const auto& bundle : rouletteBundleList) bundle->Initialize(hold, [this] { AutoPlay(); });
    // Sets bundleWidth, which ResetRoulette needs to place the bundles.
    DeactivateOwnedItem();
    ResetRoulette();
}

void GrandRoulette::RefreshUI() {
    purchase::ReportOfferOnce(grandRouletteAdOffer, kPlacement);
    RefreshButton();
    // A running spin keeps its positions; only the buttons are refreshed.
    if (isSpinning) return;
    ResetRoulette();
    AutoPlay();
}

void GrandRoulette::DeactivateOwnedItem() {
    for (const auto& bundle : rouletteBundleList) bundle->DeactivateOwnedItem();
    // Measured on the first bundle and used for all, so the bundles must keep the same number of
    // cells.
    bundleWidth = itemWidth * static_cast<float>(rouletteBundleList.front()->ItemCount());
}

void GrandRoulette::RefreshButton() {
    const bool isFree = !purchase::IsBoughtOut(kFreeSpin);
    const bool hasAd = !purchase::IsBoughtOut(kAdSpin);
    // Exactly one of the three shows: the free spin, else the ad spin, else the time remaining.
    freeButton->SetActive(isFree);
    adsButton->SetActive(!isFree && hasAd);
    remainingTimeButton->SetActive(!isFree && !hasAd);
    adsButtonTMP->Localize("text_free_random", purchase::Remaining(kAdSpin), purchase::Row(kAdSpin).purchase_max);

    diamondButtonTextColorChangeController->SetColor(purchase::CanPay(Price()));
    // Stays tappable without enough currency once the guide is unlocked, as the tap then leads to
    // GuideToMore.
    diamondButton->interactable = purchase::CanPay(Price()) || purchase::IsGuideUnlocked();

    for (const auto& badge : {freeNotiObject, adsNotiObject}) {
        badge->SetActive(true);
        badge->SetNoti(badge == adsNotiObject);
    }
}

// ---- Spinning ----

bool GrandRoulette::AcceptsSpin() const { return !isSpinning && !purchase::IsUnderWay(); }

void GrandRoulette::SpinFree() {
    if (!AcceptsSpin() || purchase::IsBoughtOut(kFreeSpin)) return;
    const auto* prize = NewDropConfig::DropIdxDict.Find(kFreeSpinDrop);
    if (prize && !purchase::HasRoomFor({prize->value})) return;
    QuestBoard::AdvanceBoth(Enums::DailyChallengeType::UseRoulette, 1);
    purchase::Record(kFreeSpin).BuyPackage();
    GrantAndSpin(kFreeSpinDrop, "grand_roulette_free",
                 [] { PollenEventController::TrackClick("shop_free_reward", "free_roulette_btn"); });
}

void GrandRoulette::SpinForAd() {
    // The room check comes last because it may raise a toast.
    if (!AcceptsSpin() || purchase::IsBoughtOut(kAdSpin) || !HasRoomForAnyWin()) return;
    purchase::WatchAd(this, kPlacement, adsButton, [this] {
        SetGrandRouletteOffer();
        purchase::Record(kAdSpin).BuyPackage();
        GrantAndSpin(Draw(), "grand_roulette_ads");
    });
}

void GrandRoulette::SpinForPrice() {
    if (!AcceptsSpin() || !HasRoomForAnyWin()) return;
    if (!purchase::CanPay(Price())) return void(purchase::GuideToMore(Price().Kind()));
    // With nothing left to win, the price stays in the wallet.
    const int dropId = Draw();
    // The lookup stands first, so the condition never reaches Pay for a drop that does not exist.
    if (!NewDropConfig::DropIdxDict.Find(dropId) || !purchase::Pay(Price(), "grand_roulette_diamond_cost")) return;
    CountDownBalance(Price());
    GrantAndSpin(dropId, "grand_roulette_diamond");
}

void GrandRoulette::CountDownBalance(const ItemCount& paid) {
    const auto bar = TopUIController::Instance();
    // Already the balance after paying: with 400 left of 500 the bar runs from 500 down to 400.
    const int balance = purchase::Balance(paid.Kind());
    tween::Value(bar, static_cast<float>(paid.cnt), 0, kCountTime,
                 [=](float left) { bar->SetText(paid.Kind(), balance + static_cast<int>(left)); });
}

void GrandRoulette::GrantAndSpin(int dropId, const std::string& source, Action onSaved) {
    if (const auto* drop = NewDropConfig::DropIdxDict.Find(dropId)) ItemConfig::ReceiveReward(drop->value, source);
    // Set before the commit, so a second tap is refused while the save is still under way.
    isSpinning = true;
    TouchBlockUIController::Instance()->SetOnOffTouchBlockPanel(true);
    purchase::Commit(this, [=, this] {
        ShowSpin(dropId);
        if (onSaved) onSaved();
    });
}

void GrandRoulette::ShowSpin(int dropId) {
    ShopUIController::Instance()->PackageTabUI->NotiRefresh();
    BottomTabUIController::Instance()->ShopTabNotiShowable();
    RefreshButton();
    const auto* drop = NewDropConfig::DropIdxDict.Find(dropId);
    // Lifts the touch block that GrantAndSpin set, since no animation will end to do it.
    if (!drop) return EndSpin();

    const auto& cells = rouletteBundleList.front()->RouletteItemList();
    const auto won = std::ranges::find_if(cells, [&](const auto& cell) { return cell->dropsIndex == dropId; });
    // With cells 200 wide, centerItemOffset 2 and the prize at index 5, stop is -600: cell 5 ends
    // where cell 2 lies while the bundle is at 0. The index comes from the first bundle but the
    // last one is moved, so both must hold the same cells in the same order.
    const float stop = itemWidth * (centerItemOffset - static_cast<float>(won - cells.begin()));
    PointerBounce();
    // A fast pass to 0, then a slow one to the prize; Play starts each from the reset places.
    Play(kRaceTime, 0, Ease::Linear, [this, stop, reward = drop->value] {
        Play(kSlowDownTime, stop, Ease::OutCubic, [this, reward] { FinishSpin(reward); });
    });
}

void GrandRoulette::FinishSpin(const ItemCount& reward) {
    // AutoPlay returns at once while isSpinning is set, so the spin has to end before the popup
    // can resume the drift.
    EndSpin();
    InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, [this] { AutoPlay(); }, {reward});
}

void GrandRoulette::EndSpin() {
    isSpinning = false;
    TouchBlockUIController::Instance()->SetOnOffTouchBlockPanel(false);
}

// ---- Moving the strip ----

GrandRoulette::Order GrandRoulette::FromTheLeft() const {
    // Sorts a copy. The member keeps its order, as Play takes its last bundle for the leader.
    Order order = rouletteBundleList;
    std::ranges::sort(order, {}, [](const auto& bundle) { return bundle->X(); });
    return order;
}

void GrandRoulette::ResetRoulette() {
    // Bundles 1000 wide go to -1000, 0 and 1000.
    for (float place = -1; const auto& bundle : rouletteBundleList) bundle->SetX(bundleWidth * place++);
}

void GrandRoulette::AutoPlay() {
    // With no width the loop below could never end, since moving a bundle would not change its
    // place.
    if (isSpinning || bundleWidth <= 0) return;
    StopAutoPlay();
    RestPointer();
    Order order = FromTheLeft();
    // Wraps what has left on the left: -1000, 0, 1000 become 0, 1000, 2000.
    for (; order.front()->X() <= -bundleWidth; order = FromTheLeft())
        order.front()->SetX(order.back()->X() + bundleWidth);

    rouletteState = RouletteState::AutoPlay;
    const float start = order.front()->X();
    const auto drift = [this, order](float x) {
        // Hidden, the drift ends itself; RefreshUI starts it again.
        if (!GetNode().IsActiveInHierarchy()) return StopAutoPlay();
        for (float place = 0; const auto& bundle : order) bundle->SetX(x + bundleWidth * place++);
    };
    // Distance over speed keeps the drift even from any start: 0 to -1000 takes 10 s, -400 to
    // -1000 takes 6 s. On arrival AutoPlay wraps the first bundle and starts the next lap.
    tween::Value(this, start, -bundleWidth, (start + bundleWidth) / kDriftPerSecond, drift)
        .SetEase(Ease::Linear)
        .OnComplete([this] { AutoPlay(); });
}

/// Runs the last bundle from its place after a reset to the target.
void GrandRoulette::Play(float seconds, float targetX, Ease ease, Action onComplete) {
    rouletteState = RouletteState::Play;
    StopAutoPlay();
    ResetRoulette();
    const auto race = [this](float x) {
        rouletteBundleList.back()->SetX(x);
        FollowLastBundle();
    };
    tween::Value(this, bundleWidth, targetX, seconds, race).SetEase(ease).OnComplete(std::move(onComplete));
}

/// The others trail it in list order, one bundle further back each; one that would fall behind the left threshold
/// comes right after the bundle before it in the list instead.
void GrandRoulette::FollowLastBundle() {
    const float leader = rouletteBundleList.back()->X();
    for (size_t place = 0; place + 1 < rouletteBundleList.size(); ++place) {
        float x = leader - bundleWidth * static_cast<float>(place + 1);
        // With the leader at -400 and bundles 1000 wide, the others would lie at -1400 and -2400,
        // so they go to 600 and 1600. The second reads the first one's new place, so the loop must
        // run in list order.
        if (x < -bundleWidth) x = (place == 0 ? leader : rouletteBundleList[place - 1]->X()) + bundleWidth;
        rouletteBundleList[place]->SetX(x);
    }
}

/// The flapper is knocked aside, rattles while the cells rush by and swings back as they slow.
void GrandRoulette::PointerBounce() {
    // The whole swing takes 0.3 + 17 * 0.2 + 1.6 = 5.3 s and so ends before the 6 s of the race.
    constexpr int kRattles = 17;
    const auto leaning = [](int least, int most) { return -static_cast<float>(Random::Cosmetic().Range(least, most)); };
    RestPointer();
    pointerTweenSequence = Sequence(pointerRect).Append(tween::Rotate(pointerRect, -80, 0.3f));
    for (int rattle = 0; rattle < kRattles; ++rattle) {
        pointerTweenSequence.Append(tween::Rotate(pointerRect, leaning(40, 45), 0.1f).SetEase(Ease::Linear))
            .Append(tween::Rotate(pointerRect, leaning(55, 65), 0.1f));
    }
    pointerTweenSequence.Append(tween::Rotate(pointerRect, 0, 1.6f).SetEase(Ease::OutBounce));
}

void GrandRoulette::RestPointer() {
    // A sequence left alive would turn the pointer away again.
    pointerTweenSequence.Kill();
    pointerRect->SetRotation(0);
}

float GrandRoulette::PointerX(const PointerEvent& event) const {
    return GetNode().ToLocal(Canvas::ScreenToWorld(event.position)).x;
}

bool GrandRoulette::WantsDrag(Vec2 direction) const {
    return !isSpinning && std::abs(direction.x) > std::abs(direction.y);
}

void GrandRoulette::OnBeginDrag(const PointerEvent& event) { beginPointer = PointerX(event); }

void GrandRoulette::OnDrag(const PointerEvent& event) {
    rouletteState = RouletteState::Scroll;
    const float moved = PointerX(event) - beginPointer;
    // Small moves are not lost: beginPointer stays, so three moves of 4 add up to one of 12.
    if (std::abs(moved) < kDragStep) return;
    StopAutoPlay();
    beginPointer += moved;
    for (const auto& bundle : rouletteBundleList) bundle->SetX(bundle->X() + moved);

    const auto [left, middle, right] = FromTheLeft();
    if (moved > 0 && right->X() > bundleWidth) right->SetX(left->X() - bundleWidth);
    // With bundles 1000 wide, -1040, -40 and 960 become -40, 960 and 1960.
    if (moved < 0 && left->X() < -bundleWidth) left->SetX(right->X() + bundleWidth);
}

void GrandRoulette::OnEndDrag(const PointerEvent&) {
    // AutoPlay itself declines if a spin has begun within this second.
    tween::Delay(this, kResumeAfterDrag, [this] { AutoPlay(); }).RealTime();
}

}  // namespace bf
