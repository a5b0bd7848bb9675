#pragma once

#include "engine/scene/Node.h"
#include "ui/kit/Theme.h"

namespace bf {

class Button;
class LocalizedTMP;
class RewardRow;
class ValueMark;

/// The look of a privilege that is for sale: its picture, what comes with it, a description, and a buy button that
/// gives way, once it is owned, to a check mark if it is owned for good or to the time it has left if it runs out.
struct PrivilegeCard {
    enum class Term { ForGood, Timed };
    struct Look {
        const char* titleKey;
        const char* scriptKey;
        const char* picture;
        kit::Hue hue;
        Term term = Term::ForGood;
    };
    /// In the shop it stands on a card with its title; a popup has a frame and a title of its own.
    enum class Place { Shop, Popup };

    static PrivilegeCard Build(Node& parent, const Look& look, Place place);

    void ShowOwned(bool isOwned) const;
    /// The privilege's name, as the card in the shop shows it, also when the card stands in a popup.
    std::string Name() const;

    std::string titleKey;
    Term term = Term::ForGood;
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
    /// On the picture, hidden; a timed privilege that is owned shows it.
    Ref<Node> remainTimeObject;
    Ref<LocalizedTMP> remainTimeTMP;
};

}  // namespace bf
