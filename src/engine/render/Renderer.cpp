#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <span>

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

/// The lists of the groups drawn before, kept for their storage: the walk would otherwise allocate a list for every
/// group in every frame.
std::vector<std::vector<Item>> spareLists;

std::vector<Item> SpareList() {
    if (spareLists.empty()) return {};
    std::vector<Item> list = std::move(spareLists.back());
    spareLists.pop_back();
    return list;
}

/// Empties the list and keeps it, and those of its groups, for the next walk.
void KeepLists(std::vector<Item>&& items) {
    for (Item& item : items) {
        if (!item.renderer) KeepLists(std::move(item.members));
    }
    items.clear();
    spareLists.push_back(std::move(items));
}

class Collector {
public:
    explicit Collector(unsigned layerMask) : layerMask(layerMask) {}

    /// `above` is the parent's placement, null for a root.
    void Visit(const Node& node, const WorldPlacement* above, float parentDepth, std::vector<Item>& items) {
        if (!node.IsActiveSelf() || node.RunningRenderers() == 0) return;
        const WorldPlacement placement = above ? above->Below(node) : WorldPlacement::OfRoot(node);
        const float depth = parentDepth + node.depth;
        const SortingGroup* group = node.Group();
        if (!group || !group->IsEnabled()) return VisitContent(node, placement, depth, items);
        Item item{group->sortingOrder, depth};
        item.members = SpareList();
        VisitContent(node, placement, depth, item.members);
        (group->sortAtRoot ? root : items).push_back(std::move(item));
    }

    std::vector<Item> root = SpareList();

private:
    /// Stops among the children once it has met every running renderer that the node counts.
    void VisitContent(const Node& node, const WorldPlacement& placement, float depth, std::vector<Item>& items) {
        const auto own = node.OwnRenderers();
        int unmet = node.RunningRenderers() - static_cast<int>(own.size());
        if (layerMask >> node.layer & 1) {
            for (Renderer* renderer : own)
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

/// Where an item goes among its list's: by order, then the further back first, then as the walk met them. Sorting
/// these rather than the items themselves moves a few bytes for each rather than a transform and a list, and with the
/// walk's place last the order is that of a stable sort by the first two.
struct Place {
    int order;
    float depth;
    uint32_t index;

    bool operator<(const Place& other) const {
        if (order != other.order) return order < other.order;
        if (depth != other.depth) return depth > other.depth;
        return index < other.index;
    }
};

void DrawSorted(std::vector<Item>& items, Painter& painter);

void DrawIn(std::span<Place> places, std::vector<Item>& items, Painter& painter) {
    for (size_t i = 0; i < items.size(); ++i) places[i] = {items[i].order, items[i].depth, static_cast<uint32_t>(i)};
    // Most groups hold a few members, for which an insertion sort is the quickest.
    constexpr size_t kFew = 16;
    if (places.size() > kFew) {
        std::sort(places.begin(), places.end());
    } else {
        for (size_t next = 1; next < places.size(); ++next) {
            for (size_t at = next; at > 0 && places[at] < places[at - 1]; --at) std::swap(places[at], places[at - 1]);
        }
    }
    for (const Place& place : places) {
        Item& item = items[place.index];
        if (item.renderer) {
            Owner(item.renderer).Run([&] { item.renderer->Draw(painter, item.world); });
        } else {
            DrawSorted(item.members, painter);
        }
    }
}

void DrawSorted(std::vector<Item>& items, Painter& painter) {
    constexpr size_t kOnStack = 32;
    if (items.size() <= kOnStack) {
        std::array<Place, kOnStack> places;
        return DrawIn(std::span(places).first(items.size()), items, painter);
    }
    std::vector<Place> places(items.size());
    DrawIn(places, items, painter);
}

}  // namespace

void Renderer::DrawAll(Painter& painter, unsigned layerMask) {
    Collector collector(layerMask);
    for (const Node* tree : {&scene::Root(), &scene::Kept()}) collector.Visit(*tree, nullptr, 0, collector.root);
    DrawSorted(collector.root, painter);
    KeepLists(std::move(collector.root));
}

}  // namespace bf
