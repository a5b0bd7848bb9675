#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class UnitRarityTextPreset;

/// One unit's chance in the draw of a random card: its tier's, shared among the owned units of that tier.
class DrawInfoItem : public Component {
public:
    static DrawInfoItem& Build(Node& parent);

    void Initialized(int card_id);
    void RefreshUI();

private:
    Ref<Image> portrait;
    Ref<LocalizedTMP> unit_name_text;
    Ref<UnitRarityTextPreset> unit_rarity_preset;
    Ref<Label> ratio_per_text;
    Ref<Node> lockObj;

    Enums::UnitType unit_type{};
    Enums::Tier unit_tier{};
};

/// Explains the random unit card: the chance of each tier, and of every card within it.
class DrawInfoUIController : public SinglePanel<DrawInfoUIController> {
public:
    static DrawInfoUIController& Build(Node& parent);

    void SetOnUI() override;

protected:
    void OnCreate() override;

private:
    void AddRows(Enums::Tier tier);
    /// In the marks of the language shown.
    void ShowTotals();

    Ref<Button> closeButton;
    /// Normal, Rare and Epic.
    std::vector<std::pair<Enums::Tier, Ref<Label>>> totalTexts;
    Ref<Node> rowParent;

    std::vector<Ref<DrawInfoItem>> drawInfoList;
};

}  // namespace bf
