#include <emscripten.h>

#include <memory>

#include "platform/Files.h"

namespace bf::platform {
namespace {

using Stored = std::function<void(std::optional<std::string> refusal)>;
using Failed = std::function<void(std::string reason)>;

// The browser's file system lives in memory; the page copies it to the browser's storage and then answers.
// clang-format off
EM_JS(void, StoreFiles, (Stored * stored), {
    Module.storeFiles((error) => Module._bf_FilesStored(stored, error ? 1 : 0));
});

// The page read the browser's storage into the file system before the program started (see `storedDataUnread`).
EM_JS(int, ReadUnreadReason, (char* buffer, int size), {
    if (!Module.storedDataUnread) return 0;
    stringToUTF8(Module.storedDataUnread, buffer, size);
    return 1;
});

EM_JS(void, ReadAgain, (Failed * failed), {
    Module.readStoredDataAgain((reason) => {
        Module.storedDataUnread = reason;
        Module._bf_StoredUnreadAgain(failed);
    });
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bf_FilesStored(Stored* answer, int refused) {
    const std::unique_ptr<Stored> stored(answer);
    (*stored)(refused ? std::optional<std::string>("the browser did not keep the save: its storage is full or refused")
                      : std::nullopt);
}

void AfterStored(Stored stored) { StoreFiles(new Stored(std::move(stored))); }

std::optional<std::string> StoredUnread() {
    char reason[256] = {};
    return ReadUnreadReason(reason, sizeof reason) ? std::optional<std::string>(reason) : std::nullopt;
}

extern "C" EMSCRIPTEN_KEEPALIVE void bf_StoredUnreadAgain(Failed* answer) {
    const std::unique_ptr<Failed> failed(answer);
    (*failed)(StoredUnread().value_or(""));
}

void ReadStoredAgain(Failed failed) { ReadAgain(new Failed(std::move(failed))); }

}  // namespace bf::platform
