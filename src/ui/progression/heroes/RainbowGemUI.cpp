/*
 * Shows a row of pills, one per entry of kGems, whose texts follow the wallet. Build creates the
 * pills and records them in counters; OnStart later ties each record to its wallet balance and to
 * a tap that plays a bubble.
 */
#include "ui/progression/heroes/RainbowGemUI.h"

#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "data/wallet/WalletDataArchive.h"
#include "ui/gacha/bubble/BubbleTextManager.h"
#include "ui/kit/Kit.h"

namespace bf {

RainbowGemUI& RainbowGemUI::Build(Node& parent) {
    auto row = kit::Box(parent).Row(18).Name("gems").Height(76);
    auto& self = row.Add<RainbowGemUI>();
    for (const auto gem : kGems) {
        auto pill = row.Pill(ItemSpriteContainer::Instance()->GetRewardIcon(gem)).Width(184).Tappable("gem");
        self.counters.push_back({gem, pill, pill.value});
    }
    return self;
}

// False when every balance is zero, which lets the hero list hide the whole row.
bool RainbowGemUI::HasAnyGem() {
    return std::ranges::any_of(kGems, [](auto gem) { return WalletDataArchive::Of(gem).Value() > 0; });
}

void RainbowGemUI::OnStart() {
    for (const Counter& counter : counters) {
        auto& balance = WalletDataArchive::Of(counter.gem);
        // The listener is added before the Refresh below, so that this Refresh also writes the
        // first text. It captures the counter by value and does not depend on the vector's
        // storage.
        balance.OnRefreshWealth.Add(
            this, [counter] { counter.text->SetText(ToText(WalletDataArchive::Of(counter.gem).Value())); });
        balance.Refresh();
        OnTap(counter.button, this, [counter] {
            BubbleTextManager::Instance()->Play({counter.gem, 1}, counter.button->GetNode());
        });
    }
    WalletDataArchive::Of(Enums::ItemIndex::Gem_Rainbow).Refresh();
}

}  // namespace bf
