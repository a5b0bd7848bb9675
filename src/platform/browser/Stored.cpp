#include <emscripten.h>

#include <memory>

#include "platform/Files.h"

namespace bf::platform {
namespace {

using Stored = std::function<void(std::optional<std::string> refusal)>;

// The browser's file system lives in memory; the page copies it to the browser's storage and then answers.
// clang-format off
EM_JS(void, StoreFiles, (Stored * stored), {
    Module.storeFiles((error) => Module._bf_FilesStored(stored, error ? 1 : 0));
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bf_FilesStored(Stored* answer, int refused) {
    const std::unique_ptr<Stored> stored(answer);
    (*stored)(refused ? std::optional<std::string>("the browser did not keep the save: its storage is full or refused")
                      : std::nullopt);
}

void AfterStored(Stored stored) { StoreFiles(new Stored(std::move(stored))); }

}  // namespace bf::platform
