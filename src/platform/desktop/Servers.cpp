#include "platform/Platform.h"
#include "platform/database/ServerDatabase.h"
#include "platform/http/CurlHttp.h"

namespace bf::platform {

/// A desktop game plays alone unless its settings name a game server.
std::string Platform::HostServerUrl() { return {}; }

std::string Platform::HostTimePage() { return {}; }

void Platform::OpenHttp() { http = std::make_unique<CurlHttp>(*networkWorker, settings.certificateFile); }

/// The server answers on its own thread; waiting for it keeps the frame of each answer repeatable.
void Platform::WaitForServer() {
    if (serverDatabase) serverDatabase->WaitUntilIdle();
}

}  // namespace bf::platform
