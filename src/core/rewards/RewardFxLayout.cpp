/*
 * Builds what the reward effects draw on: the two pools, the touch block and the points that
 * things fly to, all under one bare screen node. Many anchors share a node, so moving that node
 * moves the target of each of them, while assigning a new node to one anchor leaves the others
 * where they were.
 */
#include "core/panel/SortingOrder.h"
#include "core/rewards/RewardFxManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

// The sprites stay empty and playing on enable is off, because Launch sets the icon, the lifetime
// and the attractor before it calls Play.
Ref<ParticleSystem> BuildBurst(Node& parent) {
    auto& burst = ParticleSystem::AddToUI(parent.AddChild("burst"), {.sprites = {},
                                                                     .burst = 5,
                                                                     .duration = 0.1f,
                                                                     .speed = {250, 650},
                                                                     .drag = 5,
                                                                     .size = {60, 76},
                                                                     .sizeOverLife = {0.4f, 1.1f, 1, 1, 0.7f},
                                                                     .rotation = {-20, 20},
                                                                     .attractAfter = 0.15f});
    burst.playOnEnable = false;
    // The timers that report a burst's arrival run on real time, so the particles must as well.
    burst.SetRealTime(true);
    return burst;
}

// PlayContentOpenFx gives the icon its picture on each use.
Ref<Image> BuildContentIcon(Node& parent) { return kit::Box(parent).Icon({}, 200); }

}  // namespace

RewardFxManager& RewardFxManager::Build(Node& parent) {
    auto& self = kit::Panel<RewardFxManager>(parent, SortingOrder::kRewardEffects);
    auto screen = kit::Bare(self);
    self.burstPool = {BuildBurst, screen};
    self.contentIconPool = {BuildContentIcon, screen};
    self.touchBlock = screen.Group("touchBlock").Blocking().Hidden();

    const auto point = [&](Vec2 at, Vec2 offset = {}) -> Ref<Node> { return screen.Group().Over(at, offset); };
    const auto topBar = [&](float x) { return point(kit::kTopLeft, {x, -kit::kTopBarHeight / 2}); };
    // The width is split into five equal columns and the point is the middle of one: index 0 lies
    // at 0.1 of the width, index 1 at 0.3.
    const auto tab = [&](float index) {
        return point(kit::kBottomLeft, {(index + 0.5f) * Screen::kWidth / 5, kit::kBottomBarHeight / 2});
    };
    self.screenCenterAnchor = point(kit::kCenter);
    self.energyAnchor = self.noadsTicketAnchor = self.traitPointAnchor = self.boostNormalCoinAnchor = topBar(90);
    self.coinAnchor = self.boostEpicCoinAnchor = topBar(420);
    self.diamondAnchor = self.gemAnchor = self.stoneAnchor = self.rouletteTokenAnchor = topBar(760);
    self.shopAnchor = self.icon_shopAnchor = tab(0);
    self.unitAnchor = self.piece_exp_anchor = self.icion_unitFx = tab(1);
    self.icon_upgradeAnchor = tab(3);
    self.icon_dungeonAnchor = tab(4);
    self.dailyPointAnchor = self.weeklyPointAnchor = self.medalAnchor = point(kit::kTopLeft, {160, -520});
    self.icon_chapterPassAnchor = point(kit::kTopLeft, {110, -700});
    self.icon_deckAnchor = point(kit::kBottomLeft, {150, 480});
    self.icon_patrolAnchor = point(kit::kBottomRight, {-150, 480});
    self.meatAnchor = point(kit::kBottom, {0, 400});
    return self;
}

}  // namespace bf
