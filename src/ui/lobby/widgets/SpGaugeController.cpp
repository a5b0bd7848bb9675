/*
 * Builds a gauge from a track, a fill and a hidden gleam, and switches its pictures between the
 * two sides. `Build` sets up the references that the other methods use, so a gauge has to come
 * from there.
 */
#include "ui/lobby/widgets/SpGaugeController.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace bf {
namespace {

constexpr int kSortingOrder = 101;
constexpr float kShineSeconds = 2;

SpriteRenderer& AddPicture(Node& gauge, std::string name) {
    auto& picture = gauge.AddChild(std::move(name)).Add<SpriteRenderer>();
    picture.sortingOrder = kSortingOrder;
    return picture;
}

}  // namespace

SpGaugeController& SpGaugeController::Build(Node& parent) {
    Node& gauge = parent.AddChild("spGauge");
    gauge.Add<SortingGroup>().sortingOrder = kSortingOrder;
    auto& self = gauge.Add<SpGaugeController>();
    self.bgSprite = AddPicture(gauge, "bg");
    self.fgSprite = AddPicture(gauge, "fg");
    auto& gleam = AddPicture(gauge, "shine");
    gleam.sprite = "kit/sparkle";
    gleam.SetActive(false);
    self.shiningFx = gleam.GetNode();
    // Gives the track and fill their first pictures, as `AddPicture` leaves them without any.
    self.SetIsEnemy(false);
    return self;
}

void SpGaugeController::SetIsEnemy(bool isEnemy) {
    bgSprite->sprite = isEnemy ? "lobby/shield_track_enemy" : "lobby/shield_track";
    fgSprite->sprite = isEnemy ? "lobby/shield_fill_enemy" : "lobby/shield_fill";
}

void SpGaugeController::Shining() {
    // A call during a gleam is dropped, so it neither restarts nor prolongs the two seconds.
    if (shiningFx->IsActiveSelf()) return;
    shiningFx->SetActive(true);
    tween::Delay(this, kShineSeconds, [this] { shiningFx->SetActive(false); });
}

}  // namespace bf
