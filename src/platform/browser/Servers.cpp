#include <emscripten.h>

#include "platform/Platform.h"
#include "platform/http/browser/FetchHttp.h"

namespace bf::platform {
namespace {

// clang-format off
EM_JS(int, ReadHostServerUrl, (char* buffer, int size), {
    const address = Module.gameServerUrl || "";
    if (lengthBytesUTF8(address) >= size) return 0;
    stringToUTF8(address, buffer, size);
    return 1;
});
// clang-format on

}  // namespace

/// The game server that served the page, which the page found before the game started.
std::string Platform::HostServerUrl() {
    char address[2048];
    return ReadHostServerUrl(address, sizeof address) ? std::string(address) : std::string();
}

void Platform::OpenHttp() { http = std::make_unique<FetchHttp>(); }

/// A page cannot wait: the server's answers come from the page's events, between frames.
void Platform::WaitForServer() {}

}  // namespace bf::platform
