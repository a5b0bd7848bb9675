#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace bf {

class Label;
class SpriteChangeController;

/// One stat of a unit, hero or skill: its picture, its name, its value and what the next step adds to it. The row is
/// lit while there is something to gain.
class StatRow : public Component {
public:
    static StatRow& Build(Node& parent, std::string name, Sprite icon, const std::string& key);

    /// An empty gain hides its text and dims the row.
    void Show(const std::string& value, const std::string& gain = {});

private:
    Ref<Label> valueText;
    Ref<Label> gainText;
    Ref<SpriteChangeController> background;
};

/// The stats that every fighter has. A healer's attack value is presented as its heal.
struct FighterStats {
    static FighterStats Build(Node& parent);

    void ShowAttack(bool isHealer, const std::string& value, const std::string& gain) const;

    Ref<StatRow> attack;
    Ref<StatRow> heal;
    Ref<StatRow> hp;
};

}  // namespace bf
