# Sets `out` to every source file below the given folders, but for those below a folder named after EXCLUDING. Where
# the desktop and the browser differ, each has its own folder (`desktop/`, `browser/`) beside the code they share, and a
# build takes only its own. The folders are told by the path below the current source folder, so that a clone may lie
# anywhere, in a folder of either name too.
function(bf_sources out)
    cmake_parse_arguments(PARSE_ARGV 1 given "" "" EXCLUDING)
    list(TRANSFORM given_UNPARSED_ARGUMENTS APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${patterns})
    if(EMSCRIPTEN)
        list(APPEND given_EXCLUDING desktop)
    else()
        list(APPEND given_EXCLUDING browser)
    endif()
    foreach(folder IN LISTS given_EXCLUDING)
        list(FILTER files EXCLUDE REGEX "(^|/)${folder}/")
    endforeach()
    list(TRANSFORM files PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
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
