#pragma once

#include "engine/scene/Node.h"
#include "ui/kit/Theme.h"

namespace bf {

class Button;
class LocalizedTMP;
class RewardRow;
class ValueMark;

/// The look of a lasting privilege that is for sale: its picture, what comes with it, a description, and a buy button
/// that gives way to a check mark once it is owned.
struct PrivilegeCard {
    struct Look {
        const char* titleKey;
        const char* scriptKey;
        const char* picture;
        kit::Hue hue;
    };
    /// In the shop it stands on a card with its title; a popup has a frame and a title of its own.
    enum class Place { Shop, Popup };

    static PrivilegeCard Build(Node& parent, const Look& look, Place place);

    void ShowOwned(bool isOwned) const;
    /// The privilege's name, as the card in the shop shows it, also when the card stands in a popup.
    std::string Name() const;

    std::string titleKey;
    Ref<Node> root, stage;
    /// Between the picture and the description.
    Ref<Node> details;
    Ref<RewardRow> rewardRow;
    Ref<ValueMark> valueMark;
    Ref<Node> scriptRect;
    Ref<Button> buyButton;
    /// The struck-out full price, hidden.
    Ref<Node> originPriceText;
    Ref<Node> activatedButton;
    /// On the picture, hidden.
    Ref<Node> remainTimeObject;
    Ref<LocalizedTMP> remainTimeTMP;
};

}  // namespace bf
