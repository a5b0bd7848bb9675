#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/WorldPlacement.h"

namespace bf {
namespace {

/// A renderer, or a sorting group with its members.
struct Item {
    int order = 0;
    float depth = 0;
    Renderer* renderer = nullptr;
    Affine world;
    std::vector<Item> members;
};

class Collector {
public:
    explicit Collector(unsigned layerMask) : layerMask(layerMask) {}

    /// `above` is the parent's placement, null for a root.
    void Visit(const Node& node, const WorldPlacement* above, float parentDepth, std::vector<Item>& items) {
        if (!node.IsActiveSelf() || node.RunningRenderers() == 0) return;
        const WorldPlacement placement = above ? above->Below(node) : WorldPlacement::OfRoot(node);
        const float depth = parentDepth + node.depth;
        const SortingGroup* group = GroupOf(node);
        if (!group || !group->IsEnabled()) return VisitContent(node, placement, depth, items);
        Item item{group->sortingOrder, depth};
        VisitContent(node, placement, depth, item.members);
        (group->sortAtRoot ? root : items).push_back(std::move(item));
    }

    std::vector<Item> root;

private:
    static const SortingGroup* GroupOf(const Node& node) {
        for (const auto& component : node.Components())
            if (const SortingGroup* group = component->AsSortingGroup()) return group;
        return nullptr;
    }

    /// Stops among the children once it has met every running renderer that the node counts.
    void VisitContent(const Node& node, const WorldPlacement& placement, float depth, std::vector<Item>& items) {
        int unmet = node.RunningRenderers();
        for (const auto& component : node.Components()) {
            Renderer* renderer = component->AsRenderer();
            if (!renderer || !renderer->IsActiveAndEnabled()) continue;
            --unmet;
            if (layerMask >> node.layer & 1)
                items.push_back({renderer->sortingOrder, depth, renderer, placement.transform});
        }
        for (const auto& child : node.ChildNodes()) {
            if (unmet <= 0) return;
            unmet -= child->RunningRenderers();
            Visit(*child, &placement, depth, items);
        }
    }

    unsigned layerMask;
};

void DrawSorted(std::vector<Item>& items, Painter& painter) {
    std::ranges::stable_sort(items, {}, [](const Item& item) { return std::pair(item.order, -item.depth); });
    for (Item& item : items) {
        if (item.renderer) {
            Owner(item.renderer).Run([&] { item.renderer->Draw(painter, item.world); });
        } else {
            DrawSorted(item.members, painter);
        }
    }
}

}  // namespace

void Renderer::DrawAll(Painter& painter, unsigned layerMask) {
    Collector collector(layerMask);
    for (const Node* tree : {&scene::Root(), &scene::Kept()}) collector.Visit(*tree, nullptr, 0, collector.root);
    DrawSorted(collector.root, painter);
}

}  // namespace bf
