#pragma once

#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace bf {

/// One skeleton that a view can switch to; without data, the key switches the view off.
struct SpineDictionary {
    int key = 0;
    const SkeletonData* dataAsset = nullptr;
};

/// Switches a skeleton view between the skeletons of a list, by key, and plays their clips. A missing key or clip
/// changes nothing.
class SpineSwitcher : public Component {
public:
    std::vector<SpineDictionary> skeletonDataAssetDict;

    void SetSpine(int key);
    /// The key last asked for.
    int Key() const { return key; }
    void SetOnOffSpine(bool isOn) { View().SetEnabled(isOn); }
    void PlayAnimationImmediately(std::string_view aniName, bool isLoop) { Player().Play(aniName, isLoop); }
    void AddAnimation(std::string_view aniName, bool isLoop, float delay) { Player().Queue(aniName, isLoop, delay); }

protected:
    explicit SpineSwitcher(std::string startingClip = {}) : startingClip(std::move(startingClip)) {}

private:
    /// The view, as a component and as a player of clips.
    virtual Component& View() = 0;
    Skeleton& Player() { return dynamic_cast<Skeleton&>(View()); }

    std::string startingClip;
    int key = 0;
};

/// For a skeleton in the world.
class SpineForInGame : public SpineSwitcher {
public:
    /// Found on this node or above it when not set.
    Ref<SkeletonRenderer> skeletonAnim;

private:
    SkeletonRenderer& View() override;
};

/// For a skeleton on a canvas, which starts out idling and can also be greyed and tinted.
class SpineForUI : public SpineSwitcher {
public:
    SpineForUI() : SpineSwitcher("idle") {}

    /// Found on this node when not set.
    Ref<SkeletonGraphic> skeletonGraphic;

    void SetGrayscale(bool isOn) { View().grey = isOn ? 1 : 0; }
    /// Over so many game seconds, or at once.
    void SetColor(Color targetColor, float duration);

private:
    SkeletonGraphic& View() override;
};

}  // namespace bf
