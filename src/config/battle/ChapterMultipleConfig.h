#pragma once

#include <vector>

#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// Enemy multipliers by chapter. The document has no list for them, so the table stays empty.
class ChapterMultipleConfig {
public:
    struct ResponseChapter {
        Enums::StageDifficulty difficulty_idx{};
        int chapter_id = 0;
        float chapter_atk_multiple = 0;
        float chapter_hp_multiple = 0;
        BF_FIELDS(difficulty_idx, chapter_id, chapter_atk_multiple, chapter_hp_multiple)
    };

    static inline OrderedMap<Enums::StageDifficulty, OrderedMap<int, ResponseChapter>> MultipleDict;

    static void SetConfig(const std::vector<ResponseChapter>& rows);
};

}  // namespace bf
