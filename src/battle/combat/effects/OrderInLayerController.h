#pragma once

#include "core/Enums.h"
#include "engine/scene/Node.h"

namespace bf {

/// Gives every renderer of an object the drawing order of its layer: numbers above gauges above things on the field.
/// It acts once, when the object is created.
class OrderInLayerController : public Component {
public:
    explicit OrderInLayerController(Enums::LayerType layerType, int orderOffset = 0, float zOffset = 0)
        : layerType(layerType), zOffset(zOffset), orderOffset(orderOffset) {}

    /// A layer that has no base order leaves the renderers' orders as they are.
    void Initialized();

    Enums::LayerType layerType;
    float zOffset;
    int orderOffset;

protected:
    void OnCreate() override { Initialized(); }
};

}  // namespace bf
