#pragma once

#include "core/DataWithObserver.h"
#include "core/Singleton.h"

namespace bf {

/// The switches that decide whether screens show their developer buttons. They start off, and nothing that the game
/// reads (settings, records, the environment) turns them on: only code does, as the driver's `developer on`.
class CheatManager : public MySingletonOnScene<CheatManager> {
public:
    DataWithObserver<bool> IsCheatable{false};
    DataWithObserver<bool> IsMarketingCheat{false};
    DataWithObserver<bool> IsCheatShow{true};

    bool ShowsDeveloperButtons() const { return IsCheatable.Value() && IsCheatShow.Value(); }
    bool ShowsMarketingButtons() const { return ShowsDeveloperButtons() && IsMarketingCheat.Value(); }

    /// Calls `refresh` now and after every change of a switch.
    void Watch(Owner owner, const Action& refresh);
    /// Keeps the node shown exactly while developer buttons are, or marketing buttons.
    void ShowToDevelopers(Ref<Node> node);
    void ShowToMarketing(Ref<Node> node);
};

}  // namespace bf
