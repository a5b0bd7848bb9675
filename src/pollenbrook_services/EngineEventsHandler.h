#pragma once

#include "engine/scene/Component.h"
#include "support/event/Event.h"

namespace pollenbrook {

/// Relays the application's pause and resume to the library, on the main thread. It is kept across scenes.
class EngineEventsHandler : public bf::Component {
public:
    static bf::Ref<EngineEventsHandler> Instance() { return instance; }
    static void CreateIfRequired();

    bf::Event<> AppPause;
    bf::Event<> AppResume;

private:
    void OnFocus(bool focused) override { focused ? AppResume() : AppPause(); }

    static inline bf::Ref<EngineEventsHandler> instance;
};

}  // namespace pollenbrook
