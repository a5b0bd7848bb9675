#pragma once

#include "core/Enums.h"
#include "core/QuenPool.h"
#include "data/ranking/RankingDataArchive.h"

namespace bf {

class Image;
class Label;
class LocalizedTMP;
class SpriteChangeController;
class UserProfileExtra;

/// A hero or a unit of a team, with its level. Levels are stored from 0 and shown from 1.
class PVE_UnitSlot : public Component {
public:
    static PVE_UnitSlot& Build(Node& parent);

    void SetUnitSlot(int unitId, int level, int promotion);
    void SetHeroSlot(Enums::HeroType heroType, int level);

private:
    Ref<Image> slotImage;
    Ref<LocalizedTMP> levelTMP;
};

/// One row of the leaderboard: the place, the player's badge, the score and the team that made it.
class PVE_RankBoardItem : public Component {
public:
    static PVE_RankBoardItem& Build(Node& parent);
    /// The row under the list, which keeps one colour whatever its place.
    static PVE_RankBoardItem& BuildOwn(Node& parent);

    /// The place counts from 0. Without an entry or a score the row stands empty.
    void SetUI(bool isMine, int rankingIndex, const RankingDataArchive::ResponseData* rankingData);

private:
    static PVE_RankBoardItem& BuildRow(Node& parent, const std::string& emptyKey);

    void ShowPlace(int rankingIndex);
    void SetRankData(bool isMine, const RankingDataArchive::ResponseData& rankingData);
    void ShowScore();
    PVE_UnitSlot& NextSlot();

    Ref<SpriteChangeController> bgSpriteController, medalSpriteController;
    Ref<Node> rankObject, rankDataIsNullObject;
    Ref<Label> rankNumberText, scoreText;
    Ref<UserProfileExtra> userProfile;
    QuenPool<PVE_UnitSlot> unitSlotPool;
    std::vector<Ref<PVE_UnitSlot>> unitSlots;
    double score = 0;
};

}  // namespace bf
