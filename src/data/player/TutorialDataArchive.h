#pragma once

#include "core/DataWithObserver.h"
#include "data/player/PlayerDataArchive.h"

namespace bf {

/// The tutorial flags of the "player" record. Nothing changes them any more: they are carried from record to record
/// and read by a few screens.
class TutorialDataArchive : public DataArchive<TutorialDataArchive> {
public:
    int TutorialPhase = -1;
    bool IsSpecialStageCannonTutorial = false;
    bool IsSpecialStageHeroTutorial = false;
    bool IsSpecialStageInjuredTutorial = false;
    bool IsSpecialStageThiefTutorial = false;
    bool IsSpecialStageSmogTutorial = false;
    DataWithObserver<bool> IsTutorialHeroUsed;
    bool IsPromotionTutorial = false;
    bool IsNewCardTabOpenTutorial = false;  ///< Not stored.

    void SetData(const PlayerDataArchive::ResponsePlayerData& record);
    void WriteTo(PlayerDataArchive::ResponsePlayerData& record) const;
};

}  // namespace bf
