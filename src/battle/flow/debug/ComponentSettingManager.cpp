/*
 * Walks the scene's buttons and scroll views once, on creation, and makes sure that each has a
 * ButtonTouchedEvent; GetOrAdd keeps one that is already there.
 */
#include "battle/flow/debug/ComponentSettingManager.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "ui/lobby/guide/GuideManager.h"

namespace bf {
namespace {

template <class Control>
void EquipAll() {
    for (const auto& control : scene::Root().GetAllInChildren<Control>(true))
        control->GetNode().template GetOrAdd<ButtonTouchedEvent>();
}

}  // namespace

void ComponentSettingManager::OnCreate() {
    EquipAll<Button>();
    EquipAll<ScrollView>();
}

}  // namespace bf
