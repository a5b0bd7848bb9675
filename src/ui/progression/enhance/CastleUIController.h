#pragma once

#include <array>

#include "core/Enums.h"
#include "ui/shop/window/TabUIController.h"

namespace bf {

class Button;
class ColorChangeController;
class Label;
class LocalizedTMP;
class ScrollView;
class SpriteChangeController;

/// The castle's two tracks, in the order of every array below.
inline constexpr std::array kCastleTracks{Enums::CastleUpgradeType::Hp, Enums::CastleUpgradeType::Atk};

/// The row of one castle perk, which unlocks when both tracks have reached its level.
class CastleUniqueItem : public Component {
public:
    static constexpr float kHeight = 230;
    static constexpr float kFillWidth = 110;

    static CastleUniqueItem& Build(Node& parent);

    int need_lv = 0;

    void Initialized(int unique_id);
    void RefreshUI();
    void PlayUnlockFx(size_t track);

private:
    /// Where one track's gauge branches off to the row.
    struct Branch {
        Ref<Node> checked, fill, unlockFx;
        /// The row was drawn before the track reached it, so reaching it is animated.
        bool wasSeenShort = false;
    };

    Ref<Label> levelText;
    Ref<LocalizedTMP> uniqueUpgradeLocalizedTMP;
    Ref<SpriteChangeController> uniquePanelSpriteCont;
    std::array<Branch, 2> branches;
};

/// The castle tab. Stone and gold raise the fortress's HP and attack levels, whose gauges climb along a column of
/// perks.
class CastleUIController : public TabUIController {
public:
    /// One track's upgrade panel and gauge.
    struct Side {
        struct Cost {
            Ref<Node> obj;
            Ref<Label> text;
            Ref<ColorChangeController> colorCont;
        };

        Ref<Label> level_text;
        Ref<Button> upgrade_button;
        Cost gold, stone;
        Ref<Node> max_button, next_stat_obj, noti, upgradeFx;
        Ref<Node> gauge, gauge_fill;
        /// For developers.
        Ref<Button> levelUpButton;
    };

    static CastleUIController& Build(Node& parent);

    std::array<Side, 2> sides;

    /// Builds the perks' rows, once.
    void Initialized();
    void SetOnUI() override;
    void RefreshUI();
    /// Whether either track's next level can be paid for.
    bool IsNoti() const { return sides[0].noti->IsActiveSelf() || sides[1].noti->IsActiveSelf(); }

private:
    static constexpr float padding_bottom = 600;

    void RefreshSide(size_t track);
    /// Brings the perk that comes next into the window, or the last one once all are gained.
    void ShowNextPerk();
    void LevelUp(size_t track);
    void Celebrate(size_t track);
    void LevelUpForTesting(size_t track);

    Ref<ScrollView> scrollView;
    Ref<Node> content;
    Ref<Node> rowParent;

    float gauge_horizon_size = 0;
    std::vector<Ref<CastleUniqueItem>> uniqueItemList;
};

}  // namespace bf
