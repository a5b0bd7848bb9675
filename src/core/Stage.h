#pragma once

#include "core/Enums.h"

namespace bf {

/// Names one stage. Chapters count from 1, and so do the stages within a chapter.
struct Stage {
    Enums::StageDifficulty difficulty = Enums::StageDifficulty::Normal;
    int chapter_id = 0;
    int stage_id = 0;

    bool operator==(const Stage&) const = default;
};

/// An unlock threshold: it is met once the stage has been played (`isPlayed`) and cleared (`isClear`), as far as each
/// is asked for.
struct StageState {
    Enums::StageDifficulty difficulty = Enums::StageDifficulty::Normal;
    int chapter = 0;
    int stage = 0;
    bool isPlayed = false;
    bool isClear = false;

    static constexpr StageState Played(int chapter, int stage) {
        return {Enums::StageDifficulty::Normal, chapter, stage, true, false};
    }
    static constexpr StageState Cleared(int chapter, int stage) {
        return {Enums::StageDifficulty::Normal, chapter, stage, false, true};
    }

    bool operator==(const StageState&) const = default;
};

}  // namespace bf
