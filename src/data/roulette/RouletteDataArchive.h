#pragma once

#include <optional>

#include "core/Enums.h"
#include "data/DataArchive.h"
#include "support/event/Event.h"
#include "support/record/Fields.h"
#include "support/time/DateTime.h"

namespace bf {

/// Which unit roulette the player is in and how many free tokens were taken in it. When the rotation brings another
/// unit, live or while the game was closed, the free token returns and the pity counters start from zero; a unit that
/// a device's clock run ahead had reached, left once the clock is put right, brings them back only at the next turn.
class RouletteDataArchive : public DataArchive<RouletteDataArchive> {
public:
    static constexpr const char* dbkey = "roulette";

    struct Roulette {
        Enums::RouletteType CurrentRouletteType{};
        int GetFreeTokenCount = 0;
        DateTime CurrentRouletteEnd;  ///< When the rotation turns from the unit; the minimum date-time where unknown.
    };

    struct ResponseRoulette {
        int current_roulette_type = 0;
        int get_free_token_count = 0;
        DateTime current_roulette_end;
        BF_FIELDS(current_roulette_type, get_free_token_count, current_roulette_end)
    };

    Roulette RouletteData;
    Event<> OnChangeRouletteType;

    void SetData(const std::optional<ResponseRoulette>& record);
    ResponseRoulette GetResponseData() const;

    /// Takes the unit that the rotation offers now.
    void SetCurrentRouletteType(Enums::RouletteType type);
    /// Counts the free token as taken; the caller grants it.
    void GetFreeToken();
};

}  // namespace bf
