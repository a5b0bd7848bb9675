#include <emscripten.h>

#include <string>

#include "support/content/ContentFile.h"

namespace bf {
namespace {

// The page fetches what the first frame does not need, writes each file into the browser's file system as it comes
// and keeps asking again after a failure. It answers 1 while the file is on its way (asking for it first, ahead of
// what it fetches in the background) and 0 once the file is here or when no such file is served.
// clang-format off
EM_JS(int, FileComing, (const char* name), {
    return Module.contentComing(UTF8ToString(name)) ? 1 : 0;
});
// clang-format on

}  // namespace

bool ContentComing(std::string_view name) { return FileComing(std::string(name).c_str()) != 0; }

/// A later build comes as a page of its own, with its own files.
bool ContentReplacedWhileRunning() { return false; }

}  // namespace bf
