#pragma once

#include "core/Singleton.h"
#include "data/GameData.h"

namespace bf {

/// Base of every part of the player's persistent state. An archive is created on first use, filled by its `SetData`
/// when the record is distributed, and destroyed with all the others when the game scene unloads. Its operations mark
/// their record key for saving; committing is left to the caller.
template <class T>
class DataArchive : public MySingletonDontDestroy<T> {
protected:
    void OnCreate() override {
        MySingletonDontDestroy<T>::OnCreate();
        GameData::dataArchiveList.push_back(this->GetNode());
    }
};

}  // namespace bf
