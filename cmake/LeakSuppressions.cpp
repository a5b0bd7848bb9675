#include <dlfcn.h>

#include <initializer_list>

// Linked into every program of a sanitizer build. The leak checker reads these patterns at exit; each names a system
// library that keeps allocations for the life of the process, so that its memory is not taken for our own leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:swrast_dri.so\n";
}

namespace {

// The graphics driver is unloaded with the graphics context, before the check runs, which would leave its
// allocations without a library name to match. Holding its libraries loaded keeps the names.
[[gnu::constructor]] void KeepGraphicsDriverLoaded() {
    for (const char* library : {"libEGL.so.1", "libEGL_mesa.so.0", BRACKENFELL_SOFTWARE_RENDERER}) {
        dlopen(library, RTLD_LAZY | RTLD_NODELETE);
    }
}

}  // namespace
