#pragma once

#include "core/widgets/CurrencyButtonItem.h"

namespace bf {

/// The large button under a unit, hero or skill: what it does, and what that costs or how much is still missing.
/// While the player is short, it can be tapped only if the currency guide is there to say where to get more.
class CostButton : public CurrencyButtonItem {
public:
    static constexpr Vec2 kSize{440, 156};

    /// Both start hidden. The first pays a price; the second shows a collection's progress on a gauge.
    static CostButton& BuildPrice(Node& parent, std::string name, const std::string& key);
    static CostButton& BuildProgress(Node& parent, std::string name, const std::string& key);

    void ShowPrice(Sprite currency, int price, bool isAffordable);
    void ShowGoldPrice(int price);
    void ShowProgress(Sprite collected, int held, int needed);
    /// Greys the button whatever the player has.
    void Refuse() { SetLook(false, true); }

private:
    void Show(Sprite picture, const std::string& text, bool isCovered);

    Ref<Image> icon;
    Ref<Image> fill;
};

}  // namespace bf
