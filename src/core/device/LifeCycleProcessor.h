#pragma once

#include "core/Singleton.h"

namespace bf {

/// The start-up scene's receiver of the application's pause and resume, kept for the whole process. Each feature
/// reacts in an `OnFocus` of its own, so nothing is left to do here.
class LifeCycleProcessor : public MySingletonOnSceneDontDestroy<LifeCycleProcessor> {};

}  // namespace bf
