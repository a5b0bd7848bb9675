/*
 * Records the look of each graphic below the node once, then paints grey over it or puts it back.
 * Enabling and starting apply the current mode, while disabling restores every recorded look but
 * keeps the mode, so that the next enabling greys again.
 */
#include "core/widgets/UIGrayscaleManager.h"

#include "engine/ui/Label.h"
#include "support/collections/Lists.h"

namespace bf {

void UIGrayscaleManager::Initialize() {
    if (!std::exchange(isInitialized, true)) Collect(GetNode());
}

void UIGrayscaleManager::Collect(Node& node) {
    if (node.name.starts_with("Fx_")) fxObjects.push_back(node);
    Manage(node.Get<Graphic>());
    for (const auto& child : node.ChildNodes()) Collect(*child);
}

void UIGrayscaleManager::Manage(Ref<Graphic> graphic) {
    // A second entry for the same graphic could record the grey paint as its own look.
    if (!graphic || FindIf(managed, [&](const Managed& entry) { return entry.graphic == graphic; })) return;
    // The look is copied before any painting, so a graphic must arrive here in its normal colours.
    managed.push_back({graphic, static_cast<bool>(graphic.As<Label>()), graphic->grey, graphic->color});
    if (isGrayscale && graphic->IsActiveInHierarchy()) Paint(managed.back(), true);
}

void UIGrayscaleManager::AddManagedImage(Ref<Graphic> image) { Manage(image); }

void UIGrayscaleManager::AddManagedText(Ref<Label> text) { Manage(text); }

void UIGrayscaleManager::SetGrayscale(bool on) {
    isGrayscale = on;
    ApplyGrayscale();
}

void UIGrayscaleManager::ApplyGrayscale() {
    Initialize();
    for (const auto& entry : managed) {
        if (entry.graphic && entry.graphic->IsActiveInHierarchy()) Paint(entry, isGrayscale);
    }
    ShowEffects(!isGrayscale);
}

void UIGrayscaleManager::CleanUp() {
    // Unlike ApplyGrayscale, this restores hidden graphics too, so none keeps its grey while the
    // manager is off.
    for (const auto& entry : managed) {
        if (entry.graphic) Paint(entry, false);
    }
    ShowEffects(true);
}

void UIGrayscaleManager::Paint(const Managed& entry, bool grey) const {
    if (entry.isText) {
        entry.graphic->color = grey ? grayTextColor : entry.color;
    } else {
        entry.graphic->grey = grey ? 1 : entry.grey;
    }
}

void UIGrayscaleManager::ShowEffects(bool shown) const {
    for (const auto& effect : fxObjects) {
        if (effect) effect->SetActive(shown);
    }
}

}  // namespace bf
