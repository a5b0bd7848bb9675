#pragma once

#include <string>

#include "core/Singleton.h"
#include "support/time/DateTime.h"

namespace bf {

class DataSnapshot;

/// Enforces the operator's decisions in the record "maintenance_live" (a ban, a minimum version, a
/// maintenance window) at start-up and before commits. It also loads the packaged configuration.
class ConfigAndDataManager : public MySingletonOnSceneDontDestroy<ConfigAndDataManager> {
public:
    /// Minutes after a clean check in which the record is not read again.
    static constexpr int MaintenanceCoolTime = 15;

    /// Fills the configuration tables. Without a network nothing is loaded and `onFailed` runs.
    void RetrieveGameConfig(const Action& onComplete, const Action& onFailed);
    /// `onSuccess` runs only when nothing blocks the player; a block opens its popup for good.
    void CheckMaintenance(Action onSuccess);
    /// The popup of a game too old to play on, which the player cannot dismiss; its button opens the store's page.
    static void ShowUpdatePopup();

private:
    void ProcessMaintenance(const DataSnapshot& record, const Action& onSuccess);
    void AdmitIfWhitelisted(const std::string& whitelistIp, DateTime end, const Action& onSuccess);
    void ShowMaintenancePopup(DateTime end);
    void CountDown(DateTime end);

    DateTime checkDate;  ///< The last check that found nothing to block, on the UTC clock.
};

}  // namespace bf
