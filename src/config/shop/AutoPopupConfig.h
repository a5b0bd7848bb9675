#pragma once

#include <optional>
#include <vector>

#include "core/Enums.h"
#include "core/Stage.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The popups that open by themselves after a launch or a battle, and when each one stops.
class AutoPopupConfig {
public:
    struct AutoPopup {
        int popup_idx = 0;
        Enums::AutoPopup popup_type{};
        Enums::AutoPopupPlace popup_place{};
        int popup_group = 0;
        int popup_priority = 0;
        int off_stage = 0;  ///< the stage index whose clear ends the popup; 0 or less for none
        int reset_type = 0;
        int reset_time = 0;
        BF_FIELDS(popup_idx, popup_type, popup_place, popup_group, popup_priority, off_stage, reset_type, reset_time)

        std::optional<Stage> offStage;
    };

    static inline OrderedMap<int, AutoPopup> AutoPopupDict;
    static inline int lowestGroup_Defeat = 0;
    static inline int highestGroup_Defeat = 0;
    static inline std::optional<Stage> starterPackage_off_stage;
    static inline std::optional<Stage> destroyer_off_stage;

    static void SetConfig(const std::vector<AutoPopup>& rows);

    // Remote settings, read anew on every call.
    static int popup_noads_count();
    static int popup_starter_stage_count();
    static int pu_count_max();
    static int destroyer_pop_count();
};

}  // namespace bf
