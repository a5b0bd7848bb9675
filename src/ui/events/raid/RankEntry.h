#pragma once

#include "data/ranking/RankingDataArchive.h"

namespace bf {

/// An entry of the leaderboard, made fit to show. Other players' games write these, so nothing in one is trusted:
/// unknown ids give way to known ones, numbers are clamped, lists are cut to size and the name is
/// shown as the rename popup would have let it be.
struct RankEntry {
    explicit RankEntry(const RankingDataArchive::ResponseData& stored);

    std::string nickname;
    /// Whole, and within what the board takes.
    double score = 0;
    RankingDataArchive::ResponseProfileData profile;
    // By id
    std::vector<RankingDataArchive::ResponseHeroData> heroes;
    std::vector<RankingDataArchive::ResponseUnitData> units;
};

}  // namespace bf
