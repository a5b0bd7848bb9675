/*
 * Files each row under its difficulty, then its chapter, replacing what was loaded before.
 */
#include "config/battle/ChapterMultipleConfig.h"

namespace bf {

void ChapterMultipleConfig::SetConfig(const std::vector<ResponseChapter>& rows) {
    MultipleDict.clear();
    for (const auto& row : rows) MultipleDict[row.difficulty_idx].Set(row.chapter_id, row);
}

}  // namespace bf
