#include "engine/app/MainLoop.h"
#include "engine/app/Application.h"

namespace bf {

void RunMainLoop(Window& window, const std::function<void(float seconds)>& frame, std::shared_ptr<void>) {
    FrameLoop loop(window);
    while (!Application::IsQuitting()) loop.Step(frame);
}

}  // namespace bf
