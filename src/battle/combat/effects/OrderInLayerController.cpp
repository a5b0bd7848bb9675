/*
 * Adds zOffset to the node's depth even when the layer has no base order, then gives the renderers
 * that base plus orderOffset.
 */
#include "battle/combat/effects/OrderInLayerController.h"

#include "core/Constants.h"
#include "engine/render/Renderer.h"

namespace bf {

void OrderInLayerController::Initialized() {
    GetNode().depth += zOffset;
    const auto layer = BFR::Constants::LayerDict.find(layerType);
    if (layer == BFR::Constants::LayerDict.end()) return;
    for (const auto& renderer : GetNode().GetAllInChildren<Renderer>(true)) {
        renderer->sortingOrder = layer->second + orderOffset;
    }
}

}  // namespace bf
