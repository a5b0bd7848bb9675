#include <stdexcept>

#include "platform/Platform.h"
#include "platform/http/browser/FetchHttp.h"

namespace bf::platform {

void Platform::OpenServer() {
    throw std::runtime_error("a browser reaches the shared world through the game server, not a database server");
}

void Platform::OpenHttp() { http = std::make_unique<FetchHttp>(); }

void Platform::WaitForServer() {}

}  // namespace bf::platform
