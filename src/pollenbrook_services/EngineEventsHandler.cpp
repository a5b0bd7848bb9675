/*
 * Adds the one handler to a kept scene object, unless `instance` already refers to one.
 */
#include "pollenbrook_services/EngineEventsHandler.h"

#include "engine/scene/Scene.h"

namespace pollenbrook {

void EngineEventsHandler::CreateIfRequired() {
    if (!instance) instance = bf::scene::Kept().AddChild("PBSEngineEventsHandler").Add<EngineEventsHandler>();
}

}  // namespace pollenbrook
