set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The engine and the tools are always optimised: they change seldom and do the heavy work.
set(BRACKENFELL_ENGINE_OPTIMISATION -O2 CACHE STRING "Optimisation of the engine, the support code and the tools")
set(BRACKENFELL_GAME_OPTIMISATION -O2 CACHE STRING "Optimisation of the game's own code")
set(BRACKENFELL_SANITIZERS "" CACHE STRING "Sanitizers to build with, as for -fsanitize=")
# The fuzzers' programs are built with these in a build without sanitizers: what the sanitize preset has.
set(BRACKENFELL_FUZZ_SANITIZERS address,undefined,float-cast-overflow)
# For a build of its own: the fuzzers count the blocks of the code under test that they reach.
option(BRACKENFELL_FUZZ_COVERAGE "The fuzzers count the blocks that they reach" OFF)
# An installed game keeps its baked content here, and finds it from its own folder, which is where Debian puts games.
include(GNUInstallDirs)
set(BRACKENFELL_INSTALL_CONTENT ${CMAKE_INSTALL_DATADIR}/brackenfell)
set(BRACKENFELL_INSTALL_PROGRAM games)
option(BRACKENFELL_SERVICES "Build the publisher's services library, which the game itself does not use" ON)

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -pipe)
if(EMSCRIPTEN)
    include(${CMAKE_CURRENT_LIST_DIR}/Web.cmake)
else()
    # g++ 12 reports these falsely inside the standard library once it optimises.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
        -Wno-stringop-overread)
    add_link_options(-fuse-ld=mold)
endif()

# A target whose property BRACKENFELL_UNSANITIZED is set is built as a plain program all the same.
if(BRACKENFELL_SANITIZERS)
    set(sanitized $<NOT:$<BOOL:$<TARGET_PROPERTY:BRACKENFELL_UNSANITIZED>>>)
    add_compile_options("$<${sanitized}:-fsanitize=${BRACKENFELL_SANITIZERS};-fno-sanitize-recover=all>")
    add_compile_options(-fno-omit-frame-pointer -g1)
    add_link_options($<${sanitized}:-fsanitize=${BRACKENFELL_SANITIZERS}>)
    add_compile_options(-Wno-tsan)  # Asio has fences that the thread sanitizer cannot model
    add_library(leak_suppressions OBJECT ${CMAKE_CURRENT_LIST_DIR}/LeakSuppressions.cpp)
    target_compile_definitions(leak_suppressions PRIVATE
        BRACKENFELL_SOFTWARE_RENDERER="/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri/swrast_dri.so"
        BRACKENFELL_THREAD_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/threads.supp")
    link_libraries($<${sanitized}:leak_suppressions>)
endif()

# These settings let checkouts in different folders share cached objects, precompiled headers included.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Thin archives only list their objects; a full one of the game would be hundreds of megabytes to write at every change.
# The browser's linker needs the archives' index of symbols, which the desktop's does without.
if(EMSCRIPTEN)
    set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
    set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <OBJECTS>")
else()
    set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcST <TARGET> <OBJECTS>")
    set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qST <TARGET> <OBJECTS>")
    set(CMAKE_CXX_ARCHIVE_FINISH "")
endif()
