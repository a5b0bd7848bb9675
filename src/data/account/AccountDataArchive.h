#pragma once

#include <optional>

#include "core/Enums.h"
#include "data/DataArchive.h"
#include "support/record/Fields.h"

namespace bf {

/// The account level: the experience earned in battles, the level it reaches, and which level-up the player has been
/// told about.
class AccountDataArchive : public DataArchive<AccountDataArchive> {
public:
    static constexpr const char* dbkey = "account";

    struct AccountData {
        int player_level = 0;
        int player_xp = 0;  ///< The total ever earned.
        int noti_level = 0;
        BF_FIELDS(player_level, player_xp, noti_level)
    };

    AccountData Account;

    /// Without a record, the player starts at a level that fits their progress in the campaign.
    void SetData(const std::optional<AccountData>& stored);
    /// Earns the experience of one event.
    void GetXp(Enums::AccountXpType type);
    /// Whether there is a level-up that the player has not been told about.
    bool IsGetNoti() const { return Account.noti_level < Account.player_level; }
    /// The player has been told.
    void GetLevelNoti();
};

}  // namespace bf
