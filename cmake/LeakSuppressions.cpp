// Linked into every program of a sanitizer build. The leak checker reads these patterns at exit; each names a system
// library that keeps caches alive for the life of the process, so that its memory is not taken for our own leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
