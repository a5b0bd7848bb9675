#pragma once

#include "core/Singleton.h"

namespace bf {

/// Drops the scene-bound handlers of every observable value whenever a scene unloads. The start-up scene places it.
class DataControlCenter : public MySingletonOnSceneDontDestroy<DataControlCenter> {
public:
    /// How many observable values are alive.
    static int PropertyCount();

protected:
    void OnCreate() override;

private:
    static void ClearSceneBoundHandlers();
};

}  // namespace bf
