#include <dlfcn.h>

#include <cstdlib>
#include <initializer_list>

// Linked into every program of a sanitizer build. The leak checker reads these patterns at exit; each names a system
// library that keeps allocations for the life of the process, so that its memory is not taken for our own leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:swrast_dri.so\n";
}

#if defined(__SANITIZE_THREAD__)
// The thread sanitizer's false alarms inside system libraries stand in a file beside the presets, each with its reason.
// Options from TSAN_OPTIONS are read after these and add to them.
extern "C" const char* __tsan_default_options() { return "suppressions=" BRACKENFELL_THREAD_SUPPRESSIONS; }
#endif

namespace {

// The graphics driver is unloaded with the graphics context, before the check runs, which would leave its
// allocations without a library name to match. Holding its libraries loaded keeps the names.
//
// Under the thread sanitizer the software renderer draws on the calling thread: its own rasteriser threads hand work
// to each other in ways that the sanitizer cannot see into, and it would report them as racing inside the driver. A
// value that the environment already sets is kept.
[[gnu::constructor]] void PrepareGraphicsDriver() {
#if defined(__SANITIZE_THREAD__)
    setenv("LP_NUM_THREADS", "0", 0);
#endif
    for (const char* library : {"libEGL.so.1", "libEGL_mesa.so.0", BRACKENFELL_SOFTWARE_RENDERER}) {
        dlopen(library, RTLD_LAZY | RTLD_NODELETE);
    }
}

}  // namespace
