#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "support/record/Enum.h"

namespace bf {

class Button;
class Image;

/// A self-contained show in two steps: one button bounces a closed box in, and the other opens it with a shake and
/// flies the first of its sample rewards out. It draws and grants nothing.
class GachaBoxOpeningController : public Component {
public:
    BF_NESTED_ENUM(RewardRarity, Normal = 0, Rare = 1, Epic = 2);

    struct RewardItem {
        /// May be empty.
        scene::Template<Node> build;
        RewardRarity rarity = RewardRarity::Normal;
        Vec2 spawnPosition;
    };

    static GachaBoxOpeningController& Build(Node& parent);

    Sprite closedBoxSprite, openedBoxSprite;
    std::vector<RewardItem> testRewards;
    Vec2 rewardCenterPosition;
    float rewardMoveDuration = 0.8f, rewardScaleDuration = 0.5f;
    Ease rewardMoveEase = Ease::OutQuad, rewardScaleEase = Ease::OutBack;
    float rewardStartScale = 0, rewardEndScale = 1;
    std::string normalEffectName = "NormalEffect", rareEffectName = "RareEffect", epicEffectName = "EpicEffect";
    float boxDropDuration = 0.5f, boxDropStartY = -300;
    Ease boxDropEase = Ease::OutBounce;
    float boxShakeDuration = 0.3f, boxShakeStrength = 0.1f;
    int boxShakeVibrato = 10;

    void OnSpawnButtonClicked();
    void OnOpenButtonClicked();
    /// Drops the closed box in.
    void StartBoxOpening(std::vector<RewardItem> rewards);
    void ResetBox();
    /// Any one of the three effects, whatever the rewards' rarity.
    void PlayRarityEffect(const std::vector<RewardItem>& rewards);
    void ClearRewards() { rewardActiveParent->DestroyChildren(); }
    void ClearEffect();

protected:
    void OnCreate() override;

private:
    Routine DropBox();
    Routine OpenBox();
    Routine FlyOut(scene::Template<Node> build, Vec2 from);
    void ShowBox(Sprite look);

    Ref<Image> boxImage;
    Ref<Button> spawnButton, openButton;
    Ref<Node> rewardActiveParent;
    Ref<Node> effectParent;

    Vec2 originalBoxPosition, originalBoxScale;
    bool isBoxOpened = false;
    std::vector<RewardItem> currentRewardList;
    RoutineHandle openingCoroutine;
    Ref<Node> currentEffectInstance;
};

}  // namespace bf
