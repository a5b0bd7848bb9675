# Sets `out` to every source file below the given folders. Where the desktop and the browser differ, each has its
# own folder (`desktop/`, `browser/`) beside the code they share, and a build takes only its own.
function(bf_sources out)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
    if(EMSCRIPTEN)
        list(FILTER files EXCLUDE REGEX "/desktop/")
    else()
        list(FILTER files EXCLUDE REGEX "/browser/")
    endif()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# Gives a target the source root, an optimisation level and the precompiled common headers, plus any given after them.
function(bf_configure target optimisation)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${target} PRIVATE ${optimisation})
    target_precompile_headers(${target} PRIVATE
        <algorithm> <array> <charconv> <chrono> <cmath> <coroutine> <deque> <filesystem> <functional> <map> <memory>
        <numeric> <optional> <ranges> <set> <span> <string> <unordered_map> <unordered_set> <variant> <vector>
        <fmt/format.h> <nlohmann/json_fwd.hpp> ${ARGN})
endfunction()
