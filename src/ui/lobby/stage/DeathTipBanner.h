#pragma once

#include "core/Enums.h"
#include "core/QuenPool.h"
#include "core/Stage.h"

namespace bf {

class Button;

/// One page dot of a carousel.
class BannerDot : public Component {
public:
    static BannerDot& Build(Node& parent);

    void SetOnOffDot(bool isOn) {
        fullObj->SetActive(isOn);
        emptyObj->SetActive(!isOn);
    }

private:
    Ref<Node> emptyObj, fullObj;
};

/// Advertises the offer of one unit.
class PackageBanner : public Component {
public:
    static PackageBanner& Build(Node& parent, Enums::UnitType unitType, StageState unlockStage);

    /// From its stage on, until the player owns the unit.
    bool IsOffered() const;

private:
    void OnCreate() override;

    Enums::UnitType unitType = Enums::UnitType::None;
    StageState unlockStage;
    Ref<Button> goBuyButton;
};

/// The carousel of unit offers on the defeat tips. It hides while there is none.
class DeathTipBanner : public Component {
public:
    static DeathTipBanner& Build(Node& parent);

    /// Collects the banners that are on offer and shows the first.
    void SetOnOffBanner();
    void SetBanner();

private:
    void OnCreate() override;

    void Turn(int pages);

    std::vector<Ref<PackageBanner>> banners;
    Ref<Button> leftButton, rightButton;
    QuenPool<BannerDot> dotPool;

    std::vector<Ref<BannerDot>> activeDotList;
    std::vector<Ref<PackageBanner>> totalBanner;
    int currentBannerIdx = 0;
};

}  // namespace bf
