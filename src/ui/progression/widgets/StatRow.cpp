/*
 * Builds a stat row and fills in its value and gain. Show takes both texts at once and derives the
 * lit or dim look from whether the gain is empty, so the two cannot disagree. FighterStats holds
 * three such rows, of which attack and heal share one value.
 */
#include "ui/progression/widgets/StatRow.h"

#include "core/widgets/SpriteChangeController.h"
#include "ui/kit/Kit.h"

namespace bf {

StatRow& StatRow::Build(Node& parent, std::string name, Sprite icon, const std::string& key) {
    using namespace kit;
    auto row = Box(parent).Row(16).Name(std::move(name)).Height(150).On("progression/stat_dim", {20, 8, 26, 12});
    auto& self = row.Add<StatRow>();
    // Show relies on this order: 0 is dim, 1 is lit.
    self.background = row.Sprites({"progression/stat_dim", "progression/stat_lit"});
    row.Icon(icon, 88);
    auto texts = row.Column(-6).Grow();
    texts.Text(key, kSmall).Left().Tint(kMuted);
    auto numbers = texts.Row(10);
    self.valueText = numbers.Value({}, kHeading).Name("value").Left().Grow();
    self.gainText = numbers.Value().Name("gain").Tint(kGood);
    return self;
}

void StatRow::Show(const std::string& value, const std::string& gain) {
    valueText->SetText(value);
    gainText->SetText(gain);
    gainText->SetActive(!gain.empty());
    background->SetSprite(gain.empty() ? 0 : 1);
}

FighterStats FighterStats::Build(Node& parent) {
    // Braced values are evaluated from left to right, so the rows are added in the order of the
    // struct's fields.
    return {StatRow::Build(parent, "attack", "progression/attack", "stat_attack"),
            StatRow::Build(parent, "heal", "progression/heal", "stat_heal"),
            StatRow::Build(parent, "hp", "progression/hp", "stat_hp")};
}

// Only the row that is shown gets the new value; the hidden one keeps its old texts until the
// fighter's kind changes.
void FighterStats::ShowAttack(bool isHealer, const std::string& value, const std::string& gain) const {
    attack->SetActive(!isHealer);
    heal->SetActive(isHealer);
    (isHealer ? heal : attack)->Show(value, gain);
}

}  // namespace bf
