#pragma once

#include <vector>

#include "battle/units/field/PathNode.h"

namespace bf {

/// A* over the battle grid, made for thousands of searches in a row: it copies the grid into flat tables once and
/// allocates nothing afterwards. Rocks are dear to cross, but never impassable.
class PathSearch {
public:
    PathSearch(const std::vector<PathNode*>& cells, bool isDiagonal);

    /// Appends the cells from start to goal, both included.
    void AppendPath(int start, int goal, std::vector<PathNode*>& path);

private:
    struct Step {
        int to = 0;
        int cost = 0;
    };
    /// What the running search knows of a cell.
    struct Path {
        int search = 0;
        int parent = 0;
        int g = 0;
        /// Its place in the open set, or kClosed.
        int slot = 0;
    };

    void Explore(int start, int goal);
    void Open(int cell, int parent, int g, int h);
    int TakeBest();

    const std::vector<PathNode*>& cells;
    std::vector<std::vector<Step>> steps;
    /// By goal, then cell.
    std::vector<int> estimates;
    std::vector<Path> records;
    int search = 0;

    // The open set. A new entry takes the slot freed last, and of equally good entries the lowest slot wins.
    /// Each slot's f in the high bits and its number in the low, so that the least key names the best slot.
    std::vector<int> keys;
    std::vector<int> cellInSlot;
    std::vector<int> freeSlots;
    int slotCount = 0;
};

}  // namespace bf
