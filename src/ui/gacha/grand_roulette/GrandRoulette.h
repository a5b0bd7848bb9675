#pragma once

#include <array>
#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandler.h"
#include "ui/gacha/grand_roulette/RouletteBundle.h"

namespace bf {

class ColorChangeController;
class NotiObject;

/// The shop's strip of rewards, which drifts by itself, can be dragged, and is spun for free, for an ad or for
/// diamonds. A spin is drawn, granted and saved first; only then does the strip race to the cell that was won.
///
/// Three copies of the row leapfrog each other, so that the strip never ends. Every tween that moves them belongs to
/// this component.
class GrandRoulette : public DragHandler {
public:
    BF_NESTED_ENUM(RouletteState, None = 0, AutoPlay = 1, Play = 2, Scroll = 3);

    static GrandRoulette& Build(Node& parent);

    void Initialized();
    void RefreshUI();
    void DeactivateOwnedItem();
    /// Lets the next refresh report the ad offer again.
    void SetGrandRouletteOffer() { grandRouletteAdOffer = false; }
    void StopAutoPlay() { tween::Kill(this); }

    bool WantsDrag(Vec2 direction) const override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    static constexpr float itemWidth = RouletteBundle::ItemWidth + RouletteBundle::Spacing;
    /// Cells from the strip's origin to the pointer.
    static constexpr float centerItemOffset = 2;

    // Spinning
    void RefreshButton();
    bool AcceptsSpin() const;
    void SpinFree();
    void SpinForAd();
    void SpinForPrice();
    void CountDownBalance(const ItemCount& paid);
    void GrantAndSpin(int dropId, const std::string& source, Action onSaved = {});
    void ShowSpin(int dropId);
    void FinishSpin(const ItemCount& reward);
    void EndSpin();

    // Moving the strip
    using Order = std::array<Ref<RouletteBundle>, 3>;
    Order FromTheLeft() const;
    void ResetRoulette();
    void AutoPlay();
    void Play(float seconds, float targetX, Ease ease, Action onComplete);
    void FollowLastBundle();
    void PointerBounce();
    void RestPointer();
    float PointerX(const PointerEvent& event) const;

    Ref<Button> infoButton, freeButton, adsButton, remainingTimeButton, diamondButton;
    Ref<NotiObject> freeNotiObject, adsNotiObject;
    Ref<LocalizedTMP> adsButtonTMP, remainingTimeButtonTMP;
    Ref<Label> diamondButtonText;
    Ref<Image> currencyImage;
    Ref<ColorChangeController> diamondButtonTextColorChangeController;
    Ref<Node> pointerRect;
    Order rouletteBundleList;

    RouletteState rouletteState = RouletteState::None;
    float bundleWidth = 0;
    /// Where the pointer last moved the strip.
    float beginPointer = 0;
    Sequence pointerTweenSequence;
    /// From the grant until the reward popup opens.
    bool isSpinning = false;
    bool grandRouletteAdOffer = false;
};

}  // namespace bf
