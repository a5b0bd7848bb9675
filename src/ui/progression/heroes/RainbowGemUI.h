#pragma once

#include <array>

#include "core/panel/PanelController.h"

namespace bf {

/// The balances of the five hero gems, each of which explains itself when tapped.
class RainbowGemUI : public Component {
public:
    static constexpr std::array kGems{Enums::ItemIndex::Gem_Red, Enums::ItemIndex::Gem_Yellow,
                                      Enums::ItemIndex::Gem_Green, Enums::ItemIndex::Gem_Blue,
                                      Enums::ItemIndex::Gem_Purple};

    static RainbowGemUI& Build(Node& parent);
    static bool HasAnyGem();

protected:
    void OnStart() override;

private:
    struct Counter {
        Enums::ItemIndex gem;
        Ref<Button> button;
        Ref<Label> text;
    };

    std::vector<Counter> counters;
};

}  // namespace bf
