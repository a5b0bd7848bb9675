#pragma once

#include <string>

#include "core/Enums.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace bf {

class Image;
class LocalizedTMP;
class SpriteChangeController;

/// Shows how far a unit, hero or skill is from its unlock or its next level: the picture of what is collected for it,
/// a fill and both numbers. The fill's colour tells whether there is enough.
class UpgradeGaugeController : public Component {
public:
    /// As wide as its column or parent.
    static UpgradeGaugeController& Build(Node& parent, float height);

    void SetHeroGauge(Enums::HeroType heroType);
    void SetCardGauge(int cardId);
    /// `separator` stands between the two numbers.
    void SetSkillGauge(Enums::Skill skill, const std::string& separator = "/");
    /// Shows the rest of the gauge as covered by master cards, until the gauge is set again.
    void ShowMasterCardFill() { masterCardFillImage->SetActive(true); }

private:
    /// In the order of the fill's sprites.
    enum class Look { Collecting, Enough, Max };

    /// What is collected, and the figures of it that its gauge holds beside the need.
    struct Held {
        int count;
        int figures;
    };

    void Show(Look look, Sprite icon, float fill);
    void ShowCount(Look look, Sprite icon, Held held, int needed, const std::string& separator = "/");
    /// `held` is what was collected beyond the last level, as written.
    void ShowMax(Sprite icon, const std::string& held);

    Ref<Image> collectImage;
    Ref<Image> collectGauge;
    Ref<SpriteChangeController> collectGaugeSpriteController;
    Ref<LocalizedTMP> collectGaugeTMP;
    Ref<Node> masterCardFillImage;
    Ref<Node> upgradeArrow;
};

}  // namespace bf
