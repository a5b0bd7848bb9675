#include <emscripten.h>

#include "platform/Platform.h"
#include "platform/http/browser/FetchHttp.h"

namespace bf::platform {
namespace {

// clang-format off
EM_JS(int, ReadPageAddress, (const char* name, char* buffer, int size), {
    const address = Module[UTF8ToString(name)] || "";
    if (lengthBytesUTF8(address) >= size) return 0;
    stringToUTF8(address, buffer, size);
    return 1;
});
// clang-format on

/// An address that the page found before the game started, or "" where it found none.
std::string PageAddress(const char* name) {
    char address[2048];
    return ReadPageAddress(name, address, sizeof address) ? std::string(address) : std::string();
}

}  // namespace

/// The game server that served the page.
std::string Platform::HostServerUrl() { return PageAddress("gameServerUrl"); }

/// The page's own address at the game server that served it, whose answers that server dates by its clock.
std::string Platform::HostTimePage() { return PageAddress("gameServerTimePage"); }

void Platform::OpenHttp() { http = std::make_unique<FetchHttp>(); }

/// A page cannot wait: the server's answers come from the page's events, between frames.
void Platform::WaitForServer() {}

}  // namespace bf::platform
