#pragma once

#include "engine/ui/Image.h"
#include "support/record/Enum.h"

namespace bf {

/// Tints the background of a result by rarity: it flashes the rarity's bright colour and fades to its dark one.
class GachaResultBackgroundColor : public Component {
public:
    BF_NESTED_ENUM(GachaRarity, Normal = 0, Rare = 1, Epic = 2);

    /// The image on its own node, unless set.
    Ref<Image> targetImage;
    Color defaultColor = Color::Hex(0x373737);
    Color normalBrightColor = Color::Hex(0x00dcff), normalDarkColor = Color::Hex(0x0097ff);
    Color rareBrightColor = Color::Hex(0xffd800), rareDarkColor = Color::Hex(0xf6b600);
    Color epicBrightColor = Color::Hex(0xad2dff), epicDarkColor = Color::Hex(0x9900ff);
    /// Seconds of game time.
    float transitionDuration = 1;

    void ChangeBackgroundColor(GachaRarity rarity);
    void ResetToDefaultColor();
    /// Tries a random rarity.
    void OnTestButtonClicked();

protected:
    void OnCreate() override;
    void OnDisable() override { ResetToDefaultColor(); }

private:
    void Flash(Color bright, Color dark);
};

}  // namespace bf
