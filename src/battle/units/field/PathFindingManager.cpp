/*
 * Lays a grid of cells over the lane, marks those that rocks cover, and caches a path between
 * every pair of cells. OnCreate builds and links the cells once; PathSetting then refills them for
 * each field. Units ask NextStep for the point to walk to, which maps positions to cells and reads
 * the cached path, so no search runs while they move. GetNearestSafeNode does search, to find a
 * way out of obstacles.
 */
#include "battle/units/field/PathFindingManager.h"

#include <deque>

#include "battle/combat/gimmicks/GimmickManager.h"
#include "battle/units/field/Battlefield.h"
#include "battle/units/field/PathSearch.h"
#include "config/battle/FieldMapConfig.h"
#include "engine/render/SpriteRenderer.h"
#include "support/collections/Lists.h"

namespace bf {
namespace {

// GimmickAt reads the map with grid coordinates, so both must have the same size.
static_assert(PathFindingManager::Count_X == FieldMapConfig::X && PathFindingManager::Count_Y == FieldMapConfig::Y);

constexpr int kFieldWithoutPaths = 1;

struct Direction {
    Enums::PathDir name;
    int dx;
    int dy;
};

/// In the order that searches visit them.
constexpr Direction kDirections[] = {{Enums::PathDir::Left, -1, 0},         {Enums::PathDir::Left_Bottom, -1, -1},
                                     {Enums::PathDir::Left_Top, -1, 1},     {Enums::PathDir::Right, 1, 0},
                                     {Enums::PathDir::Right_Bottom, 1, -1}, {Enums::PathDir::Right_Top, 1, 1},
                                     {Enums::PathDir::Bottom, 0, -1},       {Enums::PathDir::Top, 0, 1}};

const GimmickConfig::Gimmick* GimmickAt(int fieldIndex, int x, int y) {
    if (fieldIndex == 0) return nullptr;
    const auto& rows = FieldMapConfig::FieldMapDict.at(fieldIndex).field_map_content;
    // Rows may be missing or short; what they leave out counts as empty, like a 0. The outer index
    // is y.
    if (y >= Count(rows) || x >= Count(rows[y]) || rows[y][x] == 0) return nullptr;
    return &GimmickConfig::GimmickDict.at(rows[y][x]);
}

PathNode& BuildCell(Node& grid, Vec2 position) {
    Node& node = grid.AddChild("Cell");
    node.SetLocalPosition(position);
    auto& cell = node.Add<PathNode>();
    cell.tileImage = node.Add<SpriteRenderer>();
    cell.tileImage->size = Vec2{1, 1} * PathFindingManager::Node_Size;
    cell.SetNodeType(Enums::NodeType::None);
    return cell;
}

}  // namespace

PathFindingManager& PathFindingManager::Build(Node& parent) {
    Node& node = parent.AddChild("Grid");
    node.SetLocalPosition(field::kLaneCenter);
    return node.Add<PathFindingManager>();
}

void PathFindingManager::OnCreate() {
    // The centre of the first cell, chosen so that the grid is centred on its node: 5 columns of
    // size 1 start at -2 and end at 2.
    start_pos = Vec2{1 - Count_X, 1 - Count_Y} * (Node_Size / 2);
    // The cells only hold data, so they stay hidden and cost nothing per frame.
    Node& holder = GetNode().AddChild("Cells");
    holder.SetActive(false);
    nodeList.resize(Count_X);
    for (int x = 0; x < Count_X; ++x) {
        for (int y = 0; y < Count_Y; ++y) {
            PathNode& cell = BuildCell(holder, start_pos + Vec2{float(x), float(y)} * Node_Size);
            cell.X = x;
            cell.Y = y;
            // Taken before the cell is added, so it equals the cell's place in the list: x *
            // Count_Y + y. The path tables rely on this.
            cell.index = Count(cells);
            cells.push_back(&cell);
            nodeList[x].push_back(&cell);
        }
    }
    // Linking waits until all cells exist, since a cell also links to columns built after its own.
    for (PathNode* cell : cells) LinkNeighbors(*cell);
}

void PathFindingManager::LinkNeighbors(PathNode& cell) {
    for (const auto& [name, dx, dy] : kDirections) {
        const int x = cell.X + dx, y = cell.Y + dy;
        const bool isInside = x >= 0 && x < Count_X && y >= 0 && y < Count_Y;
        if (isInside && (IsDiagonal || dx == 0 || dy == 0)) cell.NeighborDict.push_back({name, nodeList[x][y]});
    }
}

void PathFindingManager::PathSetting(int field_index, int field_type) {
    ObstacleList.clear();
    GimmickManager::Instance()->ResetGimmick();
    if (field_type != 0) GimmickManager::Instance()->GetObstacle(Enums::GimmickType::Fog, {});

    for (PathNode* cell : cells) cell->Initialized(cell->X, cell->Y, GimmickAt(field_index, cell->X, cell->Y));
    // A second pass, because a rock also covers cells beyond its corner, and these must not be
    // initialized again after they are marked.
    for (const PathNode* cell : cells) {
        if (cell->gimmickData && cell->gimmickData->gimmick_type == Enums::GimmickType::Rock) CoverWithRock(*cell);
    }
    if (field_index != kFieldWithoutPaths) CachePaths();
}

void PathFindingManager::CoverWithRock(const PathNode& corner) {
    const auto size = GimmickConfig::GetGimmickSize(corner.gimmickData->resource_id);
    // A size of 0 counts as 1, and the part beyond the grid is cut off. In a grid 10 wide, a rock
    // 3 wide at column 8 covers columns 8 and 9.
    const int endX = std::min(corner.X + std::max(size.at(0), 1), Count_X);
    const int endY = std::min(corner.Y + std::max(size.at(1), 1), Count_Y);
    for (int x = corner.X; x < endX; ++x) {
        for (int y = corner.Y; y < endY; ++y) {
            nodeList[x][y]->SetNodeType(Enums::NodeType::Obstacle);
            ObstacleList.push_back(nodeList[x][y]);
        }
    }
}

// Each pair is searched once, and the way back is the way there reversed.
void PathFindingManager::CachePaths() {
    struct Extent {
        size_t begin = 0;
        size_t length = 0;
    };
    const int count = Count(cells);
    std::vector<Extent> extents(count * count);
    PathSearch search(cells, IsDiagonal);
    routes.clear();
    for (int from = 0; from < count; ++from) {
        for (int to = from; to < count; ++to) {
            const size_t begin = routes.size();
            search.AppendPath(from, to, routes);
            const size_t length = routes.size() - begin;
            // Appends the same path backwards. A path A, B, C that begins at 10 is followed by C,
            // B, A at 13, and the two extents are {10, 3} and {13, 3}. An empty path adds nothing.
            for (size_t i = length; i > 0; --i) routes.push_back(routes[begin + i - 1]);
            extents[from * count + to] = {begin, length};
            extents[to * count + from] = {begin + length, length};
        }
    }
    // The cells get views into routes, so this waits until routes has stopped growing; a later
    // push could move the storage. Paths are added in index order, so entry i leads to cell i,
    // provided that PathDict starts empty.
    for (PathNode* cell : cells) {
        for (const auto [begin, length] : std::span(extents).subspan(cell->index * count, count)) {
            cell->PathDict.emplace_back(&routes[begin], length);
        }
    }
}

PathNode& PathFindingManager::WhereAmI(Vec2 position) const {
    // Measured from the centre of cell 0, so half a cell is added before the fraction is cut off:
    // 1.7 cells away becomes 2.2 and gives column 2. Positions outside the grid are clamped to the
    // nearest edge cell.
    const Vec2 inCells = (position - GetNodePosition(0, 0)) / Node_Size + Vec2{0.5f, 0.5f};
    const auto column = static_cast<int>(std::clamp(inCells.x, 0.f, Count_X - 1.f));
    const auto row = static_cast<int>(std::clamp(inCells.y, 0.f, Count_Y - 1.f));
    return *nodeList[column][row];
}

Vec2 PathFindingManager::GetNodePosition(int x, int y) const {
    return GetNode().Position() + start_pos + Vec2{float(x), float(y)} * Node_Size;
}

Vec2 PathFindingManager::NextStep(Vec2 from, Vec2 goal) const {
    if (!IsHaveObstacle()) return goal;
    const auto path = WhereAmI(from).PathTo(WhereAmI(goal));
    // Entry 0 is the cell stood on, so entry 1 is the next one. A shorter path means that there is
    // no cell to step to, and the goal itself is returned.
    return path.size() < 2 ? goal : GetNodePosition(path[1]->X, path[1]->Y);
}

// Spreads outwards from the node through obstacle cells only, and stops at the first cell that has
// free neighbours. Of those neighbours the one nearest to the position wins. The starting node
// itself is never returned, and the result is null when no free cell can be reached.
PathNode* PathFindingManager::GetNearestSafeNode(const PathNode& node, Vec2 position) const {
    std::deque<const PathNode*> queue{&node};
    std::vector<const PathNode*> visited;
    std::vector<PathNode*> candidates;
    for (; !queue.empty() && candidates.empty(); queue.pop_front()) {
        // A cell can be queued by several neighbours before its turn comes; the repeats are
        // dropped here.
        if (Contains(visited, queue.front())) continue;
        visited.push_back(queue.front());
        for (const auto& [direction, next] : visited.back()->NeighborDict) {
            if (IsObstacle(*next)) {
                queue.push_back(next);
            } else if (!Contains(visited, next)) {
                candidates.push_back(next);
            }
        }
    }
    if (candidates.empty()) return nullptr;
    return std::ranges::min(candidates, {}, [&](const PathNode* cell) {
        return (GetNodePosition(cell->X, cell->Y) - position).SqrLength();
    });
}

}  // namespace bf
