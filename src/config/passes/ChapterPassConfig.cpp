#include "config/passes/ChapterPassConfig.h"

#include <fmt/core.h>

namespace bf {

void ChapterPassConfig::SetConfig(const std::vector<ChapterPass>& rows) {
    ChapterPassDict_1.clear();
    ChapterPassDict_2.clear();
    for (const auto& row : rows) {
        if (row.type != 1 && row.type != 2) continue;
        auto& generation = row.type == 1 ? ChapterPassDict_1 : ChapterPassDict_2;
        if (!generation[row.group].TryAdd(row.value, row)) {
            throw std::runtime_error(fmt::format("pass {} lists stage {}-{} twice", row.type, row.group, row.value));
        }
    }
    TotalChapterPassDict = {{1, ChapterPassDict_1}, {2, ChapterPassDict_2}};
}

}  // namespace bf
