#include "platform/Platform.h"
#include "platform/database/ServerDatabase.h"
#include "platform/database/ServerTransport.h"
#include "platform/http/CurlHttp.h"
#include "platform/sign_in/ServerSignIn.h"

namespace bf::platform {

void Platform::OpenServer() {
    auto server = std::make_unique<ServerDatabase>(settings.serverUrl, MakeWebSocketTransport(settings.certificateFile),
                                                   [this] { return serverSignIn->Caller(); });
    auto serverAccounts = std::make_unique<ServerSignIn>(*this, *server);
    serverSignIn = serverAccounts.get();
    serverDatabase = server.get();
    database = std::move(server);
    signIn = std::move(serverAccounts);
}

void Platform::OpenHttp() { http = std::make_unique<CurlHttp>(*networkWorker, settings.certificateFile); }

/// The server answers on its own thread; waiting for it keeps the frame of each answer repeatable.
void Platform::WaitForServer() {
    if (serverDatabase) serverDatabase->WaitUntilIdle();
}

}  // namespace bf::platform
