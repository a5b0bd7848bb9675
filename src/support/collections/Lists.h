#pragma once

#include <algorithm>
#include <vector>

namespace bf {

template <class Range, class T>
bool Contains(const Range& range, const T& value) {
    return std::find(std::begin(range), std::end(range), value) != std::end(range);
}

/// -1 when missing.
template <class Range, class T>
int IndexOf(const Range& range, const T& value) {
    auto found = std::find(std::begin(range), std::end(range), value);
    return found == std::end(range) ? -1 : static_cast<int>(std::distance(std::begin(range), found));
}

/// The first element that satisfies the test, or null.
template <class Range, class Test>
auto FindIf(Range& range, Test test) -> decltype(&*std::begin(range)) {
    auto found = std::find_if(std::begin(range), std::end(range), test);
    return found == std::end(range) ? nullptr : &*found;
}

/// The rows of a stored list that name what this build's tables lack, as a later version's record may hold them: the
/// game plays without them, and writes them back as they were read after the rows of what it knows.
template <class Row>
class LaterRows {
public:
    void Clear() { rows.clear(); }
    void Keep(const Row& row) { rows.push_back(row); }
    /// The list with the kept rows after its own.
    std::vector<Row> After(std::vector<Row> list) const {
        list.insert(list.end(), rows.begin(), rows.end());
        return list;
    }

private:
    std::vector<Row> rows;
};

/// Removes the first occurrence only.
template <class T, class U>
bool RemoveFirst(std::vector<T>& list, const U& value) {
    auto found = std::find(list.begin(), list.end(), value);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

/// The size as the `int` that game rules count in.
template <class Range>
int Count(const Range& range) {
    return static_cast<int>(std::size(range));
}

}  // namespace bf
