#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace bf {

class Button;
class ColorChangeController;
class Image;
class LocalizedTMP;
class SpriteChangeController;
class TraitTabUIController;

/// The line from a node of the old trait tree to one that it opens.
class TraitGaugeNode : public Component {
public:
    static TraitGaugeNode& Build(Node& parent);

    void SetSize(float width);
    void IsActive(bool isOn) { gauge->SetActive(isOn); }
    /// Lets the filled part run along the line.
    void GaugeFill();

private:
    Ref<Node> gauge;
};

/// One node of the old trait tree, with its level. It is grey until one of the nodes before it has been bought.
class TraitItem : public Component {
public:
    /// Its connectors go into `lineParent`, beneath all nodes.
    static TraitItem& Build(Node& parent, Ref<Node> lineParent);
    /// At the trait's present level.
    static Sprite IconOf(int traitId);

    /// Once every node is in its place.
    void Initialized(int traitId, Ref<TraitTabUIController> tab);
    void RefreshUI();
    void SetSelectedObj(bool isOn) { selectObj->SetActive(isOn); }
    void FillConnectors();

private:
    Ref<Node> lineParent;
    Ref<SpriteChangeController> traitFrame;
    Ref<Node> selectObj;
    Ref<Image> traitImage;
    Ref<LocalizedTMP> traitLevelLocalizedTMP;
    Ref<ColorChangeController> traitLevelColorCont;
    Ref<Button> traitButton;
    Ref<Node> noti;

    int trait_id = 0;
    std::vector<Ref<TraitGaugeNode>> nodeList;
};

}  // namespace bf
