#pragma once

#include <optional>
#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "data/DataArchive.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// Which rewards of the chapter pass have been taken. Every cleared Normal stage pays one reward to everybody and one
/// to owners of the chapter's pass. A chapter beyond the table is taken as its last.
class ChapterPassDataArchive : public DataArchive<ChapterPassDataArchive> {
public:
    static constexpr const char* dbkey = "chapter_pass";

    /// One stage, live and stored.
    struct ChapterPass {
        int chapter = 0;
        int stage = 0;
        bool normalReward = false;  ///< Taken.
        bool premiumReward = false;
        BF_FIELDS(chapter, stage, normalReward, premiumReward)

        // Each grants its reward once and returns it. The caller checks the stage and the pass.
        std::optional<ItemCount> ReceiveNormalReward();
        std::optional<ItemCount> ReceivePremiumReward();
    };

    /// By chapter, then by stage. The record is written in this shape; the database returns it as lists with gaps,
    /// which the record reader takes for maps by index.
    using Chapters = OrderedMap<int, OrderedMap<int, ChapterPass>>;

    /// Exactly the rows of the table in use.
    Chapters ChapterPassDict;
    /// The table in use, 1 or 2.
    int type = 1;

    void SetData(const Chapters& record);
    Chapters GetResponseData() const { return ChapterPassDict; }

    Enums::ProductType GetProductType(int chapter) const;
    /// Whether the chapter's own pass or an all-chapters pass is owned.
    bool IsPremiumOwned(int chapter) const;
    /// Whether anything can be claimed up to and including this chapter.
    bool ReceivableReward(int chapter) const;
    /// The highest chapter with something to claim, else the current one.
    int ReceivableRewardChapter() const;
    /// The chapter's highest stage with something to claim, else its best cleared stage.
    int ReceivableRewardStage(int chapter) const;
    /// Whether the chapter has nothing left to give, cleared or not.
    bool CompleteChapterPass(int chapter) const;
    /// What the next stage of the chapter pays on the best track owned.
    std::optional<ItemCount> GetNextReward(int chapter) const;

private:
    int Clamp(int chapter) const;
    std::vector<int> UntakenStages(int chapter) const;
    int HighestReceivableChapter(int upTo) const;
};

}  // namespace bf
