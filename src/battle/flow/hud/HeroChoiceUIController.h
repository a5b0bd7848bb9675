#pragma once

#include "core/panel/PanelController.h"
#include "support/collections/OrderedMap.h"

namespace bf {

class SpriteChangeController;

/// One hero of the hero choice popup. A locked one leads to the offer that sells it.
class HeroChoiceItem : public Component {
public:
    BF_NESTED_ENUM(ButtonState, Actived = 0, Locked = 1, AlreadyUsed = 2, Selected = 3);

    static Ref<HeroChoiceItem> Build(Node& parent);

    std::function<void(Enums::HeroType)> onSelectHero;

    ButtonState buttonState() const { return state; }

    void SetHero(Enums::HeroType hero);
    /// Unselected: locked, used in this battle, or ready.
    void Reset();

private:
    void OnCreate() override;
    void Tap();
    void OfferHero();
    void RefreshUI();

    Enums::HeroType heroType = Enums::HeroType::None;
    ButtonState state = ButtonState::Locked;

    Ref<Button> heroButton;
    Ref<SpriteChangeController> frameSpriteController;
    Ref<Image> heroImage;
    Ref<LocalizedTMP> nameTMP;
    Ref<LocalizedTMP> levelTMP;
    Ref<Node> selectedObject;
    Ref<Node> alreadyUsedObject;
    Ref<Node> lockObject;
};

/// Lets the player pick the hero to summon; each can come once in a battle. The HUD pauses the game before opening it.
class HeroChoiceUIController : public SinglePanel<HeroChoiceUIController> {
public:
    static HeroChoiceUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(std::function<void(Enums::HeroType)> onSummonHero);
    /// Drops the selection and reads afresh which heroes the player has.
    void ResetUI();

private:
    void OnCreate() override;
    void SelectHero(Enums::HeroType heroType);
    void SetSummonButton();
    void Summon();
    void Cancel();

    OrderedMap<Enums::HeroType, Ref<HeroChoiceItem>> heroChoiceItemDict;
    Ref<Button> heroSummonButton;
    Ref<Node> dimButton;
    Ref<Button> closeButton;

    std::function<void(Enums::HeroType)> onSelectHero;
    Enums::HeroType currentSelectedHeroType = Enums::HeroType::None;
};

}  // namespace bf
