/*
 * Finds a path between two cells with A*. The constructor flattens neighbours, step costs and
 * estimates into tables; AppendPath then runs Explore, which alternates TakeBest and Open until
 * the goal has a parent, and walks those parents back. Cells are looked up by index, so each must
 * stand in the vector at its own index.
 */
#include "battle/units/field/PathSearch.h"

#include <limits>

#include "support/collections/Lists.h"

namespace bf {
namespace {

constexpr int kStraightCost = 10;
constexpr int kDiagonalCost = 14;
// Added to the step into a rock, making it 1010 or 1014; stepping out costs nothing extra.
constexpr int kObstacleCost = 1000;
constexpr int kClosed = -1;
constexpr int kSlotBits = 10;
constexpr int kFreeKey = std::numeric_limits<int>::max();

// For dx 3 and dy 1 this gives 10 * 2 + 14 = 34 with diagonals and 40 without.
int Estimate(const PathNode& from, const PathNode& to, bool isDiagonal) {
    const int dx = std::abs(from.X - to.X), dy = std::abs(from.Y - to.Y);
    const int diagonals = isDiagonal ? std::min(dx, dy) : 0;
    return kStraightCost * (dx + dy - 2 * diagonals) + kDiagonalCost * diagonals;
}

}  // namespace

PathSearch::PathSearch(const std::vector<PathNode*>& cells, bool isDiagonal)
    : cells(cells), steps(cells.size()), records(cells.size()), keys(cells.size()), cellInSlot(cells.size()) {
    for (const PathNode* cell : cells) {
        for (const auto& [direction, next] : cell->NeighborDict) {
            const bool isSlanted = next->X != cell->X && next->Y != cell->Y;
            const bool isRock = next->NodeType == Enums::NodeType::Obstacle;
            steps[cell->index].push_back(
                {next->index, (isSlanted ? kDiagonalCost : kStraightCost) + (isRock ? kObstacleCost : 0)});
        }
        for (const PathNode* other : cells) estimates.push_back(Estimate(*other, *cell, isDiagonal));
    }
}

void PathSearch::AppendPath(int start, int goal, std::vector<PathNode*>& path) {
    if (start != goal) Explore(start, goal);
    const auto begin = std::ssize(path);
    // Parents lead from goal to start, so only the newly added part is reversed and earlier paths
    // stay intact.
    for (int cell = goal; cell != start; cell = records[cell].parent) path.push_back(cells[cell]);
    path.push_back(cells[start]);
    std::reverse(path.begin() + begin, path.end());
}

// Ends as soon as the goal is seen. Every cell can be entered, so it always is.
void PathSearch::Explore(int start, int goal) {
    // A new number makes every record stale at once, so none needs clearing.
    ++search;
    slotCount = 0;
    freeSlots.clear();
    const int* h = &estimates[goal * cells.size()];
    Open(start, start, 0, h[start]);
    while (true) {
        const int current = TakeBest();
        const int costSoFar = records[current].g;
        for (const auto [next, cost] : steps[current]) {
            Path& record = records[next];
            const int g = costSoFar + cost;
            if (record.search != search) {
                Open(next, current, g, h[next]);
                if (next == goal) return;
            } else if (g < record.g && record.slot != kClosed) {
                record.parent = current;
                record.g = g;
                // Rewritten in its own slot. A closed cell has no slot, hence the check above.
                keys[record.slot] = (g + h[next]) << kSlotBits | record.slot;
            }
        }
    }
}

inline void PathSearch::Open(int cell, int parent, int g, int h) {
    int slot = slotCount;
    if (freeSlots.empty()) {
        ++slotCount;
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    records[cell] = {search, parent, g, slot};
    cellInSlot[slot] = cell;
    // An f of 24 in slot 3 becomes 24 * 1024 + 3 = 24579.
    keys[slot] = (g + h) << kSlotBits | slot;
}

inline int PathSearch::TakeBest() {
    int best = kFreeKey;
    for (int slot = 0; slot < slotCount; ++slot) best = std::min(best, keys[slot]);
    const int slot = best & ((1 << kSlotBits) - 1);
    // The largest key keeps a free slot from winning the scan until Open reuses it.
    keys[slot] = kFreeKey;
    freeSlots.push_back(slot);
    records[cellInSlot[slot]].slot = kClosed;
    return cellInSlot[slot];
}

}  // namespace bf
